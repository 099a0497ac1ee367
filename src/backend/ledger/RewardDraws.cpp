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

constexpr int64_t kGoodsTableFactor = 10000;
constexpr int kGoldRow = 4;
constexpr int kDiamondRow = 5;
constexpr uint32_t kEquipmentTableFactor = 1'000'000;
constexpr uint32_t kEquipmentRowFactor = 1000;

bool IsEquipmentTable(int table) {
    return table == tables::Weapon::kNumber || table == tables::Armor::kNumber || table == tables::Chip::kNumber ||
           table == tables::Wingman::kNumber;
}

}  // namespace

void RollRandomPieces(const DataSets& tables, RewardItems& rewards, uint64_t seed) {
    engine::RandomSource random(seed);
    auto& goods = *rewards.mutable_goods();
    for (int index = goods.size() - 1; index >= 0; --index) {
        const GoodsItem& item = goods.Get(index);
        if (item.itemid() / kGoodsTableFactor != tables::Item::kNumber) continue;
        const int row = static_cast<int>(item.itemid() % kGoodsTableFactor);
        const std::vector<DataLinkList> pieces = tables.Links(tables::Item::kTwin, row);
        if (pieces.empty() ||
            !std::ranges::all_of(pieces, [](const auto& link) { return IsEquipmentTable(link.table); })) {
            continue;
        }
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
                PaymentItems& paid) {
    RewardItems rewards = RewardOfLinks(links);
    RollRandomPieces(tables, rewards, seed);
    ledger.Grant(rewards);
    paid.set_gold(paid.gold() + rewards.gold());
    paid.set_diamond(paid.diamond() + rewards.diamond());
    paid.mutable_goods()->MergeFrom(rewards.goods());
    paid.mutable_equipments()->MergeFrom(rewards.equipments());
}

}  // namespace backend
