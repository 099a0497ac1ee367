/*
 * Plans a battle's drops ahead of it and later cuts a reported pickup down to that plan. PlanDrops
 * walks the waves kill by kill, drawing each item by weight from one row's links, and AllowedDrops
 * uses the finished plan as a budget that the report draws on. Nothing is kept between calls:
 * randomness comes in through the caller's source, for which DropSeed mixes a seed.
 */
#include "backend/handlers/DropPlan.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "tables/Item.h"

namespace backend {
namespace {

/// The kills that a wave is reckoned at, each of which may drop an item at the stage's rate.
constexpr int kKillsPerWave = 12;
constexpr int kPerMille = 1000;
// An item id packs table and row: table 3, row 21 gives 30021 for goods, while equipment of table
// 4, row 7 at the first level gives 4007001.
constexpr uint32_t kGoodsTable = 10000;
constexpr uint32_t kEquipmentTable = 1'000'000;
constexpr uint32_t kEquipmentRow = 1000;
constexpr uint32_t kFirstLevel = 1;

/// Goods are the plain item table's; a link to any other table is a piece of equipment of that table.
bool IsGoods(const DataLinkList& link) {
    return link.table == tables::Item::kNumber;
}

// A missing or negative weight counts as 0, so such a link is never drawn.
int Weight(const DataLinkList& link) {
    return link.values.empty() ? 0 : std::max(link.values[0], 0);
}

// At least 1, which keeps the count's range from 1 up to this figure from being empty.
int MostAtOnce(const DataLinkList& link) {
    return link.values.size() < 2 ? 1 : std::max(link.values[1], 1);
}

// Walks the links, taking each weight off the roll until it falls inside one. With weights 5, 0
// and 3 a roll of 6 passes the first, leaving 1, passes the second, and picks the third. Null when
// no link has weight.
const DataLinkList* DrawLink(const std::vector<DataLinkList>& links, engine::RandomSource& random) {
    int total = 0;
    for (const DataLinkList& link : links) total += Weight(link);
    if (total <= 0) return nullptr;
    int roll = random.Range(0, total);
    for (const DataLinkList& link : links) {
        if (roll < Weight(link)) return &link;
        roll -= Weight(link);
    }
    return nullptr;
}

using PieceKey = std::pair<uint32_t, uint32_t>;

}  // namespace

std::vector<PlaneTcp::DropInfo> PlanDrops(const DataSets& tables, const DropRules& rules,
                                          engine::RandomSource& random) {
    const std::vector<DataLinkList> links = tables.Links(rules.pool, rules.poolRow);
    std::vector<PlaneTcp::DropInfo> plan;
    // Both tallies run over the whole battle, so early waves can use up the limits and leave later
    // ones empty.
    int items = 0;
    int pieces = 0;
    for (int wave = 0; wave < rules.waves; ++wave) {
        PlaneTcp::DropInfo drops;
        drops.set_targetwave_(wave);
        for (int kill = 0; kill < kKillsPerWave; ++kill) {
            if (random.Range(0, kPerMille) >= rules.dropRate) continue;
            const DataLinkList* link = DrawLink(links, random);
            if (!link) continue;
            const uint32_t count = static_cast<uint32_t>(random.Range(1, MostAtOnce(*link) + 1));
            if (IsGoods(*link)) {
                // The limit counts stacks, not units. A kill whose draw is over the limit drops
                // nothing and is not drawn again.
                if (items >= rules.mostItems) continue;
                ++items;
                GoodsItem& goods = *drops.add_items();
                goods.set_itemid(static_cast<uint32_t>(link->table) * kGoodsTable + static_cast<uint32_t>(link->row));
                goods.set_count(count);
            } else {
                if (pieces >= rules.mostEquipment) continue;
                ++pieces;
                EquipmentItem& piece = *drops.add_equipments();
                piece.set_itemid(static_cast<uint32_t>(link->table) * kEquipmentTable +
                                 static_cast<uint32_t>(link->row) * kEquipmentRow + kFirstLevel);
                // The drawn count applies to goods only; equipment drops singly.
                piece.set_count(1);
            }
        }
        // The roll works on a RewardItems, so the wave's goods are swapped into one and back. It
        // comes after the limits, which therefore count a random material as the one stack drawn.
        RewardItems goods;
        goods.mutable_goods()->Swap(drops.mutable_items());
        RollRandomMaterials(tables, goods, random, rules.furthestStage);
        drops.mutable_items()->Swap(goods.mutable_goods());
        if (drops.items_size() > 0 || drops.equipments_size() > 0) plan.push_back(std::move(drops));
    }
    return plan;
}

RewardItems AllowedDrops(const PlaneTcp::StageDrop& plan, const google::protobuf::RepeatedPtrField<GoodsItem>& goods,
                         const google::protobuf::RepeatedPtrField<EquipmentItem>& equipment) {
    // Sums over all waves, since the report does not say which wave an item fell in.
    std::map<uint32_t, uint32_t> goodsLeft;
    std::map<PieceKey, uint32_t> piecesLeft;
    for (const PlaneTcp::DropInfo& wave : plan.droparray()) {
        for (const GoodsItem& item : wave.items()) goodsLeft[item.itemid()] += item.count();
        for (const EquipmentItem& piece : wave.equipments()) {
            piecesLeft[{piece.itemid(), piece.suitindex()}] += std::max(piece.count(), 1u);
        }
    }
    RewardItems allowed;
    for (const GoodsItem& item : goods) {
        // An id outside the plan starts at 0 here and is skipped. Repeated stacks share one
        // budget: with 5 planned, reports of 4 and 4 grant 4 and then 1.
        uint32_t& left = goodsLeft[item.itemid()];
        const uint32_t taken = std::min(left, item.count());
        if (taken == 0) continue;
        left -= taken;
        GoodsItem& granted = *allowed.add_goods();
        granted.set_itemid(item.itemid());
        granted.set_count(taken);
    }
    for (const EquipmentItem& piece : equipment) {
        // The suit index is part of the key, so a piece reported with another suit than planned
        // gets nothing. A count of 0 is read as one piece, as in the plan's sum.
        uint32_t& left = piecesLeft[{piece.itemid(), piece.suitindex()}];
        const uint32_t taken = std::min(left, std::max(piece.count(), 1u));
        if (taken == 0) continue;
        left -= taken;
        EquipmentItem& granted = *allowed.add_equipments();
        granted.set_itemid(piece.itemid());
        granted.set_suitindex(piece.suitindex());
        granted.set_count(taken);
    }
    return allowed;
}

uint64_t DropSeed(const std::string& uuid, int64_t battle, int64_t nowMillis) {
    // The shift moves the battle number to the high bits, so that consecutive battles in the same
    // millisecond still get different seeds.
    return std::hash<std::string>{}(uuid) ^ (static_cast<uint64_t>(battle) << 40) ^ static_cast<uint64_t>(nowMillis);
}

}  // namespace backend
