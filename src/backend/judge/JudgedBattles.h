#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace Judge {
class BattleCase;
}

class DataSets;

namespace backend {

struct Call;
class Database;

/// The battles that the server flies again before it pays them. A battle's entry draws its seed and keeps what the
/// judge needs of it: the entry as it crossed the wire, the player as its login gives it then, the other side where
/// there is one, and the time. The requests that the battle makes of the server, and what the server relays into it,
/// are added as they are served; its report takes the whole as a `Judge::BattleCase` and closes it.
namespace judged {

/// Numbers the two fields that each battle's messages carry past their own: the entry reply's seed and the report's
/// record.
inline constexpr int kSeedField = 900;
inline constexpr int kRecordField = 901;

/// The battles by name: one of each open at a time.
inline constexpr std::string_view kCampaign = "campaign";
inline constexpr std::string_view kEndless = "endless";
/// The activity entered (200), one at a time: the gold raid, the chase, the boss rush, a level of the forbidden zone,
/// the world boss.
inline constexpr std::string_view kActivity = "activity";
inline constexpr std::string_view kProvingGround = "proving ground";
inline constexpr std::string_view kBallGame = "ball game";
inline constexpr std::string_view kExpedition = "expedition";
/// A raid or a revenge on a home base, the one opened last.
inline constexpr std::string_view kRaid = "raid";
/// A duel, against another player or the computer: the last paid entry's.
inline constexpr std::string_view kDuel = "duel";

/// The other side of a battle built from another player's record: one message of it, by its handler number.
struct OtherPart {
    uint32_t type = 0;
    std::string body;
};

struct EntryOptions {
    /// A battle resumed after the game was closed is the same battle: it keeps its seed and what it served.
    bool resumed = false;
    /// The defender's or the rival's side, as the store holds it.
    std::vector<OtherPart> other;
};

/// Opens `battle` (a mode's name: one battle of a mode at a time) for the judge, from the entry's request and its
/// finished reply: draws the battle's seed (through `Call::Seed`), puts it in the reply's seed field, and keeps the
/// rest. Gives the seed.
uint64_t Enter(Call& call, std::string_view battle, google::protobuf::Message& reply, EntryOptions options = {});

/// Whether the player has that battle open.
bool IsOpen(Database& db, const std::string& uuid, std::string_view battle);
/// The time of the open battle's entry, by the server's clock.
std::optional<int64_t> EnteredAt(Database& db, const std::string& uuid, std::string_view battle);

/// Adds a request that a battle made, and the server's reply, to each battle of the player open now.
void NoteServed(Database& db, const std::string& uuid, uint32_t handler, std::string_view request,
                std::string_view reply);
/// Adds what the server relayed into the open battle from outside it, such as a duel rival's state, in order. A
/// battle holds a bounded count of them: past it, the rest are not kept and its flight cannot follow them.
void Relay(Database& db, const std::string& uuid, std::string_view battle, std::string_view bytes);

/// The battle to fly for this report of the open battle (its record, its type and the time since the entry on the
/// server's clock), or nothing when none is open.
std::optional<::Judge::BattleCase> CaseOf(Database& db, const std::string& uuid, std::string_view battle,
                                          uint32_t reportHandler, const google::protobuf::Message& report,
                                          int64_t nowMillis);

/// Ends the open battle: its report has been settled. A battle that two reports settle (the ball game's coins and
/// its score) is closed by the last.
void Close(Call& call, std::string_view battle);

/// For a report's registration (`HandlerOptions::judged`): it settles that battle, whatever it says.
std::function<std::string(const google::protobuf::Message&, const DataSets&)> Settles(std::string_view battle);

/// The record that a report carries, empty when none.
std::string RecordOf(const google::protobuf::Message& report);

}  // namespace judged
}  // namespace backend
