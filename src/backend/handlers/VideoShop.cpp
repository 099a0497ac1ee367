// The video shop of the events hub: an offer's goods for each advert watched or video ticket spent (77), and a new
// set of four offers after a day's cool-down (82). The client draws its own list each day, so a watch is accepted for
// any offer that the player may have, counted against that offer's advert count for the day.

#include <fmt/format.h>

#include <cmath>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "tables/Item.h"
#include "tables/VideoShop.h"

namespace backend {
namespace {

constexpr int kSlots = 4;
constexpr int64_t kRefreshMillis = 24 * 3'600'000LL;
constexpr const char* kLastRefresh = "videoShop.lastRefresh";
/// The offers' unlock kinds, as the table lists them.
enum Unlock { eStage = 0, eWeekend = 1 };

std::string Watched(int row) {
    return fmt::format("day.videoShop.watched.{}", row);
}

/// Whether the player may have the offer today.
bool Open(Call& call, int row, const PlaneTcp::Person& record) {
    const int unlock = call.tables.Read(tables::VideoShop::Unlock, row);
    if (unlock == eStage)
        return static_cast<int>(record.stage().chapter()) >= call.tables.Read(tables::VideoShop::Stage, row);
    if (unlock == eWeekend) return CalendarAt(call.nowMillis).weekday >= 6;
    return true;
}

void SpendTicket(Ledger& ledger, RewardItems& reduce) {
    ledger.Spend(Holding::eGoods, GoodsKey(ItemRow::eMovieTicket), 1);
    GoodsItem& ticket = *reduce.add_goods();
    ticket.set_itemid(static_cast<uint32_t>(GoodsKey(ItemRow::eMovieTicket)));
    ticket.set_count(1);
}

PlaneTcp::RespVideoShop VideoShop(Call& call, const PlaneTcp::ReqVideoShop& request) {
    const int row = request.index();
    if (row < 0 || row >= call.tables.RowCount(tables::VideoShop::kTable))
        throw Refusal(ServerError::eNoSuchThing, "no such offer");
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (!Open(call, row, record)) throw Refusal(ServerError::eNotUnlocked, "offer not open");
    Ledger& ledger = call.ledger;
    const int64_t watched = ledger.Counter(Watched(row));
    if (watched >= call.tables.Read(tables::VideoShop::Views, row))
        throw Refusal(ServerError::eLimitReached, "offer used up");

    PlaneTcp::RespVideoShop reply;
    if (request.isusevideoticket())
        SpendTicket(ledger, *reply.mutable_reduce());
    else
        ledger.TaskEvent(TaskKind::eAdvert);
    ledger.SetCounter(Watched(row), watched + 1);

    const RowRef goods = call.tables.Read(tables::VideoShop::Goods, row);
    int count = call.tables.Read(tables::VideoShop::Count, row);
    // Gold is counted in minutes of the player's idle gold, as the offer shows it.
    if (goods.row == static_cast<int>(ItemRow::eGold))
        count = static_cast<int>(std::ceil(LackShopPerMinute(call.tables, record) * static_cast<float>(count)));
    PaymentItems paid;
    GrantLinks(ledger, call.tables, {DataLinkList{tables::Item::kNumber, goods.row, {count}}},
               call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(ledger.Uuid())),
               static_cast<int>(record.stage().chapter()), paid);
    RewardItems& increase = *reply.mutable_increase();
    increase.set_gold(paid.gold());
    increase.set_diamond(paid.diamond());
    *increase.mutable_goods() = paid.goods();
    reply.mutable_item()->set_itemid(static_cast<uint32_t>(tables::Item::kNumber * 10000 + goods.row));
    reply.mutable_item()->set_count(static_cast<uint32_t>(count));
    return reply;
}

PlaneTcp::RespVideoShopRefresh VideoShopRefresh(Call& call, const PlaneTcp::ReqVideoShopRefresh& request) {
    Ledger& ledger = call.ledger;
    const int64_t last = ledger.Counter(kLastRefresh);
    if (last != 0 && call.nowMillis < last + kRefreshMillis) throw Refusal(ServerError::eLimitReached, "too soon");
    PlaneTcp::RespVideoShopRefresh reply;
    if (request.isusevideoticket()) SpendTicket(ledger, *reply.mutable_reduce());
    ledger.SetCounter(kLastRefresh, call.nowMillis);

    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    std::vector<int> open;
    for (int row = 0; row < call.tables.RowCount(tables::VideoShop::kTable); ++row)
        if (Open(call, row, record)) open.push_back(row);
    engine::RandomSource random(
        call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(ledger.Uuid())));
    for (int slot = 0; slot < kSlots && !open.empty(); ++slot) {
        const size_t drawn = static_cast<size_t>(random.Range(0, static_cast<int>(open.size())));
        const int row = open[drawn];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(drawn));
        // A new list starts its offers' counts afresh.
        ledger.SetCounter(Watched(row), 0);
        reply.add_videoadshopdata(row);
        reply.add_videoadshopdata(0);
    }
    return reply;
}

const Registration kVideoShop(PlaneTcp::VideoShop, &VideoShop);
const Registration kVideoShopRefresh(PlaneTcp::VideoShopRefresh, &VideoShopRefresh);

}  // namespace
}  // namespace backend
