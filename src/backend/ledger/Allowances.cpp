#include "backend/ledger/Allowances.h"

#include <fmt/format.h>

#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"

namespace backend {
namespace {

struct Quota {
    const char* name;
    int64_t perDay;
};

// As the client renews them itself on a new day.
constexpr Quota kQuotas[] = {
    {"endlessFree", 1}, {"endlessBought", 1}, {"bronzeChestAdverts", 3}, {"goldChestAdverts", 10},
    {"advertWheel", 5}, {"freeStamina", 5},   {"gemStamina", 1},         {"equipmentDrops", 15},
};

const Quota& QuotaOf(Allowance allowance) {
    return kQuotas[static_cast<int>(allowance)];
}

std::string CounterName(Allowance allowance) {
    return fmt::format("day.used.{}", QuotaOf(allowance).name);
}

}  // namespace

int64_t AllowanceQuota(Allowance allowance) {
    return QuotaOf(allowance).perDay;
}

int64_t AllowanceLeft(const Ledger& ledger, Allowance allowance) {
    return std::max<int64_t>(0, AllowanceQuota(allowance) - ledger.Counter(CounterName(allowance)));
}

void UseAllowance(Ledger& ledger, Allowance allowance, int64_t count) {
    if (count < 0) throw Refusal(ServerError::eBadRequest, "a negative count");
    if (AllowanceLeft(ledger, allowance) < count) throw Refusal(ServerError::eLimitReached);
    ledger.SetCounter(CounterName(allowance), ledger.Counter(CounterName(allowance)) + count);
}

}  // namespace backend
