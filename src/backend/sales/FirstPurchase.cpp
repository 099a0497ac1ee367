/*
 * Fills the login sync's special gift from one product row, and leaves it untouched when the table
 * lacks that row or the ledger marks it bought.
 */
#include "backend/sales/FirstPurchase.h"

#include <algorithm>

#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/sales/OncePacks.h"
#include "data/table/DataSets.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "tables/Item.h"
#include "tables/PayId.h"

namespace backend::first_purchase {
namespace {

constexpr int kRow = 25;
constexpr int kGoldRow = 4;
constexpr int kDiamondRow = 5;
constexpr uint32_t kGoodsFactor = 10000;

}  // namespace

void Put(Call& call, PlaneTcp::Syncdata& syncdata) {
    // The same number is the table row and the ledger's charge type; row 25 exists only from 26
    // rows on.
    if (call.tables.RowCount(tables::PayId::kTable) <= kRow || once_packs::IsBought(call.ledger, kRow)) return;
    KAC gift;
    gift.set_payid(static_cast<uint32_t>(call.tables.Read(tables::PayId::Number, kRow)));
    // The fixed part of the row: its first key's items. The leading piece is the window's to show.
    for (const DataLinkList& link : call.tables.Links(tables::PayId::kTable, kRow)) {
        if (link.table != tables::Item::kNumber || link.values.empty()) continue;
        // The second value is the key, and a missing one counts as 0: values (5) and (5, 0) pass,
        // (5, 1) is skipped.
        if (link.values.size() > 1 && link.Value(1) != 0) continue;
        // Without the clamp, a count of -1 would become 4294967295 in the unsigned cast.
        const auto count = static_cast<uint32_t>(std::max(0, link.Value(0)));
        if (link.row == kGoldRow) {
            gift.set_gold(gift.gold() + count);
        } else if (link.row == kDiamondRow) {
            gift.set_diamond(gift.diamond() + count);
        } else {
            GoodsItem& goods = *gift.add_goods();
            // Row 7 becomes the item table's number times 10000, plus 7.
            goods.set_itemid(static_cast<uint32_t>(tables::Item::kNumber) * kGoodsFactor + link.row);
            goods.set_count(count);
        }
    }
    *syncdata.mutable_kacs()->mutable_specialgift() = gift;
}

}  // namespace backend::first_purchase
