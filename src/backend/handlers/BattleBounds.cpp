#include "backend/handlers/BattleBounds.h"

#include <algorithm>
#include <set>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"
#include "tables/ActivityWave.h"
#include "tables/EndlessWave.h"
#include "tables/ExpeditionWave.h"
#include "tables/ExtraSkill.h"
#include "tables/FirstPlayWave.h"
#include "tables/HonorRoadWave.h"
#include "tables/Pilot.h"
#include "tables/PilotBonus.h"
#include "tables/Plane.h"
#include "tables/PlaneBonus.h"
#include "tables/PvpWave.h"
#include "tables/Stage.h"
#include "tables/StageSkill.h"
#include "tables/StageUnlock.h"
#include "tables/Suit.h"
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

/// The planes' list PlaneStat, and the pilots' bonus row, that raise a battle's gold.
constexpr int kPlaneGoldStat = 8;
constexpr int kPilotGoldBonus = 6;
/// A bonus link holds its value, and the level from which it counts.
constexpr int kBonusValue = 0, kBonusLevel = 1;

struct GoldBonuses {
    /// For every plane (or pilot) in force.
    int64_t all = 0;
    /// The best that one of them adds for itself, when it is the one chosen.
    int64_t best = 0;
};

/// What these holdings at their levels add to a battle's gold: the bonuses of `bonusTable` that `isGold` takes, once
/// the holding's level reached theirs, and the innate skills of `skill` at their highest level.
template <class IsGold>
GoldBonuses GoldOf(const DataSets& tables, TableId table, const std::vector<std::pair<int64_t, int64_t>>& held,
                   int bonusTable, IsGold isGold, Column<bool> forAll) {
    GoldBonuses sum;
    for (const auto& [row, level] : held) {
        if (row < 0 || row >= tables.RowCount(table)) continue;
        int64_t own = 0;
        for (const DataLinkList& link : tables.Links(table, static_cast<int>(row))) {
            if (link.table == tables::StageSkill::kNumber && link.row == tables::StageSkill::row::Plane_CollectGold) {
                own += int64_t{std::max(tables.Read(tables::StageSkill::Value, link.row), 0)} *
                       std::max(tables.Read(tables::StageSkill::MaxLevel, link.row), 1);
                continue;
            }
            if (link.table != bonusTable || link.values.size() <= kBonusLevel || !isGold(link.row) ||
                level < link.Value(kBonusLevel)) {
                continue;
            }
            (tables.Read(forAll, link.row) ? sum.all : own) += std::max(link.Value(kBonusValue), 0);
        }
        sum.best = std::max(sum.best, own);
    }
    return sum;
}

/// The gold bonuses of a row's links to the bonuses that equipment and suits carry.
int64_t ExtraGoldOf(const DataSets& tables, TableId table, int row) {
    int64_t gold = 0;
    for (const DataLinkList& link : tables.Links(table, row)) {
        if (link.table == tables::ExtraSkill::kNumber && !link.values.empty() &&
            (link.row == tables::ExtraSkill::row::Gold || link.row == tables::ExtraSkill::row::SageRiseGold)) {
            gold += std::max(link.Value(kBonusValue), 0);
        }
    }
    return gold;
}

}  // namespace

int64_t MostCoinRate(const Call& call) {
    const DataSets& tables = call.tables;
    std::vector<std::pair<int64_t, int64_t>> planes = call.ledger.All(Holding::ePlane);
    // Every player has the first plane and the first pilot.
    if (planes.empty()) planes.emplace_back(0, 1);
    std::vector<std::pair<int64_t, int64_t>> pilots = call.ledger.All(Holding::ePilot);
    if (pilots.empty()) pilots.emplace_back(0, 1);
    const GoldBonuses fleet = GoldOf(
        tables, tables::Plane::kTable, planes, tables::PlaneBonus::kNumber,
        [&](int row) {
            return row >= 0 && row < tables.RowCount(tables::PlaneBonus::kTable) &&
                   tables.Read(tables::PlaneBonus::Stat, row) == kPlaneGoldStat;
        },
        tables::PlaneBonus::ForAllPlanes);
    const GoldBonuses crew = GoldOf(
        tables, tables::Pilot::kTable, pilots, tables::PilotBonus::kNumber,
        [](int row) { return row == kPilotGoldBonus; }, tables::PilotBonus::ForAllPilots);
    int64_t worn = 0;
    std::set<uint32_t> suits;
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    for (const EquipedEQ& piece : record.equipedeqs()) {
        const PieceId id = PieceId::Of(piece.itemid(), piece.suitindex());
        if (const auto table = EquipmentTable(id.table); table && id.row >= 0 && id.row < tables.RowCount(*table))
            worn += ExtraGoldOf(tables, *table, id.row);
        if (piece.suitindex() > 0 && static_cast<int>(piece.suitindex()) < tables.RowCount(tables::Suit::kTable) &&
            suits.insert(piece.suitindex()).second) {
            worn += ExtraGoldOf(tables, tables::Suit::kTable, static_cast<int>(piece.suitindex()));
        }
    }
    return 100 + fleet.all + fleet.best + crew.all + crew.best + worn;
}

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
