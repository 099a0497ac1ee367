#pragma once

class DataSets;

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

class Database;

/// How far a player's score on a ranking board may go, by what the server itself holds of the player. The ranking
/// service cuts a score to these bounds, and refuses it when they are empty.
///
/// | Board | Bounds |
/// |---|---|
/// | "power" | 0 to `kPowerBase` + `kPowerPerLevel` for each level of the planes and pilots in the ledger and of the
/// worn pieces and talents on the record: over three times the power that the client's card gives such holdings,
/// bonuses included | worn pieces and talents on the record: four times what a level gives the plane's power at most |
/// | "endless_mode" | 0 to the score of a run one wave past the furthest that an endless settlement kept on the record
/// | | "homeland" | 0 to the ladder score of the base that the server keeps | | "chapter_first_N", "chapter_quick_N" |
/// minus the longest clear time to minus the quickest that the stage's waves are flown, a wave each 3 s (the boards
/// hold minus the time), and only for a stage N that the
/// record has cleared | | "world_boss", "illegal_zone", "boss_rush", "trial_field" | nothing before the furthest stage
/// opens the activity (one stage early, as the game opens it after a wave of the stage before), then 0 to what the
/// activity can score: the boss rush's stage's waves; for the world boss, what the player's boards of it hold and the
/// most that its planes can have dealt since its last entry of the world boss; for the proving ground, the best scores
/// that the record keeps and one level's most rise above its own; for the forbidden zone, the most that its tables
/// allow each level passed and the one after them | | any other | nothing |
struct RankBounds {
    int64_t lowest = 0;
    int64_t highest = 0;

    bool Empty() const { return lowest > highest; }
};

class RankCeilings {
public:
    static constexpr int64_t kPowerBase = 5000;
    static constexpr int64_t kPowerPerLevel = 400;

    /// `zoneFlown`: the server's judge flies the forbidden zone's levels, so that its board takes no more than the
    /// best that those flights scored of each level.
    static RankBounds Of(Database& db, const DataSets& tables, const std::string& uuid, const std::string& rankId,
                         int64_t nowMillis, bool zoneFlown = false);
    /// Whether the id names one of a stage's boards, "chapter_first_N" or "chapter_quick_N".
    static bool IsStageBoard(std::string_view rankId);
};

}  // namespace backend
