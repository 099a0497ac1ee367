#include "backend/handlers/BattleBounds.h"

#include <algorithm>
#include <set>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "tables/ActivityWave.h"
#include "tables/EndlessWave.h"
#include "tables/ExpeditionWave.h"
#include "tables/FirstPlayWave.h"
#include "tables/HonorRoadWave.h"
#include "tables/PvpWave.h"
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

int64_t MostWaveGold(const DataSets& tables) {
    int64_t most = 0;
    const auto take = [&](Column<int> gold) {
        for (int row = 0; row < tables.RowCount(gold.table); ++row)
            most = std::max<int64_t>(most, tables.Read(gold, row));
    };
    for (const Column<int> gold :
         {tables::Wave::Gold, tables::Wave::AlchemyGold, tables::ActivityWave::Gold, tables::ActivityWave::AlchemyGold,
          tables::EndlessWave::Gold, tables::EndlessWave::AlchemyGold, tables::ExpeditionWave::Gold,
          tables::ExpeditionWave::AlchemyGold, tables::HonorRoadWave::Gold, tables::PvpWave::Gold,
          tables::FirstPlayWave::Gold}) {
        take(gold);
    }
    return most;
}

int64_t ActivityCoinValue(int64_t waveGold, int64_t ownGold, int furthestStage, int rank) {
    const int64_t stages = std::max(furthestStage, 0) + int64_t{1};
    const int64_t scaled = std::max<int64_t>(waveGold, 0) * std::max<int64_t>(stages, int64_t{rank} + 1) / 100;
    return std::max({scaled, stages, ownGold}) + 1;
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
