#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class ChatRooms;
class Database;
class Ledger;

/// The red envelopes of the world rooms: now and then one of the seeded rivals posts a gift of gems in a room of a war
/// zone, split into shares that the players grab, each player once. The gems of a share are booked in the ledger of
/// the player who grabs it.
class RedEnvelopes {
public:
    /// The first part of a gift line, before its "|": the same texts as the clients'.
    static constexpr std::string_view kLuckyGiftCode = "Chat_LuckyGift";
    static constexpr std::string_view kPayMoneyGiftCode = "Chat_PayMoneyGift";
    /// A room gets an envelope this long after it was first read, and again this long after its last.
    static constexpr int64_t kPostEveryMillis = int64_t{60} * 60 * 1000;
    static constexpr int kTotalGems = 100;
    static constexpr int kShares = 10;
    /// A share goes only to a player who has played: an account at least a day old whose record is past the first
    /// three stages (its furthest stage, counted from 0, is the fourth). Twelve accounts made for the purpose once took
    /// every share of an hour's gift before any other reader.
    static constexpr int64_t kShareAfterMillis = int64_t{24} * 60 * 60 * 1000;
    static constexpr int64_t kShareFromStage = 3;

    enum class Status { eSuccess = 1, eNone = 2, eInvalid = 3, eGeted = 4 };
    struct Receiver {
        std::string uuid;
        std::string name;
        int diamond = 0;
    };
    struct Outcome {
        Status status = Status::eInvalid;
        /// What the player got: now, or before for eGeted.
        int diamond = 0;
        std::vector<Receiver> receivers;
        int total = 0;
        int length = 0;
        int draw = 0;
    };

    /// Posts an envelope on the world room of the players' war zone when it is due for one. Its line goes in the
    /// room's history as a rival's. Nothing for any other room, whatever its name, or a world without rivals. Its
    /// shares are drawn by the server's draw secret as well: the envelope's id is in the line that everyone reads.
    static void PostDue(Database& db, ChatRooms& rooms, const std::string& appId, const std::string& topic,
                        int64_t nowMillis, uint64_t drawSecret = 0);
    /// Books an envelope of those shares.
    static void Put(Database& db, const std::string& id, const std::string& topic, const std::string& poster,
                    const std::vector<int>& shares, int64_t nowMillis);
    /// Whether an account registered then, whose record's furthest stage is that, may have a share now.
    static bool HasPlayed(int64_t registeredMillis, int64_t furthestStage, int64_t nowMillis);
    /// One share for the player, at most once an envelope; none for one that has not played (`HasPlayed`), which
    /// sees the envelope's takers as a reader who came too late does.
    static Outcome Claim(Database& db, Ledger& ledger, const std::string& id, const std::string& name,
                         int64_t nowMillis, bool hasPlayed);
    /// The shares of a total, each at least one gem, drawn from the envelope's id.
    static std::vector<int> Split(int total, int length, uint64_t seed);

private:
    static void Prepare(Database& db);
};

}  // namespace backend
