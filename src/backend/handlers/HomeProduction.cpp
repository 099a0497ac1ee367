// The home base's production: a run of eight hours whose yield the player's furthest stage sets, started and
// collected once each. Raids on the base while it runs take their share of it (the raider's and other players'), and
// the run keeps what they destroyed for the player to see.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/world/HomeBases.h"
#include "data/table/DataSets.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Income.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Item.h"
#include "tables/Production.h"

namespace backend {
namespace {

constexpr int64_t kRunSeconds = int64_t{8} * 3600;
/// The row of the production table for the homeland's own stage.
constexpr int kFirstStage = 15;
/// What marks a link of the table as a product; its first value is the run's count.
constexpr int kProductMark = 999;
constexpr size_t kMarkValue = 3;
constexpr uint32_t kGoodsPerTable = 10000;
constexpr int kGoldRow = 4;
constexpr int kDiamondRow = 5;

/// What a run yields for a player of that furthest stage; refuses a stage short of the homeland.
RewardItems YieldOf(const DataSets& tables, int furthestStage) {
    const int row = furthestStage - kFirstStage;
    if (row < 0) throw Refusal(ServerError::eNotUnlocked, "the homeland is not open yet");
    const int last = tables.RowCount(tables::Production::kTable) - 1;
    RewardItems yield;
    for (const DataLinkList& link : tables.Links(tables::Production::kTable, std::min(row, last))) {
        if (link.table != tables::Item::kNumber || link.values.size() <= kMarkValue ||
            link.values[kMarkValue] != kProductMark || link.values[0] <= 0)
            continue;
        const auto count = static_cast<uint32_t>(link.values[0]);
        if (link.row == kGoldRow) {
            yield.set_gold(yield.gold() + count);
        } else if (link.row == kDiamondRow) {
            yield.set_diamond(yield.diamond() + count);
        } else {
            GoodsItem& goods = *yield.add_goods();
            goods.set_itemid(static_cast<uint32_t>(tables::Item::kNumber) * kGoodsPerTable +
                             static_cast<uint32_t>(link.row));
            goods.set_count(count);
        }
    }
    return yield;
}

PlaneTcp::RespCreateHomelandOfflineReward CreateHomelandOfflineReward(Call& call,
                                                                      const PlaneTcp::ReqCreateHomelandOfflineReward&) {
    HomelandPlayer base = HomeBases::Load(call.db, call.account.uuid).value_or(HomelandPlayer{});
    if (base.endtimestamp() > 0) throw Refusal(ServerError::eAlreadyClaimed, "a run is under way or uncollected");
    const int furthest = static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
    const int64_t now = call.nowMillis / 1000;
    base.set_timestamp(now);
    base.set_endtimestamp(now + kRunSeconds);
    *base.mutable_totalofflinereward() = YieldOf(call.tables, furthest);
    base.clear_offlinerewardarray();
    HomeBases::Save(call.db, call.account.uuid, base);

    PlaneTcp::RespCreateHomelandOfflineReward reply;
    *reply.mutable_increase() = base.totalofflinereward();
    reply.set_starttimestamp(base.timestamp());
    reply.set_endtimestamp(base.endtimestamp());
    return reply;
}

PlaneTcp::RespGetHomelandOfflineReward GetHomelandOfflineReward(Call& call,
                                                                const PlaneTcp::ReqGetHomelandOfflineReward&) {
    HomelandPlayer base = HomeBases::Load(call.db, call.account.uuid).value_or(HomelandPlayer{});
    if (base.endtimestamp() <= 0) throw Refusal(ServerError::eNoSuchThing, "no run to collect");
    if (base.endtimestamp() > call.nowMillis / 1000) throw Refusal(ServerError::eNotUnlocked, "the run goes on");
    // What the raids left of it.
    const RewardItems income = base.totalofflinereward();
    call.ledger.Grant(income);
    base.set_timestamp(0);
    base.set_endtimestamp(0);
    base.clear_totalofflinereward();
    base.clear_offlinerewardarray();
    HomeBases::Save(call.db, call.account.uuid, base);

    PlaneTcp::RespGetHomelandOfflineReward reply;
    *reply.mutable_increase() = income;
    reply.mutable_change()->set_gold(static_cast<uint32_t>(call.ledger.Balance(Holding::eGold)));
    reply.mutable_change()->set_diamond(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
    for (const GoodsItem& goods : income.goods()) {
        GoodsItem& total = *reply.mutable_change()->add_goods();
        total.set_itemid(goods.itemid());
        total.set_count(static_cast<uint32_t>(call.ledger.Balance(Holding::eGoods, goods.itemid())));
    }
    return reply;
}

/// A request sent again after a lost reply carries the same envelope token, and gets the same answer.
template <class Request>
std::string TokenIdentity(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token();
}

const Registration kCreateHomelandOfflineReward(PlaneTcp::CreateHomelandOfflineReward, &CreateHomelandOfflineReward,
                                                {.once = true,
                                                 .identity = &TokenIdentity<PlaneTcp::ReqCreateHomelandOfflineReward>});
const Registration kGetHomelandOfflineReward(PlaneTcp::GetHomelandOfflineReward, &GetHomelandOfflineReward,
                                             {.once = true,
                                              .identity = &TokenIdentity<PlaneTcp::ReqGetHomelandOfflineReward>});

}  // namespace
}  // namespace backend
