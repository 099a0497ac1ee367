/*
 * Turns each allowance into a ledger counter of uses and a fixed number a day, and works out what
 * is left from the two. Nothing here resets a count: the names begin with "day.", which the
 * ledger's rollover deletes.
 */
#include "backend/ledger/Allowances.h"

#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"

namespace backend {
namespace {

struct Quota {
    /// The ledger's counter of those used today.
    const char* counter;
    int64_t perDay;
};

// As the client renews them itself on a new day.
constexpr Quota kQuotas[] = {
    {"day.endless.entered", 1},        {"day.endless.bought", 1},       {"day.used.bronzeChestAdverts", 3},
    {"day.used.goldChestAdverts", 10}, {"day.used.advertWheel", 5},     {"day.used.freeStamina", 5},
    {"day.used.gemStamina", 1},        {"day.used.equipmentDrops", 15},
};

// The enum's value is the row, so kQuotas must keep the order of Allowance: eFreeStamina is 5 and
// finds "day.used.freeStamina".
const Quota& QuotaOf(Allowance allowance) {
    return kQuotas[static_cast<int>(allowance)];
}

std::string CounterName(Allowance allowance) {
    return QuotaOf(allowance).counter;
}

}  // namespace

int64_t AllowanceQuota(Allowance allowance) {
    return QuotaOf(allowance).perDay;
}

int64_t AllowanceLeft(const Ledger& ledger, Allowance allowance) {
    return std::max<int64_t>(0, AllowanceQuota(allowance) - ledger.Counter(CounterName(allowance)));
}

// A refusal comes before the write, so it uses up nothing: with 4 of 5 used, a count of 2 is
// refused and the counter stays at 4.
void UseAllowance(Ledger& ledger, Allowance allowance, int64_t count) {
    if (count < 0) throw Refusal(ServerError::eBadRequest, "a negative count");
    if (AllowanceLeft(ledger, allowance) < count) throw Refusal(ServerError::eLimitReached);
    ledger.SetCounter(CounterName(allowance), ledger.Counter(CounterName(allowance)) + count);
}

}  // namespace backend
