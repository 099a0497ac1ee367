#include "backend/sales/OncePacks.h"

#include <cstdint>
#include <string>
#include <vector>

#include "backend/core/Handlers.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend::once_packs {
namespace {

constexpr int kPackA = 26;
constexpr int kPackB = 28;
constexpr int kBoth = 157;
constexpr int kFirstPurchase = 25;
/// The packs of a level reached (5 to 50) and of the third and seventh login day: each of these comes once.
constexpr int kFirstLevelPack = 250;
constexpr int kLastLoginPack = 257;
constexpr int kFirstLoginPack = 256;
/// The level of each level pack and the login day of each login pack, in the order of their charge types.
constexpr int kPackLevels[] = {5, 10, 20, 30, 40, 50};
constexpr int kPackLoginDays[] = {3, 7};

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

void RefuseUnreached(const Ledger& ledger, const PlaneTcp::Person& record, int chargeType) {
    if (chargeType >= kFirstLevelPack && chargeType < kFirstLoginPack) {
        // The record counts rank levels from 0.
        if (int64_t{record.level()} + 1 < kPackLevels[chargeType - kFirstLevelPack])
            throw Refusal(ServerError::eNotUnlocked, "the rank has not reached the pack's level");
    } else if (chargeType >= kFirstLoginPack && chargeType <= kLastLoginPack) {
        if (ledger.Counter(counters::kLoginDays) < kPackLoginDays[chargeType - kFirstLoginPack])
            throw Refusal(ServerError::eNotUnlocked, "the player has not logged in on the pack's day");
    }
}

void Book(Ledger& ledger, int chargeType) {
    for (const int other : Overlapping(chargeType)) {
        if (ledger.Counter(CounterOf(other)) != 0)
            throw Refusal(ServerError::eAlreadyClaimed, "this pack was bought before");
    }
    ledger.SetCounter(CounterOf(chargeType), 1);
}

}  // namespace backend::once_packs
