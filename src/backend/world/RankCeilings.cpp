#include "backend/world/RankCeilings.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "backend/core/Accounts.h"
#include "backend/handlers/ActivityRules.h"
#include "backend/handlers/BattleBounds.h"
#include "backend/handlers/BattleTime.h"
#include "backend/handlers/TrialField.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/store/Database.h"
#include "backend/world/CampaignStages.h"
#include "backend/world/HomeBases.h"
#include "data/rules/FeatureStages.h"
#include "data/table/DataSets.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"
#include "tables/Enemy.h"
#include "tables/Stage.h"

namespace backend {
namespace {

/// A card's score travels as an unsigned 32-bit figure, and the client reads it as a signed one.
constexpr int64_t kLargestScore = std::numeric_limits<int32_t>::max();
constexpr int64_t kEndlessScorePerWave = 1'000'000;
/// Runs this short leave no furthest wave on the record.
constexpr int64_t kUnkeptEndlessWaves = 4;
/// The score of a run of n waves is that of wave n + 1 of the client's count.
constexpr int64_t kEndlessWavesPastRecord = 2;
constexpr int64_t kLongestClearSeconds = int64_t{24} * 3600;
constexpr int kEquipmentLevels = 1000;
constexpr std::string_view kFirstClearBoard = "chapter_first_";
constexpr std::string_view kQuickClearBoard = "chapter_quick_";

int64_t LevelsOf(Database& db, const std::string& uuid, int64_t nowMillis) {
    const Ledger ledger(db, uuid, nowMillis);
    int64_t levels = 0;
    for (const Holding kind : {Holding::ePlane, Holding::ePilot})
        for (const auto& [row, level] : ledger.All(kind)) levels += std::max<int64_t>(level, 0);
    const PlaneTcp::Person record = Accounts::LoadRecord(db, uuid);
    for (const EquipedEQ& worn : record.equipedeqs()) levels += worn.itemid() % kEquipmentLevels;
    for (const uint32_t level : record.talent().level()) levels += level;
    return levels;
}

/// The stage of a stage board's id, or -1 for another board.
int StageOf(std::string_view rankId) {
    for (const std::string_view prefix : {kFirstClearBoard, kQuickClearBoard}) {
        if (!rankId.starts_with(prefix)) continue;
        const std::string_view digits = rankId.substr(prefix.size());
        int stage = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stage);
        if (error != std::errc() || end != digits.data() + digits.size() || stage < 0) return -1;
        return stage;
    }
    return -1;
}

/// What a forbidden-zone level's settlement adds to its score beside the kills: each coin, each of the longest combo's
/// kills, and a fifth and a tenth of the score for every enemy killed and no hit taken, in percent.
constexpr int64_t kZoneCoinPoints = 500, kZoneComboPoints = 1000, kZoneBonusPercent = 15;
/// The activity table's list Layout.
constexpr int kScrollMapLayout = 1;
/// A kill scores its enemy's score, a tenth more for each kill of the combo that it ends.
constexpr int64_t kComboTenths = 1;

/// The most that a level of the forbidden zone scores: its waves at their layout's pace, every enemy at the largest
/// score of the enemy table and every kill one more of an unbroken combo, each boss's score whole, every coin of the
/// pace, and both bonuses. The server has the tables but not the formations, so this stands far above an honest run.
int64_t MostZoneLevelScore(const DataSets& tables, int row) {
    int64_t enemyScore = 0;
    for (int enemy = 0; enemy < tables.RowCount(tables::Enemy::kTable); ++enemy)
        enemyScore = std::max<int64_t>(enemyScore, tables.Read(tables::Enemy::Score, enemy));
    const WavePace pace =
        tables.Read(tables::Activity::Layout, row) == kScrollMapLayout ? kScrollMapPace : kCampaignPace;
    const int64_t waves = std::max(tables.Read(tables::Activity::Waves, row), 1);
    const int64_t kills = (pace.kills + pace.bosses) * waves;
    // The k-th kill scores (1 + k / 10) of its enemy: all of them together, kills + kills (kills - 1) / 20.
    const int64_t killScore = enemyScore * (kills + kComboTenths * kills * (kills - 1) / 20);
    const int64_t level =
        killScore + enemyScore * pace.bosses * waves + kZoneComboPoints * kills + kZoneCoinPoints * pace.coins * waves;
    return level * (100 + kZoneBonusPercent) / 100;
}

/// The most that the forbidden zone's total can be: the levels that its progress on the record lets the game keep a
/// best score of, the levels passed and the one after them, each at its most.
int64_t MostZoneScore(const DataSets& tables, const PlaneTcp::Person& record) {
    const int reached = std::min(ReadUd(record).illegalzonearchivedcount() + 1, kIllegalZoneLevels);
    int64_t most = 0;
    int row = tables::Activity::row::Zone1;
    for (int level = 0; level < reached && row >= 0 && row < tables.RowCount(tables::Activity::kTable); ++level) {
        most += MostZoneLevelScore(tables, row);
        row = tables.Read(tables::Activity::NextLevel, row).row;
    }
    return most;
}

/// The forbidden zone's total as the server's own flights of its levels scored them: the best of each level.
int64_t FlownZoneTotal(const Ledger& ledger) {
    int64_t total = 0;
    for (int place = 0; place < kIllegalZoneLevels; ++place) total += FlownZoneScore(ledger, place);
    return total;
}

/// The most that the proving ground's total can be: the best scores that the record keeps of its levels, and as much
/// more as the best of the levels reached can still rise, for the level whose score the game writes before it tells
/// the game server.
int64_t MostProvingGroundTotal(const DataSets& tables, const PlaneTcp::Person& record) {
    const TrialFieldData& data = record.trialfielddata();
    int64_t kept = 0, rise = 0;
    const int levels = ProvingGroundLevels(tables);
    for (int level = 0; level < levels; ++level) {
        const int64_t best = level < data.leveltallscore_size() ? data.leveltallscore(level) : 0;
        kept += best;
        if (level <= static_cast<int>(data.currentpasstalllevelnum()))
            rise = std::max(rise, MostProvingGroundScore(tables, data, level) - best);
    }
    return kept + rise;
}

/// The player's best world boss score on any war zone's board, as the ranking service keeps it.
int64_t KeptWorldBossScore(Database& db, const std::string& uuid) {
    const std::string prefix = R"(["zone","world_boss",)";
    return std::stoll(db.QueryText("SELECT CAST(COALESCE(MAX(score), 0) AS TEXT) FROM rankings WHERE uid = ? AND "
                                   "substr(board, 1, ?) = ?",
                                   {uuid, static_cast<int64_t>(prefix.size()), prefix})
                          .value_or("0"));
}

/// The quickest that a stage's waves are flown, a wave each 3 s at the soonest, as the game server holds a settlement
/// to: a clear time any shorter is no clear. The board may number stages from 1, so of the stage that its number
/// names and the one before it, the shorter.
int64_t SoonestClearSeconds(const DataSets& tables, int stage) {
    int64_t waves = -1;
    for (const int number : {stage, stage - 1}) {
        const int row = campaign_stages::RowOf(tables, number);
        if (row < 0) continue;
        const int64_t own = std::max(tables.Read(tables::Stage::Waves, row), 0);
        waves = waves < 0 ? own : std::min(waves, own);
    }
    return std::max<int64_t>(1, waves * battle_time::kSoonestWaveMillis / 1000);
}

int64_t StagesCleared(const PlaneTcp::Person& record) {
    return int64_t{record.stage().chapter()} + record.hardstage().chapter() + record.hellstage().chapter();
}

}  // namespace

bool RankCeilings::IsStageBoard(std::string_view rankId) {
    return StageOf(rankId) >= 0;
}

RankBounds RankCeilings::Of(Database& db, const DataSets& tables, const std::string& uuid, const std::string& rankId,
                            int64_t nowMillis, bool zoneFlown) {
    if (rankId == "power")
        return {0, std::min(kLargestScore, kPowerBase + kPowerPerLevel * LevelsOf(db, uuid, nowMillis))};
    if (rankId == "endless_mode") {
        const PlaneTcp::Person record = Accounts::LoadRecord(db, uuid);
        const int64_t waves = std::max<int64_t>(record.sweependlessmaxwave(), kUnkeptEndlessWaves);
        return {0, (waves + kEndlessWavesPastRecord) * kEndlessScorePerWave};
    }
    if (rankId == "homeland") {
        const std::optional<HomelandPlayer> base = HomeBases::Load(db, uuid);
        return {0, base ? std::max(base->rankscore(), 0) : 0};
    }
    if (const int stage = StageOf(rankId); stage >= 0) {
        // The stage being played when its clear is told may be the one past the frontier, if the ranking hears of it
        // before the settlement moves the frontier; and stages may be counted from 1.
        if (stage > StagesCleared(Accounts::LoadRecord(db, uuid)) + 1) return {0, -1};
        return {-kLongestClearSeconds, -SoonestClearSeconds(tables, stage)};
    }
    // An activity's board takes a score once the player can have flown the activity.
    const auto opened = [&](int stage) {
        return int64_t{Accounts::LoadRecord(db, uuid).stage().chapter()} + 1 >= stage;
    };
    const auto activity = [&](int row) { return tables.Read(tables::Activity::UnlockStage, row); };
    if (rankId == "boss_rush") {
        // Its score is the waves beaten.
        if (!opened(activity(tables::Activity::row::BossRush))) return {0, -1};
        return {0, tables.Read(tables::Activity::Waves, tables::Activity::row::BossRush)};
    }
    if (rankId == "world_boss") {
        // The week's damage, which the game writes as each battle ends and before it tells the game server: what the
        // board has of the player, and the most that the player's planes can have dealt since the last entry.
        if (!opened(activity(tables::Activity::row::WorldBoss))) return {0, -1};
        const Ledger ledger(db, uuid, nowMillis);
        const int64_t run = std::min(MostWorldBossDamageOfLastEntry(tables, ledger, nowMillis), kLargestScore);
        return {0, std::min(kLargestScore, KeptWorldBossScore(db, uuid) + run)};
    }
    if (rankId == "illegal_zone") {
        if (!opened(activity(tables::Activity::row::Zone1))) return {0, -1};
        if (zoneFlown) return {0, std::min(kLargestScore, FlownZoneTotal(Ledger(db, uuid, nowMillis)))};
        return {0, std::min(kLargestScore, MostZoneScore(tables, Accounts::LoadRecord(db, uuid)))};
    }
    if (rankId == "trial_field") {
        if (!opened(FeatureStages::UL_PlaneUpgrade)) return {0, -1};
        return {0, std::min(kLargestScore, MostProvingGroundTotal(tables, Accounts::LoadRecord(db, uuid)))};
    }
    return {0, -1};
}

}  // namespace backend
