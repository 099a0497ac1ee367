// The self-service shop (114): a basket of pieces from the shop's row, each entry as its position * 1000 + count,
// paid in gems. Each piece costs the price of its own purchase number of that entry, counted for ever, as the client
// counts them.

#include <fmt/format.h>

#include "backend/core/Handlers.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/SelfShop.h"
#include "tables/SelfShopPrice.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

constexpr int kCountFactor = 1000;
/// The cells of the basket take at most this many of one entry.
constexpr int kMostOfOne = 99;
constexpr int kPriceColumns = 27;

/// The entries of the shop's row, in the order of the client's grid: links to the four tables of equipment.
std::vector<DataLinkList> Entries(const Call& call) {
    std::vector<DataLinkList> entries;
    for (const DataLinkList& link : call.tables.Links(tables::SelfShop::kTable, 0)) {
        if (link.table == tables::Wingman::kNumber || link.table == tables::Weapon::kNumber ||
            link.table == tables::Armor::kNumber || link.table == tables::Chip::kNumber) {
            entries.push_back(link);
        }
    }
    return entries;
}

int PriceKey(const Call& call, const DataLinkList& entry) {
    switch (entry.table) {
        case tables::Weapon::kNumber:
            return call.tables.Read(tables::Weapon::Price, entry.row).row;
        case tables::Armor::kNumber:
            return call.tables.Read(tables::Armor::Price, entry.row).row;
        case tables::Chip::kNumber:
            return call.tables.Read(tables::Chip::Price, entry.row).row;
        default:
            return call.tables.Read(tables::Wingman::Price, entry.row).row;
    }
}

int Price(const Call& call, int key, int64_t times) {
    if (key < 0 || key >= call.tables.RowCount(tables::SelfShopPrice::kTable)) return 0;
    const int column = static_cast<int>(std::min<int64_t>(times, kPriceColumns - 1));
    return call.tables.Read(Column<int>{tables::SelfShopPrice::kTable, column}, key);
}

std::string BoughtCounter(size_t index) {
    return fmt::format("mall.bought.{}", index);
}

PlaneTcp::RespSelfServiceShop SelfServiceShop(Call& call, const PlaneTcp::ReqSelfServiceShop& request) {
    const std::vector<DataLinkList> entries = Entries(call);
    // The client's basket names each of the row's entries once at most, so a longer one is refused before any of it
    // is priced.
    if (request.selectedindexs_size() > static_cast<int>(entries.size())) {
        throw Refusal(ServerError::eBadRequest, "the basket holds more entries than the shop");
    }
    std::vector<bool> taken(entries.size(), false);
    PlaneTcp::RespSelfServiceShop reply;
    int64_t gems = 0;
    for (const int32_t selected : request.selectedindexs()) {
        const int index = selected / kCountFactor;
        const int count = selected % kCountFactor;
        if (selected < 0 || index >= static_cast<int>(entries.size()) || count < 1 || count > kMostOfOne) {
            throw Refusal(ServerError::eBadRequest, "no such basket entry");
        }
        if (taken[static_cast<size_t>(index)]) throw Refusal(ServerError::eBadRequest, "a basket entry comes twice");
        taken[static_cast<size_t>(index)] = true;
        const DataLinkList& entry = entries[static_cast<size_t>(index)];
        const std::string counter = BoughtCounter(static_cast<size_t>(index));
        const int64_t bought = call.ledger.Counter(counter);
        const int key = PriceKey(call, entry);
        for (int k = 0; k < count; ++k) gems += Price(call, key, bought + k);
        call.ledger.SetCounter(counter, bought + count);
        EquipmentItem& piece = *reply.mutable_increase()->add_equipments();
        piece.set_itemid(PieceId{entry.table, entry.row}.ItemId());
        piece.set_count(static_cast<uint32_t>(count));
        *reply.add_equipments() = piece;
    }
    if (reply.increase().equipments_size() == 0) throw Refusal(ServerError::eBadRequest, "the basket is empty");
    if (gems > 0) reply.mutable_reduce()->set_diamond(static_cast<uint32_t>(gems));
    call.ledger.Spend(reply.reduce());
    call.ledger.Grant(reply.increase());
    reply.set_diamondcount(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
    return reply;
}

const Registration kSelfServiceShop(PlaneTcp::SelfServiceShop, &SelfServiceShop);

}  // namespace
}  // namespace backend
