#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/common/Homeland.pb.h"

namespace backend {

class Database;

/// What the raids on home bases are worth, and whom a player may raid.
namespace home_raids {

inline constexpr int kDecks = 3;
inline constexpr int kFreeRaidsADay = 3;
/// The stamina of each raid of the day after the free ones.
inline constexpr int kPaidRaidStamina = 5;
/// Ladder score for each deck beaten, and as much again for the whole base.
inline constexpr int kScorePerDeck = 15;
/// A raid's loot turns into goods over this time, which is also the victim's time for revenge.
inline constexpr int64_t kConversionSeconds = int64_t{4} * 3600;
/// A battle on a base keeps others off it for this long, or until it is reported.
inline constexpr int64_t kBattleLockMillis = int64_t{15} * 60 * 1000;
/// The computer's opponents are numbered from 1 to this.
inline constexpr int kMostComputerNumber = 1190;
/// The players and rivals listed, nearest the player's score first, and the computer's opponents after them.
inline constexpr int kPlayersListed = 5;
inline constexpr int kComputersListed = 3;
inline constexpr int kFirstScoreMark = 8000;

struct Target {
    std::string uuid;
    int score = 0;
    /// Only the layout of the base, and nothing for the computer's opponents, whose bases the client builds.
    HomelandPlayer layout;
};

/// The targets of a player of that score: the other players' and rivals' bases nearest the score, never the player's
/// own, then the computer's opponents, which change with the day.
std::vector<Target> Targets(Database& db, const std::string& self, int score, int64_t nowMillis);
/// A computer's opponent's score, near the player's.
int ComputerScore(const std::string& uuid, int playerScore);
/// What beating the whole of a base of that score brings.
RewardItems LootOf(int score);
/// The part of the loot that beating that many decks brings.
RewardItems ShareOf(const RewardItems& loot, int beaten);
int ScoreOfDecks(int beaten);
/// Takes that share of the run's goods out of it, and gives what was taken.
RewardItems TakeShare(RewardItems& run, int percent);

/// Keeps what a raid, named by its raider and its time in seconds, took of the victim's production.
void KeepTaken(Database& db, const std::string& victim, const std::string& raider, int64_t raidedSeconds,
               const RewardItems& taken);
/// What that raid took, which a revenge gives back once: nothing when it took nothing or was given back already.
std::optional<RewardItems> TakeBack(Database& db, const std::string& victim, const std::string& raider,
                                    int64_t raidedSeconds);

}  // namespace home_raids
}  // namespace backend
