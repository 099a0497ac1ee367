// The daily supply of the events hub (54): 30 gems and the day's item, for an advert watched or a video ticket,
// once until the end of the server's day.

#include "backend/handlers/DailySupply.h"

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Item.h"

namespace backend {
namespace {

constexpr int kSupplyGems = 30;
constexpr uint32_t kAdvertMode = 0;
constexpr uint32_t kTicketMode = 1;
constexpr int kItemCount = 10;
constexpr const char* kNextFree = "dailySupply.next";

/// The day's item follows the furthest stage, as the client's own rule has it: random materials, plane materials,
/// then evolution stones.
constexpr int kRandomMaterialRow = 15;
constexpr int kEvolutionRow = 49;
int ItemOfStage(int stage) {
    if (stage < 8) return kRandomMaterialRow;
    if (stage < 14) return static_cast<int>(ItemRow::eMaterialPlane);
    return kEvolutionRow;
}

int FurthestStage(Call& call) {
    return static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
}

PlaneTcp::RespGetDailySupplyReward GetDailySupplyReward(Call& call, const PlaneTcp::ReqGetDailySupplyReward& request) {
    Ledger& ledger = call.ledger;
    const uint32_t mode = request.modeindex();
    if (mode != kAdvertMode && mode != kTicketMode) throw Refusal(ServerError::eBadRequest, "no such way");
    // The ticket's button is not locked while the supply waits, so the server holds the time.
    if (call.nowMillis < ledger.Counter(kNextFree)) throw Refusal(ServerError::eLimitReached, "supply taken");

    PlaneTcp::RespGetDailySupplyReward reply;
    if (mode == kTicketMode) {
        ledger.Spend(Holding::eGoods, GoodsKey(ItemRow::eMovieTicket), 1);
        GoodsItem& ticket = *reply.mutable_reduce()->add_goods();
        ticket.set_itemid(static_cast<uint32_t>(GoodsKey(ItemRow::eMovieTicket)));
        ticket.set_count(1);
    }
    // A random material is rolled here, so that the ledger and the client hold the same stacks.
    const int stage = FurthestStage(call);
    const std::vector<DataLinkList> links{{tables::Item::kNumber, static_cast<int>(ItemRow::eDiamond), {kSupplyGems}},
                                          {tables::Item::kNumber, ItemOfStage(stage), {kItemCount}}};
    PaymentItems paid;
    GrantLinks(ledger, call.tables, links,
               call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(ledger.Uuid())), stage, paid);
    RewardItems& reward = *reply.mutable_reward();
    reward.set_gold(paid.gold());
    reward.set_diamond(paid.diamond());
    *reward.mutable_goods() = paid.goods();
    if (mode == kAdvertMode) ledger.TaskEvent(TaskKind::eAdvert);

    const int64_t next = CalendarAt(call.nowMillis).dayOverMillis;
    ledger.SetCounter(kNextFree, next);
    reply.set_newnexttime(next);
    return reply;
}

const Registration kGetDailySupplyReward(PlaneTcp::GetDailySupplyReward, &GetDailySupplyReward);

}  // namespace

void PutDailySupply(Call& call, PlaneTcp::Person& person) {
    person.set_dailysupplyitemindex(static_cast<uint32_t>(ItemOfStage(static_cast<int>(person.stage().chapter()))));
    person.set_dailysupplyitemcount(kItemCount);
    UD ud = ReadUd(person);
    const int64_t next = call.ledger.Counter(kNextFree);
    ud.set_nextvaliddailyadrewardtimestamp(next > call.nowMillis ? next : 0);
    WriteUd(person, ud);
}

}  // namespace backend
