#pragma once

#include <cstdint>

namespace backend {

class Ledger;

/// What a player may do a number of times a day, counted in the ledger and renewed by each new server day.
enum class Allowance {
    eEndlessFree,
    eEndlessBought,
    eBronzeChestAdverts,
    eGoldChestAdverts,
    eAdvertWheel,
    eFreeStamina,
    eGemStamina,
    eEquipmentDrops,
};

/// How many a day.
int64_t AllowanceQuota(Allowance allowance);
int64_t AllowanceLeft(const Ledger& ledger, Allowance allowance);
/// Takes some, or refuses with eLimitReached when fewer are left.
void UseAllowance(Ledger& ledger, Allowance allowance, int64_t count = 1);

}  // namespace backend
