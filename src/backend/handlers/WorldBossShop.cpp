// The world boss's coin shop (87): four weekly shelves that come round again, each good with its price in coins, its
// count and how often it may be bought in a week. The client names the shelf by the world-boss week modulo 4 and the
// good by its place on the shelf; the server counts the purchases of each good in the shelf's week, from the start of
// its world boss to the next. The purchases left of the running world boss's shelf (128) are the server's count too.
// The evolution cores of a shelf are sold only from the stage that opens the hard stages, below which the game does not
// show them.

#include <fmt/format.h>

#include <optional>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "data/rules/FeatureStages.h"
#include "data/table/DataSets.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Exchanges.pb.h"
#include "tables/WorldBossShelf.h"

namespace backend {
namespace {

constexpr uint32_t kShelves = 4;
constexpr uint32_t kWorldBoss = 5;
constexpr int64_t kWeekMillis = 7 * int64_t{86'400'000};
// A link of the shelf: the price in coins, the count, and the purchases of a week.
constexpr int kPrice = 0;
constexpr int kCount = 1;
constexpr int kLimit = 2;
constexpr int kValues = 3;

/// The purchases of a good in the shelf's week, named by the week in which its world boss started: the shelf sells
/// from that start until the next world boss's, across a turn of the weeks that the clock counts.
std::string BoughtCounter(const EventRun& run, uint32_t shelf, uint32_t good) {
    return fmt::format("worldBossShop.{}.{}.{}", run.startMillis / kWeekMillis, shelf, good);
}

/// The world boss of the shelf's week: the one that runs, or else the last one, whose week the game keeps until the
/// next; none before the first.
std::optional<EventRun> WorldBossOfTheWeek(Call& call) {
    std::optional<EventRun> latest;
    for (const EventRun& run : call.Events().RunsBetween(events::kActivity, call.nowMillis - kWeekMillis,
                                                         call.nowMillis + 1, call.account.registeredMillis)) {
        if (!run.record || run.Record<Activity>().activityid() != kWorldBoss || run.startMillis > call.nowMillis) {
            continue;
        }
        if (!latest || run.startMillis > latest->startMillis) latest = run;
    }
    return latest;
}

PlaneTcp::RespWorldBossShopReward WorldBossShopReward(Call& call, const PlaneTcp::ReqWorldBossShopReward& request) {
    const uint32_t shelf = request.weekindex();
    if (shelf >= kShelves || static_cast<int>(shelf) >= call.tables.RowCount(tables::WorldBossShelf::kTable)) {
        throw Refusal(ServerError::eNoSuchThing, "no such shelf");
    }
    // A week sells from its own shelf only.
    const std::optional<EventRun> week = WorldBossOfTheWeek(call);
    if (!week || week->Record<Activity>().weekindex() % kShelves != shelf)
        throw Refusal(ServerError::eNotUnlocked, "not the shelf of the week");
    const std::vector<DataLinkList>& goods = call.tables.Links(tables::WorldBossShelf::kTable, static_cast<int>(shelf));
    if (request.shopindex() >= goods.size()) throw Refusal(ServerError::eNoSuchThing, "no such good");
    const DataLinkList& good = goods[request.shopindex()];
    if (static_cast<int>(good.values.size()) < kValues || good.Value(kPrice) <= 0 || good.Value(kCount) <= 0) {
        throw Refusal(ServerError::eNoSuchThing, "the good has no price");
    }
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (good.table == tables::Item::kNumber && good.row == static_cast<int>(ItemRow::eEvolution) &&
        static_cast<int>(record.stage().chapter()) < FeatureStages::UL_StageHard) {
        throw Refusal(ServerError::eNotUnlocked, "evolution cores are not sold yet");
    }
    const int64_t amount = request.amount();
    const std::string counter = BoughtCounter(*week, shelf, request.shopindex());
    const int64_t bought = call.ledger.Counter(counter);
    if (amount == 0 || amount > good.Value(kLimit) - bought) {
        throw Refusal(ServerError::eBadRequest, "no purchases left for that amount");
    }
    const int64_t coin = GoodsKey(ItemRow::eWorldBossCoin);
    const int64_t price = amount * good.Value(kPrice);
    if (call.ledger.Balance(Holding::eGoods, coin) < price) throw Refusal(ServerError::eBadRequest, "too few coins");
    call.ledger.Spend(Holding::eGoods, coin, price);
    call.ledger.SetCounter(counter, bought + amount);

    DataLinkList bought_ = good;
    bought_.values = {static_cast<int>(amount * good.Value(kCount))};
    PaymentItems paid;
    GrantLinks(call.ledger, call.tables, {bought_},
               call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.account.uuid) ^
                         request.shopindex()),
               static_cast<int>(record.stage().chapter()), paid);
    PlaneTcp::RespWorldBossShopReward reply;
    RewardItems& reward = *reply.mutable_reward();
    reward.set_gold(paid.gold());
    reward.set_diamond(paid.diamond());
    *reward.mutable_goods() = paid.goods();
    *reward.mutable_equipments() = paid.equipments();
    GoodsItem& spent = *reply.mutable_reduce()->add_goods();
    spent.set_itemid(static_cast<uint32_t>(coin));
    spent.set_count(static_cast<uint32_t>(price));
    return reply;
}

/// What is left to buy of each good of the shelf that the running world boss shows; nothing while none runs.
PlaneTcp::RespGetWorldBossConversionData GetWorldBossConversionData(Call& call,
                                                                    const PlaneTcp::ReqGetWorldBossConversionData&) {
    PlaneTcp::RespGetWorldBossConversionData reply;
    for (const EventRun& run : RunningFor(call, events::kActivity)) {
        const auto& activity = run.Record<Activity>();
        if (activity.activityid() != kWorldBoss) continue;
        const uint32_t shelf = activity.weekindex() % kShelves;
        if (static_cast<int>(shelf) >= call.tables.RowCount(tables::WorldBossShelf::kTable)) break;
        const auto& goods = call.tables.Links(tables::WorldBossShelf::kTable, static_cast<int>(shelf));
        for (uint32_t at = 0; at < goods.size(); ++at) {
            const DataLinkList& good = goods[at];
            const int64_t limit = static_cast<int>(good.values.size()) >= kValues ? good.Value(kLimit) : 0;
            const int64_t bought = call.ledger.Counter(BoughtCounter(run, shelf, at));
            reply.add_worldbossconversiondata(static_cast<uint32_t>(std::max<int64_t>(limit - bought, 0)));
        }
        break;
    }
    return reply;
}

/// A purchase sent again after a lost reply carries the same envelope token and gets the same answer.
std::string PurchaseIdentity(const google::protobuf::Message& message) {
    const auto& request = static_cast<const PlaneTcp::ReqWorldBossShopReward&>(message);
    return request.reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

const Registration kGetWorldBossConversionData(PlaneTcp::GetWorldBossConversionData, &GetWorldBossConversionData);
const Registration kWorldBossShopReward(PlaneTcp::WorldBossShopReward, &WorldBossShopReward,
                                        {.once = true, .identity = &PurchaseIdentity});

}  // namespace
}  // namespace backend
