/*
 * Keeps the month of each pack's last purchase in a ledger counter, so nothing is reset: in a new
 * month the stored number no longer matches.
 */
#include "backend/sales/MonthlyPacks.h"

#include <chrono>
#include <string>

#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend::monthly_packs {
namespace {

/// Months since the epoch, counted from 1 so that 0 means never.
int64_t MonthOf(int64_t millis) {
    using namespace std::chrono;
    const year_month_day day{floor<days>(sys_time<milliseconds>(milliseconds(millis)))};
    // March 2024 gives 54 * 12 + 3 = 651.
    return (static_cast<int64_t>(static_cast<int>(day.year())) - 1970) * 12 +
           static_cast<int64_t>(static_cast<unsigned>(day.month()));
}

std::string CounterOf(int index) {
    // Stored purchases are found by this text, so changing it would make bought packs sellable
    // again.
    return "monthlyGift.boughtMonth." + std::to_string(index);
}

}  // namespace

std::optional<int> IndexOf(int chargeType) {
    const int index = chargeType - kFirstChargeType;
    // Charge types 96 to 98 give 0 to 2.
    if (index < 0 || index >= kPacks) return std::nullopt;
    return index;
}

bool BoughtThisMonth(const Ledger& ledger, int index) {
    return ledger.Counter(CounterOf(index)) == MonthOf(ledger.NowMillis());
}

void Book(Ledger& ledger, int index) {
    // The check comes before the write, so a refused purchase leaves the counter as it was.
    if (BoughtThisMonth(ledger, index))
        throw Refusal(ServerError::eAlreadyClaimed, "the monthly pack was bought this month");
    ledger.SetCounter(CounterOf(index), MonthOf(ledger.NowMillis()));
}

void Put(const Ledger& ledger, PlaneTcp::Person& person) {
    // Clearing first leaves exactly one entry per pack, in index order, whatever the record held.
    person.clear_monthlygiftbuytimes();
    for (int index = 0; index < kPacks; ++index) person.add_monthlygiftbuytimes(BoughtThisMonth(ledger, index) ? 1 : 0);
}

}  // namespace backend::monthly_packs
