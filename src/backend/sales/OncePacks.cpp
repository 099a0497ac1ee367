#include "backend/sales/OncePacks.h"

#include <string>
#include <vector>

#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"

namespace backend::once_packs {
namespace {

constexpr int kPackA = 26;
constexpr int kPackB = 28;
constexpr int kBoth = 157;
constexpr int kFirstPurchase = 25;
/// The packs of a level reached (5 to 50) and of the third and seventh login day: each of these comes once.
constexpr int kFirstLevelPack = 250;
constexpr int kLastLoginPack = 257;

std::string CounterOf(int chargeType) {
    return "oncePack.bought." + std::to_string(chargeType);
}

/// The packs whose purchase rules this one out.
std::vector<int> Overlapping(int chargeType) {
    if (chargeType == kFirstPurchase) return {kFirstPurchase};
    if (chargeType == kBoth) return {kPackA, kPackB, kBoth};
    if (chargeType == kPackA || chargeType == kPackB) return {chargeType, kBoth};
    return {chargeType};
}

}  // namespace

bool IsOncePack(int chargeType) {
    return chargeType == kPackA || chargeType == kPackB || chargeType == kBoth || chargeType == kFirstPurchase ||
           (chargeType >= kFirstLevelPack && chargeType <= kLastLoginPack);
}

bool IsBought(const Ledger& ledger, int chargeType) {
    return ledger.Counter(CounterOf(chargeType)) != 0;
}

void Book(Ledger& ledger, int chargeType) {
    for (const int other : Overlapping(chargeType)) {
        if (ledger.Counter(CounterOf(other)) != 0)
            throw Refusal(ServerError::eAlreadyClaimed, "this pack was bought before");
    }
    ledger.SetCounter(CounterOf(chargeType), 1);
}

}  // namespace backend::once_packs
