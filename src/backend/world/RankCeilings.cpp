#include "backend/world/RankCeilings.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "backend/core/Accounts.h"
#include "backend/ledger/Ledger.h"
#include "backend/world/HomeBases.h"
#include "data/rules/FeatureStages.h"
#include "data/table/DataSets.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"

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

int64_t StagesCleared(const PlaneTcp::Person& record) {
    return int64_t{record.stage().chapter()} + record.hardstage().chapter() + record.hellstage().chapter();
}

}  // namespace

bool RankCeilings::IsStageBoard(std::string_view rankId) {
    return StageOf(rankId) >= 0;
}

RankBounds RankCeilings::Of(Database& db, const DataSets& tables, const std::string& uuid, const std::string& rankId,
                            int64_t nowMillis) {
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
        return {-kLongestClearSeconds, -1};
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
    if (rankId == "world_boss")
        return opened(activity(tables::Activity::row::WorldBoss)) ? RankBounds{0, kLargestScore} : RankBounds{0, -1};
    if (rankId == "illegal_zone")
        return opened(activity(tables::Activity::row::Zone1)) ? RankBounds{0, kLargestScore} : RankBounds{0, -1};
    if (rankId == "trial_field")
        return opened(FeatureStages::UL_PlaneUpgrade) ? RankBounds{0, kLargestScore} : RankBounds{0, -1};
    return {0, -1};
}

}  // namespace backend
