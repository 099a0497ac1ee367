// What a holiday's tokens buy. The device makes the exchange by itself, taking the tokens and adding the goods, and
// only the person upload tells the server, by each exchange's count of the holiday. The server takes a count that
// grew only as far as the row allows and the tokens in the ledger pay, and books the same exchange: tokens out, the
// row's goods in. The rest is refused, and the next login gives the device the server's counts and goods again.

#include <algorithm>
#include <functional>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/LocalGrants.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/HolidayExchange.h"
#include "tables/Item.h"

namespace backend {
namespace {

using Counts = google::protobuf::RepeatedField<uint32_t>;

/// A holiday: its row of the exchange table, its token, and where the record keeps its counts and its start.
struct Holiday {
    int row;
    int tokenRow;
    const Counts& (PlaneTcp::Person::*counts)() const;
    Counts* (PlaneTcp::Person::*mutableCounts)();
    uint64_t (PlaneTcp::Person::*id)() const;
    void (PlaneTcp::Person::*setId)(uint64_t);
};

constexpr Holiday kHolidays[] = {
    {0, 50, &PlaneTcp::Person::christmasexchangetimes, &PlaneTcp::Person::mutable_christmasexchangetimes,
     &PlaneTcp::Person::christmasid, &PlaneTcp::Person::set_christmasid},
    {1, 61, &PlaneTcp::Person::springfestivalexchangetimes, &PlaneTcp::Person::mutable_springfestivalexchangetimes,
     &PlaneTcp::Person::springfestivalid, &PlaneTcp::Person::set_springfestivalid},
    {2, 71, &PlaneTcp::Person::anniversaryexchangetimes, &PlaneTcp::Person::mutable_anniversaryexchangetimes,
     &PlaneTcp::Person::anniversaryid, &PlaneTcp::Person::set_anniversaryid},
};

// A link of the exchange table: the goods' count, the price in tokens and how often it may be made.
constexpr int kCount = 0;
constexpr int kPrice = 1;
constexpr int kLimit = 2;
constexpr int kValues = 3;

int64_t CountAt(const Counts& counts, int index) {
    return index < counts.size() ? counts.Get(index) : 0;
}

void TakeExchanges(Call& call, const Holiday& holiday, const PlaneTcp::Person& uploaded, PlaneTcp::Person& record) {
    if (holiday.row >= call.tables.RowCount(tables::HolidayExchange::kTable)) return;
    // A holiday is named by its start: a later one starts its counts afresh, and an earlier one is over.
    const uint64_t id = (uploaded.*holiday.id)();
    if (id < (record.*holiday.id)()) return;
    if (id > (record.*holiday.id)()) {
        (record.*holiday.setId)(id);
        (record.*holiday.mutableCounts)()->Clear();
    }
    const std::vector<DataLinkList>& links = call.tables.Links(tables::HolidayExchange::kTable, holiday.row);
    Counts& kept = *(record.*holiday.mutableCounts)();
    while (kept.size() < static_cast<int>(links.size())) kept.Add(0);
    const int64_t token = int64_t{tables::Item::kNumber} * 10000 + holiday.tokenRow;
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
        DataLinkList bought = link;
        bought.values = {static_cast<int>(made * link.Value(kCount))};
        GrantLinks(call.ledger, call.tables, {bought},
                   static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.account.uuid) ^
                       static_cast<uint64_t>(index),
                   static_cast<int>(record.stage().chapter()), paid);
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

const LocalGrant kHolidayExchanges(
    "ChristmasExchangeTimes, springFestivalExchangeTimes, anniversaryExchangeTimes, and their holidays' ids",
    &TakeHolidayExchanges);

}  // namespace
}  // namespace backend
