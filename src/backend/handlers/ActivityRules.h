#pragma once

#include <cstdint>
#include <string_view>

class DataSets;

namespace backend {

struct Call;
class Ledger;

/// Each activity's entries in a day, which the activity list names to the client as well: the free ones, and those
/// that gems buy, at this price each.
inline constexpr int64_t kActivityFreeEntries = 3;
inline constexpr int64_t kActivityBoughtEntries = 2;
inline constexpr int64_t kActivityEntryGems = 50;
/// The levels of the illegal zone, one after the other.
inline constexpr int kIllegalZoneLevels = 5;
/// The stamina of a game that an entry has opened and the stamina request (178) has not yet taken, plus 1; 0 when
/// none is owed.
inline constexpr std::string_view kActivityStaminaOwed = "activity.stamina.owed";
/// The stamina that the last entry was charged when it was made, plus 1, until the stamina request (178) hears of
/// it; 0 when none.
inline constexpr std::string_view kActivityStaminaCharged = "activity.stamina.charged";

/// Books what a free entry of an activity costs in stamina. While the game's energy switch is on, every entry is
/// charged at once, whatever the client asks later; off, the game pays none, and the entry owes its stamina only to a
/// stamina request that names it (178).
void ChargeEntryStamina(Call& call, int64_t stamina);

/// The activity whose battle is open, plus 1; 0 when none is.
inline constexpr std::string_view kOpenActivity = "activity.open";
/// The proving ground's level reports (122) booked so far; the count of them when the kills of the last battle's report
/// were booked, and that report's content, hashed. A battle's report comes before its score's, and again, the same,
/// after a time-out; a battle left before its score has none, and the next battle's report is its own.
inline constexpr std::string_view kProvingGroundScores = "trial.scores";
inline constexpr std::string_view kProvingGroundKillsAt = "trial.killsAt";
inline constexpr std::string_view kProvingGroundKillsReport = "trial.killsReport";
/// The level reports (202) counted so far: never more than one ahead of the scores.
inline constexpr std::string_view kProvingGroundReportsCounted = "trial.reportsCounted";
/// The envelope's token of the report (202) counted last, hashed: a copy of it that an old connection delivers late,
/// after its score, is that report still.
inline constexpr std::string_view kProvingGroundKillsToken = "trial.killsToken";

/// The best score that the server's own flights gave a level of the forbidden zone, by its place in the chain (from 0),
/// as its board takes it: 0 for a level never flown so.
int64_t FlownZoneScore(const Ledger& ledger, int place);

/// The most damage that the player's formation can have dealt the world boss in the last activity battle that the
/// player entered, from its entry to `nowMillis`, when that battle was the world boss's; 0 when it was another's.
int64_t MostWorldBossDamageOfLastEntry(const DataSets& tables, const Ledger& ledger, int64_t nowMillis);

/// Opens an activity's battle that another request than the entry (200) began, such as a ball game, so that its
/// settlement (202) finds it: no drops are planned for it, and it pays what its stage's waves can.
void OpenActivityBattle(Call& call, int activity);

}  // namespace backend
