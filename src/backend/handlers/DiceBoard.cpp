// The dice board (83, and 139 for a new player's own board): a throw spends a die, or 50 gems when the player holds
// none, and walks the player's piece round the board's cells. Each cell that a roll lands on pays its goods, except
// the start cell; each lap pays 500 stars. Every face is rolled here, a single throw's too: the face that the device's
// die showed is not read, and the reply names the server's, which the board walks and its die turns to. Free dice come
// once a day of the run, with its first throw: two on the run's first day, one on each later day.
// The board's star shop (84, and 140) sells its rows for the board's stars, to its last day. A new player plays only
// the board of the first week, as the game sends a new player's throws and exchanges only for that board.

#include <fmt/format.h>

#include <cmath>
#include <random>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/DiceBoard.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"
#include "tables/DiceBoard.h"
#include "tables/DiceShop.h"
#include "tables/Item.h"

namespace backend {
namespace {

constexpr int64_t kDayMillis = 86'400'000;
constexpr int kDiamondThrowPrice = 50;
constexpr int kLapStars = 500;
/// More dice than a throw can take at once: the chooser offers what the player holds, and no one holds this many.
constexpr uint32_t kMostDicePerThrow = 1000;

/// What tells the two boards apart.
struct Board {
    bool newPlayer = false;
    int diceRow = 74;
    int starRow = 72;
    Column<RowRef> prize = tables::DiceBoard::Prize;
    Column<int> count = tables::DiceBoard::Count;
};

constexpr Board kRegular{};
constexpr Board kNewPlayer{.newPlayer = true,
                           .diceRow = 80,
                           .starRow = 79,
                           .prize = tables::DiceBoard::NewPrize,
                           .count = tables::DiceBoard::NewCount};

int64_t ItemKey(int row) {
    return int64_t{tables::Item::kNumber} * 10000 + row;
}

std::string PositionCounter(const EventRun& run) {
    return fmt::format("dice.{}.pos", run.Id());
}

std::string FreeDayCounter(const EventRun& run) {
    return fmt::format("dice.{}.freeDay", run.Id());
}

/// The board's run that is on for this player now, if any: none of the regular board for a new player.
std::optional<EventRun> RunOf(const Call& call, const Board& board) {
    if (!board.newPlayer && IsNewPlayer(call)) return std::nullopt;
    for (const EventRun& run :
         call.Events().Running(board.newPlayer ? events::kNewPlayerDice : events::kDice, call.Moment())) {
        if (call.nowMillis >= run.startMillis && call.nowMillis < run.endMillis) return run;
    }
    return std::nullopt;
}

/// The day of the run, from 1.
int DayOfRun(const Call& call, const EventRun& run) {
    return static_cast<int>((call.nowMillis - run.startMillis) / kDayMillis) + 1;
}

/// Grants today's free dice once.
void GiveFreeDice(Call& call, const EventRun& run, const Board& board) {
    const int day = DayOfRun(call, run);
    if (call.ledger.Counter(FreeDayCounter(run)) >= day) return;
    call.ledger.Grant(Holding::eGoods, ItemKey(board.diceRow), day == 1 ? 2 : 1);
    call.ledger.SetCounter(FreeDayCounter(run), day);
}

/// The gold cells' factor in hundredths: what the device sends, but no more than the player's own idle gold a minute.
int64_t CoinRatio(const Call& call, uint32_t asked) {
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const auto own = static_cast<int64_t>(std::ceil(LackShopPerMinute(call.tables, record) * 100.f));
    return std::clamp<int64_t>(asked, 0, std::max<int64_t>(own, 0));
}

template <class Req, class Resp>
Resp Throw(Call& call, const Req& request, const Board& board) {
    const auto run = RunOf(call, board);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "the dice board is not on");
    // The last day of a run is for its star shop only.
    if (run->endMillis - run->startMillis > kDayMillis && call.nowMillis >= run->endMillis - kDayMillis)
        throw Refusal(ServerError::eNotUnlocked, "the board's last day takes no throws");
    const int cells = call.tables.RowCount(tables::DiceBoard::kTable);
    if (cells <= 0) throw Refusal(ServerError::eServerFault, "the board has no cells");

    const uint32_t count = request.throwcount();
    if (count == 0 || count > kMostDicePerThrow) throw Refusal(ServerError::eBadRequest, "no such number of dice");
    if (count > 1 && request.usediamond()) throw Refusal(ServerError::eBadRequest, "gems pay for one die only");
    std::mt19937_64 random(call.Seed(static_cast<uint64_t>(call.nowMillis) ^
                                     std::hash<std::string>{}(call.account.uuid) ^
                                     (static_cast<uint64_t>(call.ledger.Counter(PositionCounter(*run))) << 32)));
    std::uniform_int_distribution<int> face(1, 6);
    std::vector<int> rolls;
    for (uint32_t i = 0; i < count; ++i) rolls.push_back(face(random));

    // Today's free dice come with the day's first throw, after a gem throw's check of the dice that the device
    // knew of: the device drops the dice that it holds when it first sees a run, so login gives none.
    if (request.usediamond()) {
        if (call.ledger.Balance(Holding::eGoods, ItemKey(board.diceRow)) > 0)
            throw Refusal(ServerError::eBadRequest, "the player holds a die");
        call.ledger.Spend(Holding::eDiamond, 0, kDiamondThrowPrice);
        GiveFreeDice(call, *run, board);
    } else {
        GiveFreeDice(call, *run, board);
        call.ledger.Spend(Holding::eGoods, ItemKey(board.diceRow), count);
    }

    const int64_t ratio = CoinRatio(call, request.coinratio());
    int64_t position = std::clamp<int64_t>(call.ledger.Counter(PositionCounter(*run)), 0, cells - 1);
    std::vector<DataLinkList> landings;
    for (const int roll : rolls) {
        position += roll;
        const int cell = static_cast<int>(position % cells);
        if (cell == 0) continue;
        const RowRef prize = call.tables.Read(board.prize, cell);
        int64_t amount = std::max(call.tables.Read(board.count, cell), 0);
        if (prize.table == tables::Item::kNumber && prize.row == static_cast<int>(ItemRow::eGold))
            amount = ratio * amount / 100;
        if (amount > 0)
            landings.push_back(
                DataLinkList{prize.table, prize.row, {static_cast<int>(std::min<int64_t>(amount, INT32_MAX))}});
    }
    const int64_t laps = position / cells;
    if (laps > 0)
        landings.push_back(DataLinkList{tables::Item::kNumber, board.starRow, {static_cast<int>(laps * kLapStars)}});
    call.ledger.SetCounter(PositionCounter(*run), position % cells);

    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    PaymentItems paid;
    GrantLinks(call.ledger, call.tables, landings, call.Seed(static_cast<uint64_t>(call.nowMillis) ^ run->Id()),
               static_cast<int>(record.stage().chapter()), paid);

    Resp reply;
    for (const int roll : rolls) reply.add_diceroll(static_cast<uint32_t>(roll));
    RewardItems& reward = *reply.mutable_reward();
    reward.set_gold(paid.gold());
    reward.set_diamond(paid.diamond());
    *reward.mutable_goods() = paid.goods();
    *reward.mutable_equipments() = paid.equipments();
    reply.set_dicecount(static_cast<uint32_t>(call.ledger.Balance(Holding::eGoods, ItemKey(board.diceRow))));
    if (request.usediamond()) reply.mutable_reduce()->set_diamond(kDiamondThrowPrice);
    return reply;
}

/// The most of one row that an exchange takes; more than any player's stars buy of the cheapest.
constexpr uint32_t kMostPerExchange = 100'000;

template <class Req, class Resp>
Resp Exchange(Call& call, const Req& request, const Board& board) {
    if (!RunOf(call, board)) throw Refusal(ServerError::eNotUnlocked, "the dice board is not on");
    const uint32_t row = request.index();
    if (row >= static_cast<uint32_t>(call.tables.RowCount(tables::DiceShop::kTable)))
        throw Refusal(ServerError::eNoSuchThing, "no such row of the star shop");
    const uint32_t count = request.count();
    if (count == 0 || count > kMostPerExchange) throw Refusal(ServerError::eBadRequest, "no such quantity");
    const int price = call.tables.Read(tables::DiceShop::Stars, static_cast<int>(row));
    if (price <= 0) throw Refusal(ServerError::eNoSuchThing, "the row has no price");
    const int64_t stars = int64_t{price} * count;
    if (call.ledger.Balance(Holding::eGoods, ItemKey(board.starRow)) < stars)
        throw Refusal(ServerError::eNotEnoughItems, "not enough stars");
    call.ledger.Spend(Holding::eGoods, ItemKey(board.starRow), stars);

    const RowRef goods = call.tables.Read(tables::DiceShop::Goods, static_cast<int>(row));
    const int64_t amount =
        int64_t{std::max(call.tables.Read(tables::DiceShop::Count, static_cast<int>(row)), 0)} * count;
    if (amount > INT32_MAX) throw Refusal(ServerError::eBadRequest, "too many at once");
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    PaymentItems paid;
    GrantLinks(call.ledger, call.tables, {DataLinkList{goods.table, goods.row, {static_cast<int>(amount)}}},
               call.Seed(static_cast<uint64_t>(call.nowMillis) ^ row), static_cast<int>(record.stage().chapter()),
               paid);

    Resp reply;
    RewardItems& reward = *reply.mutable_reward();
    reward.set_gold(paid.gold());
    reward.set_diamond(paid.diamond());
    *reward.mutable_goods() = paid.goods();
    *reward.mutable_equipments() = paid.equipments();
    reply.set_starcount(static_cast<uint32_t>(call.ledger.Balance(Holding::eGoods, ItemKey(board.starRow))));
    GoodsItem& spent = *reply.mutable_reduce()->add_goods();
    spent.set_itemid(static_cast<uint32_t>(ItemKey(board.starRow)));
    spent.set_count(static_cast<uint32_t>(stars));
    return reply;
}

PlaneTcp::RespDiceShopReward DiceShopReward(Call& call, const PlaneTcp::ReqDiceShopReward& request) {
    return Exchange<PlaneTcp::ReqDiceShopReward, PlaneTcp::RespDiceShopReward>(call, request, kRegular);
}

PlaneTcp::RespNewUserDiceShopReward NewUserDiceShopReward(Call& call,
                                                          const PlaneTcp::ReqNewUserDiceShopReward& request) {
    return Exchange<PlaneTcp::ReqNewUserDiceShopReward, PlaneTcp::RespNewUserDiceShopReward>(call, request, kNewPlayer);
}

PlaneTcp::RespDiceActivity DiceActivity(Call& call, const PlaneTcp::ReqDiceActivity& request) {
    return Throw<PlaneTcp::ReqDiceActivity, PlaneTcp::RespDiceActivity>(call, request, kRegular);
}

PlaneTcp::RespNewUserDiceActivity NewUserDiceActivity(Call& call, const PlaneTcp::ReqNewUserDiceActivity& request) {
    return Throw<PlaneTcp::ReqNewUserDiceActivity, PlaneTcp::RespNewUserDiceActivity>(call, request, kNewPlayer);
}

/// The board that runs for the player, the new player's first.
std::optional<std::pair<EventRun, const Board*>> RunningBoard(Call& call) {
    for (const Board* board : {&kNewPlayer, &kRegular}) {
        if (const auto run = RunOf(call, *board)) return std::make_pair(*run, board);
    }
    return std::nullopt;
}

DiceData DataOf(Call& call, const EventRun& run) {
    DiceData data;
    data.set_startpos(static_cast<uint32_t>(std::max<int64_t>(call.ledger.Counter(PositionCounter(run)), 0)));
    data.set_freegetdiceday(static_cast<uint32_t>(call.ledger.Counter(FreeDayCounter(run))));
    data.set_diceversionindex(static_cast<uint32_t>(run.Id()));
    return data;
}

void RefreshDiceData(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) {
    if (const auto running = RunningBoard(call)) *reply.mutable_dicedata() = DataOf(call, running->first);
}

int64_t DiceDataVersion(Call& call) {
    for (const Board* board : {&kNewPlayer, &kRegular}) {
        if (const auto run = RunOf(call, *board))
            return call.ledger.Counter(PositionCounter(*run)) * 1000 + call.ledger.Counter(FreeDayCounter(*run));
    }
    return 0;
}

const Registration kDiceActivity(PlaneTcp::DiceActivity, &DiceActivity);
const Registration kNewUserDiceActivity(PlaneTcp::NewUserDiceActivity, &NewUserDiceActivity);
const Registration kDiceShopReward(PlaneTcp::DiceShopReward, &DiceShopReward);
const Registration kNewUserDiceShopReward(PlaneTcp::NewUserDiceShopReward, &NewUserDiceShopReward);
const EventPartRegistration kDicePart({.kind = events::kDice,
                                       .refresh = &RefreshDiceData,
                                       .version = &DiceDataVersion});

}  // namespace

void PutDiceData(Call& call, PlaneTcp::Person& person) {
    if (const auto running = RunningBoard(call)) *person.mutable_dicedata() = DataOf(call, running->first);
}

}  // namespace backend
