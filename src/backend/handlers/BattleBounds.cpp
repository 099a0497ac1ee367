#include "backend/handlers/BattleBounds.h"

#include <algorithm>
#include <set>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "tables/Activity.h"
#include "tables/ActivityWave.h"
#include "tables/EndlessWave.h"
#include "tables/ExpeditionWave.h"
#include "tables/FirstPlayWave.h"
#include "tables/HonorRoadWave.h"
#include "tables/PvpWave.h"
#include "tables/Stage.h"
#include "tables/StageUnlock.h"
#include "tables/Wave.h"

namespace backend {
namespace {

/// The figure cut to [0, most], and a note of it when it was beyond.
template <class T>
T Cut(T reported, int64_t most, std::string_view name, std::string& cuts) {
    const int64_t kept = std::clamp<int64_t>(reported, 0, std::max<int64_t>(most, 0));
    if (kept != reported && reported > 0) cuts += fmt::format(" {} {} to {};", name, reported, kept);
    return static_cast<T>(kept);
}

}  // namespace

BattleReport Bound(const Call& call, const BattleReach& reach, BattleReport report) {
    std::string cuts;
    report.waves = Cut(report.waves, reach.waves, "waves", cuts);
    // The wave under way when the battle ended has given some of its own.
    const int64_t flown =
        reach.waveRounds > 0 ? reach.waveRounds : std::min<int64_t>(report.waves + 1, std::max(reach.waves, 1));
    const WavePace& pace = reach.pace;
    report.monsters = Cut(report.monsters, pace.kills * flown, "kills", cuts);
    report.bosses = Cut(report.bosses, pace.bosses * flown, "boss kills", cuts);
    const int64_t values =
        reach.waveCoinValues > 0 ? reach.waveCoinValues : flown * std::max<int64_t>(reach.coinValue, 1);
    report.coins = Cut(report.coins, pace.coins * values + reach.shopGold, "coins", cuts);
    report.gems = Cut(report.gems, pace.gems * flown, "experience gems", cuts);
    report.purchases = Cut(report.purchases, reach.purchases, "purchases", cuts);
    if (!cuts.empty()) {
        engine::Log::Warning("The back end cuts a {} report of {}:{}", reach.mode, call.account.uuid, cuts);
    }
    return report;
}

int64_t CoinValueOf(const DataSets& tables, TableId waves, const std::vector<int>& rows, Column<int> gold) {
    int64_t most = 0;
    for (const int row : rows) {
        if (row >= 0 && row < tables.RowCount(waves)) most = std::max<int64_t>(most, tables.Read(gold, row));
    }
    return most + 1;
}

WaveRounds RoundsOf(const DataSets& tables, TableId waves, const std::vector<int>& rows, Column<int> gold,
                    Column<int> rounds) {
    WaveRounds sum;
    for (const int row : rows) {
        if (row < 0 || row >= tables.RowCount(waves)) continue;
        // A wave that is not repeated plays once.
        const int64_t played = std::clamp<int64_t>(tables.Read(rounds, row), 1, 100);
        sum.rounds += played;
        sum.coinValues += played * (std::max<int64_t>(tables.Read(gold, row), 0) + 1);
    }
    return sum;
}

int64_t MostWaveGold(const DataSets& tables, int furthestStage) {
    int64_t most = 0;
    const auto take = [&](Column<int> gold, int row) {
        if (row >= 0 && row < tables.RowCount(gold.table)) most = std::max<int64_t>(most, tables.Read(gold, row));
    };
    const auto takeAll = [&](std::initializer_list<Column<int>> golds) {
        for (const Column<int> gold : golds) {
            for (int row = 0; row < tables.RowCount(gold.table); ++row) take(gold, row);
        }
    };
    const auto linkedWaves = [&](TableId table, int row, int waves, std::initializer_list<Column<int>> golds) {
        for (const DataLinkList& link : tables.Links(table, row)) {
            if (link.table != waves) continue;
            for (const Column<int> gold : golds) take(gold, link.row);
        }
    };
    // The campaign's stages in the table's order, the teasers among them, as far as the furthest.
    for (int row = 0; row < tables.RowCount(tables::Stage::kTable); ++row) {
        linkedWaves(tables::Stage::kTable, row, tables::Wave::kNumber, {tables::Wave::Gold, tables::Wave::AlchemyGold});
        if (tables.Read(tables::Stage::SortId, row) >= furthestStage) break;
    }
    takeAll({tables::FirstPlayWave::Gold});
    // The activities' entries are refused before their stage. The game opens the other modes after a wave of the stage
    // before the one that they name, so one stage early counts as open.
    const auto opens = [&](int stage) { return furthestStage + 1 >= stage; };
    for (int row = 0; row < tables.RowCount(tables::Activity::kTable); ++row) {
        if (furthestStage < tables.Read(tables::Activity::UnlockStage, row)) continue;
        linkedWaves(tables::Activity::kTable, row, tables::ActivityWave::kNumber,
                    {tables::ActivityWave::Gold, tables::ActivityWave::AlchemyGold});
    }
    if (opens(tables.Read(tables::StageUnlock::Stage, tables::StageUnlock::row::Endless))) {
        takeAll({tables::EndlessWave::Gold, tables::EndlessWave::AlchemyGold});
    }
    if (opens(tables.Read(tables::StageUnlock::Stage, tables::StageUnlock::row::HonorRoad))) {
        takeAll({tables::HonorRoadWave::Gold});
    }
    if (opens(tables.Read(tables::Activity::UnlockStage, tables::Activity::row::Expedition))) {
        takeAll({tables::ExpeditionWave::Gold, tables::ExpeditionWave::AlchemyGold});
    }
    if (opens(tables.Read(tables::Activity::UnlockStage, tables::Activity::row::Duel)))
        takeAll({tables::PvpWave::Gold});
    return most;
}

int64_t ActivityCoinValue(int64_t waveGold, int64_t ownGold, int furthestStage, int rank) {
    const int64_t stages = std::max(furthestStage, 0) + int64_t{1};
    const int64_t ranks = std::max(rank, 0) + int64_t{1};
    const int64_t gold = std::max<int64_t>(waveGold, 0);
    // A stage that sets its own coin's value pays it for kills, alchemy and bullets alike.
    if (ownGold > 0) return std::max(gold * ranks / 100, ownGold) + 1;
    return std::max({gold * std::max(stages, ranks) / 100, stages}) + 1;
}

int SlotsOf(const DataSets& tables, TableId shop, int row) {
    if (row < 0 || row >= tables.RowCount(shop)) return 0;
    std::set<int64_t> slots;
    for (const DataLinkList& link : tables.Links(shop, row)) {
        constexpr size_t kSlot = 2;
        if (link.values.size() > kSlot && link.Value(kSlot) >= 1) slots.insert(link.Value(kSlot));
    }
    return static_cast<int>(slots.size());
}

int64_t ShopGoldOf(const DataSets& tables, TableId shop, int row) {
    if (row < 0 || row >= tables.RowCount(shop)) return 0;
    int64_t gold = 0;
    for (const DataLinkList& link : tables.Links(shop, row)) {
        if (link.table == tables::Item::kNumber && link.row == static_cast<int>(ItemRow::eGold)) {
            gold += link.values.empty() ? 1 : link.Value(0);
        }
    }
    return gold;
}

}  // namespace backend
