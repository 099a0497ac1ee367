/*
 * Turns table links into a reward, replaces the goods that stand for a random draw with concrete
 * items, and books the outcome. Item ids pack a table number and a row into one integer, so each
 * step divides by the factor to find the table and takes the remainder as the row. The rolls edit
 * the reward in place and take their randomness from a seed, so the same seed, tables and reward
 * repeat the same result. GrantLinks rolls first and grants afterwards, so the ledger and the
 * reply receive the same items.
 */
#include "backend/ledger/RewardDraws.h"

#include <algorithm>

#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Items.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Item.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

// A goods id is table * 10000 + row; an equipment id is table * 1,000,000 + row * 1000 + 1, so
// table 3, row 12 gives 3012001.
constexpr int64_t kGoodsTableFactor = 10000;
constexpr int kGoldRow = 4;
constexpr int kDiamondRow = 5;
constexpr uint32_t kEquipmentTableFactor = 1'000'000;
constexpr uint32_t kEquipmentRowFactor = 1000;

// The item table's random materials and what they become.
constexpr int kRandomMaterialRow = 15;
constexpr int kRandomPilotMaterialRow = 70;
constexpr int kLastEquipmentMaterialRow = 3;
constexpr int kModuleCellsRow = 19;
constexpr int kFirstPilotBadgeRow = 62;
constexpr int kLastPilotBadgeRow = 68;
/// The stage from which skill modules, and so their cells, are open.
constexpr int kModulesStage = 4;
constexpr uint64_t kMaterialSeed = 0x5851f42d4c957f2d;

bool IsEquipmentTable(int table) {
    return table == tables::Weapon::kNumber || table == tables::Armor::kNumber || table == tables::Chip::kNumber ||
           table == tables::Wingman::kNumber;
}

/// The rows of the item table that a random material of that row may become; none for any other row.
std::vector<int> MaterialRows(const DataSets& tables, int row, int furthestStage) {
    std::vector<int> rows;
    if (row == kRandomPilotMaterialRow) {
        for (int badge = kFirstPilotBadgeRow; badge <= kLastPilotBadgeRow; ++badge) rows.push_back(badge);
    } else if (row == kRandomMaterialRow) {
        // The candidates come from the item's own links. Module cells pass from stage 4 on; at
        // stage 3 they are left out, and the count goes to the other materials.
        for (const DataLinkList& link : tables.Links(tables::Item::kTwin, row)) {
            if (link.table != tables::Item::kNumber) continue;
            if (link.row <= kLastEquipmentMaterialRow ||
                (link.row == kModuleCellsRow && furthestStage >= kModulesStage))
                rows.push_back(link.row);
        }
    }
    return rows;
}

/// From half to one and a half times an even share of what is left, at least one at the top; the last material
/// drawn takes all of it. What is left when the materials run out is not dealt.
int RollShare(engine::RandomSource& random, int remaining, int materials) {
    // Range excludes its upper bound. With 10 left for 3 materials, even is 3 and most is 4, so
    // the share is 1 to 4. With 2 left for 4, even is 0 and the share is 0 or 1.
    if (materials == 1) return remaining;
    const int even = remaining / materials;
    const int most = std::max(even * 3 / 2, 1);
    return random.Range(even / 2, most + 1);
}

void AddGoods(RewardItems& rewards, uint32_t itemId, uint32_t count) {
    // Adds to an existing stack of the same id, so two random materials that yield the same row
    // end up as one entry.
    for (GoodsItem& goods : *rewards.mutable_goods()) {
        if (goods.itemid() == itemId) return goods.set_count(goods.count() + count);
    }
    GoodsItem& goods = *rewards.add_goods();
    goods.set_itemid(itemId);
    goods.set_count(count);
}

}  // namespace

void RollRandomMaterials(const DataSets& tables, RewardItems& rewards, uint64_t seed, int furthestStage) {
    // GrantLinks hands one seed to both rolls; the XOR starts this one from a different state than
    // the pieces' roll.
    engine::RandomSource random(seed ^ kMaterialSeed);
    RollRandomMaterials(tables, rewards, random, furthestStage);
}

void RollRandomMaterials(const DataSets& tables, RewardItems& rewards, engine::RandomSource& random,
                         int furthestStage) {
    // Dealt stacks wait here until the walk is over, so the list only shrinks while it is being
    // indexed.
    std::vector<std::pair<uint32_t, uint32_t>> dealt;
    auto& goods = *rewards.mutable_goods();
    // Runs backwards because deleting an entry shifts those after it, which have already been
    // visited.
    for (int index = goods.size() - 1; index >= 0; --index) {
        const GoodsItem& item = goods.Get(index);
        if (item.itemid() / kGoodsTableFactor != tables::Item::kNumber) continue;
        std::vector<int> rows =
            MaterialRows(tables, static_cast<int>(item.itemid() % kGoodsTableFactor), furthestStage);
        if (rows.empty()) continue;
        for (int remaining = static_cast<int>(item.count()); remaining > 0 && !rows.empty();) {
            const int pick = random.Range(0, static_cast<int>(rows.size()));
            const int share = RollShare(random, remaining, static_cast<int>(rows.size()));
            if (share > 0) {
                dealt.emplace_back(static_cast<uint32_t>(tables::Item::kNumber * kGoodsTableFactor + rows[pick]),
                                   static_cast<uint32_t>(share));
            }
            // A drawn material leaves the list even when its share was 0, so one entry deals each
            // material at most once and the last one takes the remainder.
            rows.erase(rows.begin() + pick);
            remaining -= share;
        }
        goods.DeleteSubrange(index, 1);
    }
    for (const auto& [itemId, count] : dealt) AddGoods(rewards, itemId, count);
}

void RollRandomPieces(const DataSets& tables, RewardItems& rewards, uint64_t seed) {
    engine::RandomSource random(seed);
    auto& goods = *rewards.mutable_goods();
    for (int index = goods.size() - 1; index >= 0; --index) {
        const GoodsItem& item = goods.Get(index);
        if (item.itemid() / kGoodsTableFactor != tables::Item::kNumber) continue;
        const int row = static_cast<int>(item.itemid() % kGoodsTableFactor);
        const std::vector<DataLinkList> pieces = tables.Links(tables::Item::kTwin, row);
        // Only an item whose links all lead to equipment tables is a random piece; one link
        // elsewhere, or no links, leaves the entry as it is.
        if (pieces.empty() ||
            !std::ranges::all_of(pieces, [](const auto& link) { return IsEquipmentTable(link.table); })) {
            continue;
        }
        // Each unit draws on its own and the list is not reduced, so a count of 3 gives three
        // entries of count 1, possibly of the same piece.
        for (uint32_t n = 0; n < item.count(); ++n) {
            const DataLinkList& piece = pieces[random.Range(0, static_cast<int>(pieces.size()))];
            EquipmentItem& rolled = *rewards.add_equipments();
            rolled.set_itemid(piece.table * kEquipmentTableFactor + piece.row * kEquipmentRowFactor + 1);
            rolled.set_count(1);
        }
        goods.DeleteSubrange(index, 1);
    }
}

RewardItems RewardOfLinks(const std::vector<DataLinkList>& links) {
    RewardItems rewards;
    for (const DataLinkList& link : links) {
        if (link.table != tables::Item::kNumber || link.values.empty()) continue;
        // The link's first value is the count. Repeated gold or diamond links add up, while other
        // rows get one goods entry per link, unmerged.
        const auto count = static_cast<uint32_t>(link.Value(0));
        if (link.row == kGoldRow) {
            rewards.set_gold(rewards.gold() + count);
        } else if (link.row == kDiamondRow) {
            rewards.set_diamond(rewards.diamond() + count);
        } else {
            GoodsItem& goods = *rewards.add_goods();
            goods.set_itemid(static_cast<uint32_t>(tables::Item::kNumber * kGoodsTableFactor + link.row));
            goods.set_count(count);
        }
    }
    return rewards;
}

void GrantLinks(Ledger& ledger, const DataSets& tables, const std::vector<DataLinkList>& links, uint64_t seed,
                int furthestStage, PaymentItems& paid) {
    RewardItems rewards = RewardOfLinks(links);
    RollRandomPieces(tables, rewards, seed);
    RollRandomMaterials(tables, rewards, seed, furthestStage);
    ledger.Grant(rewards);
    // Adds to what is already in paid, so several calls can report into one reply.
    paid.set_gold(paid.gold() + rewards.gold());
    paid.set_diamond(paid.diamond() + rewards.diamond());
    paid.mutable_goods()->MergeFrom(rewards.goods());
    paid.mutable_equipments()->MergeFrom(rewards.equipments());
}

}  // namespace backend
