// What a holiday's tokens buy. While the link is up the device asks for each exchange (37 the spring festival, 61
// Christmas, 76 the anniversary): the server checks the exchanges left and the tokens, takes the tokens and pays the
// row's goods. Offline the device makes the exchange by itself and only the person upload tells the server, by each
// exchange's count of the holiday; the server takes a count that grew only as far as the row allows and the tokens in
// the ledger pay, and only for the holiday that runs now. Both keep the counts in the record beside the holiday's run
// id, and the calendar's records carry them to the device at login and with each timed refresh.

#include <algorithm>
#include <functional>
#include <string>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/LocalGrants.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Exchanges.pb.h"
#include "tables/HolidayExchange.h"
#include "tables/Item.h"

namespace backend {
namespace {

using Counts = google::protobuf::RepeatedField<uint32_t>;

/// A holiday: its row of the exchange table, its token, and where the record keeps its counts and its start.
struct Holiday {
    std::string_view kind;
    int row;
    int tokenRow;
    const Counts& (PlaneTcp::Person::*counts)() const;
    Counts* (PlaneTcp::Person::*mutableCounts)();
    uint64_t (PlaneTcp::Person::*id)() const;
    void (PlaneTcp::Person::*setId)(uint64_t);
};

constexpr Holiday kHolidays[] = {
    {events::kChristmas, 0, 50, &PlaneTcp::Person::christmasexchangetimes,
     &PlaneTcp::Person::mutable_christmasexchangetimes, &PlaneTcp::Person::christmasid,
     &PlaneTcp::Person::set_christmasid},
    {events::kSpringFestival, 1, 61, &PlaneTcp::Person::springfestivalexchangetimes,
     &PlaneTcp::Person::mutable_springfestivalexchangetimes, &PlaneTcp::Person::springfestivalid,
     &PlaneTcp::Person::set_springfestivalid},
    {events::kAnniversary, 2, 71, &PlaneTcp::Person::anniversaryexchangetimes,
     &PlaneTcp::Person::mutable_anniversaryexchangetimes, &PlaneTcp::Person::anniversaryid,
     &PlaneTcp::Person::set_anniversaryid},
};

// A link of the exchange table: the goods' count, the price in tokens and how often it may be made.
constexpr int kCount = 0;
constexpr int kPrice = 1;
constexpr int kLimit = 2;
constexpr int kValues = 3;

int64_t CountAt(const Counts& counts, int index) {
    return index < counts.size() ? counts.Get(index) : 0;
}

int64_t TokenOf(const Holiday& holiday) {
    return int64_t{tables::Item::kNumber} * 10000 + holiday.tokenRow;
}

/// The id of the holiday's run that is on now, or nothing.
std::optional<uint64_t> RunningHoliday(Call& call, const Holiday& holiday) {
    for (const EventRun& run : call.Events().Running(holiday.kind, call.Moment())) {
        if (call.nowMillis >= run.startMillis && call.nowMillis < run.endMillis) return run.Id();
    }
    return std::nullopt;
}

/// The record's counts of the running holiday, one for each of its exchange rows: a new run starts them afresh.
Counts& KeptCounts(Call& call, const Holiday& holiday, uint64_t runId, PlaneTcp::Person& record) {
    if ((record.*holiday.id)() != runId) {
        (record.*holiday.setId)(runId);
        (record.*holiday.mutableCounts)()->Clear();
    }
    const size_t links = call.tables.Links(tables::HolidayExchange::kTable, holiday.row).size();
    Counts& kept = *(record.*holiday.mutableCounts)();
    while (kept.size() < static_cast<int>(links)) kept.Add(0);
    return kept;
}

/// Grants `made` exchanges of one link and adds the goods to `paid`.
void PayExchange(Call& call, const DataLinkList& link, int index, int64_t made, int furthestStage, PaymentItems& paid) {
    DataLinkList bought = link;
    bought.values = {static_cast<int>(made * link.Value(kCount))};
    GrantLinks(call.ledger, call.tables, {bought},
               call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.account.uuid) ^
                         static_cast<uint64_t>(index)),
               furthestStage, paid);
}

void TakeExchanges(Call& call, const Holiday& holiday, const PlaneTcp::Person& uploaded, PlaneTcp::Person& record) {
    if (holiday.row >= call.tables.RowCount(tables::HolidayExchange::kTable)) return;
    // Only the holiday that runs now takes exchanges, and only counts made in this run of it.
    const std::optional<uint64_t> running = RunningHoliday(call, holiday);
    if (!running || (uploaded.*holiday.id)() != *running) return;
    const std::vector<DataLinkList>& links = call.tables.Links(tables::HolidayExchange::kTable, holiday.row);
    Counts& kept = KeptCounts(call, holiday, *running, record);
    const int64_t token = TokenOf(holiday);
    PaymentItems paid;
    bool refused = false;
    for (int index = 0; index < static_cast<int>(links.size()); ++index) {
        const DataLinkList& link = links[index];
        if (static_cast<int>(link.values.size()) < kValues || link.Value(kPrice) <= 0) continue;
        const int64_t before = kept.Get(index);
        const int64_t asked = CountAt((uploaded.*holiday.counts)(), index) - before;
        if (asked <= 0) continue;
        const int64_t affordable = call.ledger.Balance(Holding::eGoods, token) / link.Value(kPrice);
        const int64_t made = std::min({asked, link.Value(kLimit) - before, affordable});
        refused = refused || made < asked;
        if (made <= 0) continue;
        call.ledger.Spend(Holding::eGoods, token, made * link.Value(kPrice));
        PayExchange(call, link, index, made, static_cast<int>(record.stage().chapter()), paid);
        kept.Set(index, static_cast<uint32_t>(before + made));
    }
    if (refused) {
        engine::Log::Warning("The back end refuses a holiday exchange of {} beyond its limit or its tokens",
                             call.account.uuid);
    }
}

void TakeHolidayExchanges(Call& call, const PlaneTcp::Person& uploaded, PlaneTcp::Person& record) {
    for (const Holiday& holiday : kHolidays) TakeExchanges(call, holiday, uploaded, record);
}

/// One exchange asked for by request: the holiday runs, the row is the table's, the count is left and paid for.
RewardItems Exchange(Call& call, const Holiday& holiday, uint32_t index, uint32_t count, RewardItems* reduce) {
    const std::optional<uint64_t> running = RunningHoliday(call, holiday);
    if (!running) throw Refusal(ServerError::eNotUnlocked, "the holiday does not run");
    if (holiday.row >= call.tables.RowCount(tables::HolidayExchange::kTable)) {
        throw Refusal(ServerError::eNoSuchThing, "no exchange rows");
    }
    const std::vector<DataLinkList>& links = call.tables.Links(tables::HolidayExchange::kTable, holiday.row);
    if (index >= links.size()) throw Refusal(ServerError::eNoSuchThing, "no such exchange row");
    const DataLinkList& link = links[index];
    if (static_cast<int>(link.values.size()) < kValues || link.Value(kPrice) <= 0 || link.Value(kCount) <= 0) {
        throw Refusal(ServerError::eNoSuchThing, "the row has no price");
    }
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    Counts& kept = KeptCounts(call, holiday, *running, record);
    const int64_t made = kept.Get(static_cast<int>(index));
    if (count == 0 || int64_t{count} > link.Value(kLimit) - made) {
        throw Refusal(ServerError::eBadRequest, "no exchanges left for that count");
    }
    const int64_t token = TokenOf(holiday);
    const int64_t price = int64_t{count} * link.Value(kPrice);
    if (call.ledger.Balance(Holding::eGoods, token) < price) throw Refusal(ServerError::eBadRequest, "too few tokens");
    call.ledger.Spend(Holding::eGoods, token, price);
    PaymentItems paid;
    PayExchange(call, link, static_cast<int>(index), count, static_cast<int>(record.stage().chapter()), paid);
    kept.Set(static_cast<int>(index), static_cast<uint32_t>(made + count));
    Accounts::SaveRecord(call.db, call.account.uuid, record);

    RewardItems reward;
    reward.set_gold(paid.gold());
    reward.set_diamond(paid.diamond());
    *reward.mutable_goods() = paid.goods();
    *reward.mutable_equipments() = paid.equipments();
    if (reduce) {
        GoodsItem& spent = *reduce->add_goods();
        spent.set_itemid(static_cast<uint32_t>(token));
        spent.set_count(static_cast<uint32_t>(price));
    }
    return reward;
}

PlaneTcp::RespExchangeReward ExchangeReward(Call& call, const PlaneTcp::ReqExchangeReward& request) {
    PlaneTcp::RespExchangeReward reply;
    *reply.mutable_reward() = Exchange(call, kHolidays[1], request.index(), request.count(), nullptr);
    return reply;
}

PlaneTcp::RespGetChristmasReward GetChristmasReward(Call& call, const PlaneTcp::ReqGetChristmasReward& request) {
    PlaneTcp::RespGetChristmasReward reply;
    *reply.mutable_reward() = Exchange(call, kHolidays[0], request.index(), request.count(), reply.mutable_reduce());
    return reply;
}

PlaneTcp::RespGetAnniversaryReward GetAnniversaryReward(Call& call, const PlaneTcp::ReqGetAnniversaryReward& request) {
    PlaneTcp::RespGetAnniversaryReward reply;
    *reply.mutable_reward() = Exchange(call, kHolidays[2], request.index(), request.count(), reply.mutable_reduce());
    return reply;
}

/// A request sent again after a lost reply carries the same envelope token, and gets the same answer; two
/// exchanges of the same row and count are two requests.
std::string ExchangeIdentity(const google::protobuf::Message& request) {
    const auto* field = request.GetDescriptor()->FindFieldByName("reqBase");
    const auto& envelope = static_cast<const PlaneTcp::ReqBase&>(request.GetReflection()->GetMessage(request, field));
    return envelope.token() + "/" + Handlers::ContentIdentity(request);
}

const Registration kExchangeReward(PlaneTcp::ExchangeReward, &ExchangeReward,
                                   {.once = true, .identity = &ExchangeIdentity});
const Registration kGetChristmasReward(PlaneTcp::GetChristmasReward, &GetChristmasReward,
                                       {.once = true, .identity = &ExchangeIdentity});
const Registration kGetAnniversaryReward(PlaneTcp::GetAnniversaryReward, &GetAnniversaryReward,
                                         {.once = true, .identity = &ExchangeIdentity});

/// The player's counts of the running holiday go out in its record: zeros for a run not yet exchanged in.
template <class Record>
void PutCounts(Call& call, const Holiday& holiday, const EventRun& run, google::protobuf::Message& message) {
    auto& record = static_cast<Record&>(message);
    PlaneTcp::Person person = Accounts::LoadRecord(call.db, call.account.uuid);
    const Counts& kept = KeptCounts(call, holiday, run.Id(), person);
    record.clear_exchangetimes();
    for (const uint32_t made : kept) record.add_exchangetimes(made);
}

/// Changes with every exchange of the holiday, so that the timed refresh sends its record again.
int64_t CountsVersion(Call& call, const Holiday& holiday) {
    const PlaneTcp::Person person = Accounts::LoadRecord(call.db, call.account.uuid);
    int64_t made = 0;
    for (const uint32_t count : (person.*holiday.counts)()) made += count;
    return made;
}

/// The timed refresh that sends a holiday's record tells the tokens that the player holds, which the game takes as
/// its count of them: the ledger's, not none.
template <int kHoliday>
void PutTokens(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) {
    const auto held = static_cast<int32_t>(call.ledger.Balance(Holding::eGoods, TokenOf(kHolidays[kHoliday])));
    if constexpr (kHoliday == 0) reply.set_christmasitemsnum(held);
    if constexpr (kHoliday == 1) reply.set_springfestivalitemsnum(held);
    if constexpr (kHoliday == 2) reply.set_anniversaryitemsnum(held);
}

const EventPartRegistration kChristmasPart({.kind = events::kChristmas,
                                            .personalise =
                                                [](Call& call, const EventRun& run, google::protobuf::Message& record) {
                                                    PutCounts<Christmas>(call, kHolidays[0], run, record);
                                                },
                                            .refresh = &PutTokens<0>,
                                            .version = [](Call& call) { return CountsVersion(call, kHolidays[0]); }});
const EventPartRegistration kSpringFestivalPart(
    {.kind = events::kSpringFestival,
     .personalise =
         [](Call& call, const EventRun& run, google::protobuf::Message& record) {
             PutCounts<SpringFestival>(call, kHolidays[1], run, record);
         },
     .refresh = &PutTokens<1>,
     .version = [](Call& call) { return CountsVersion(call, kHolidays[1]); }});
const EventPartRegistration kAnniversaryPart(
    {.kind = events::kAnniversary,
     .personalise = [](Call& call, const EventRun& run,
                       google::protobuf::Message& record) { PutCounts<Anniversary>(call, kHolidays[2], run, record); },
     .refresh = &PutTokens<2>,
     .version = [](Call& call) { return CountsVersion(call, kHolidays[2]); }});

const LocalGrant kHolidayExchanges(
    "ChristmasExchangeTimes, springFestivalExchangeTimes, anniversaryExchangeTimes, and their holidays' ids",
    &TakeHolidayExchanges);

}  // namespace
}  // namespace backend
