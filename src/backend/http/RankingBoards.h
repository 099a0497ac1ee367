#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

class Database;

/// The ranking service's kinds of board, by the functions that write them.
namespace ranking_kinds {
inline constexpr std::string_view kZone = "zone";        // Rank_SetRankFromHttp: by war zone
inline constexpr std::string_view kTimed = "timed";      // Rank_SetRankWithTimer: with a time for each score
inline constexpr std::string_view kRuntime = "runtime";  // Rank_SetRuntimeRank: one for all, as the homeland's
}  // namespace ranking_kinds

/// The key of one board in the store's `rankings`. A board is one list for all its players, whatever their country
/// or season: the local world has players of many countries, and the client reads a board with its own.
std::string RankingBoardKey(std::string_view kind, std::string_view rankId, int64_t partitionId, int64_t mode);

/// A season's homeland board starts with the standing scores of the world's other players, which the seeding put on
/// the board of no season; the season's own writes replace theirs.
void SeedHomelandBoard(Database& db, const std::string& board);
/// A homeland score on its board: the latest replaces the last, since trophies fall, and a write without a card keeps
/// the card that the board holds, so that a raided player stays listed as he was; it lists no one new.
void WriteHomelandScore(Database& db, const std::string& board, const std::string& uuid, int64_t score,
                        const std::string& card);

}  // namespace backend
