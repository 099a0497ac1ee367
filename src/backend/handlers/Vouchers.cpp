// The voucher's menu (173): each pick spends one voucher and pays one entry of the menu of the voucher's item row.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "tables/Item.h"

#include <algorithm>

namespace backend {
namespace {

constexpr int kVoucherRow = 97;
/// The tables whose goods a voucher may buy, as the client's menu has them.
constexpr int kMenuTables[] = {2, 3, 4, 5, 7, 11, 117};
/// At most this many picks in one request, more than a player holds.
constexpr int kMostPicks = 999;

std::vector<DataLinkList> MenuOf(const DataSets& tables) {
    std::vector<DataLinkList> menu;
    for (const DataLinkList& link : tables.Links(tables::Item::kTwin, kVoucherRow)) {
        if (std::ranges::find(kMenuTables, link.table) != std::end(kMenuTables)) menu.push_back(link);
    }
    return menu;
}

PlaneTcp::RespGetVoucherReward GetVoucherReward(Call& call, const PlaneTcp::ReqGetVoucherReward& request) {
    if (request.typeindex() != 0) throw Refusal(ServerError::eBadRequest, "no such voucher");
    const int picks = request.selectitemindex_size();
    if (picks < 1 || picks > kMostPicks) throw Refusal(ServerError::eBadRequest, "no picks");
    const std::vector<DataLinkList> menu = MenuOf(call.tables);
    std::vector<DataLinkList> bought;
    for (const int index : request.selectitemindex()) {
        if (index < 0 || index >= static_cast<int>(menu.size()))
            throw Refusal(ServerError::eNoSuchThing, "no such pick");
        bought.push_back(menu[static_cast<size_t>(index)]);
    }
    // One voucher for each pick: the ledger refuses when fewer are held.
    call.ledger.Spend(Holding::eGoods, int64_t{tables::Item::kNumber} * 10000 + kVoucherRow, picks);
    PaymentItems paid;
    const int stage = static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
    GrantLinks(call.ledger, call.tables, bought,
               call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.ledger.Uuid())), stage,
               paid);
    PlaneTcp::RespGetVoucherReward reply;
    RewardItems& increase = *reply.mutable_increase();
    increase.set_gold(paid.gold());
    increase.set_diamond(paid.diamond());
    *increase.mutable_goods() = paid.goods();
    *increase.mutable_equipments() = paid.equipments();
    return reply;
}

const Registration kGetVoucherReward(PlaneTcp::GetVoucherReward, &GetVoucherReward);

}  // namespace
}  // namespace backend
