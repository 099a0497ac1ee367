#include "backend/ledger/RewardDraws.h"

#include <algorithm>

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

}  // namespace backend
