#pragma once

class DataSets;

namespace PlaneTcp {
class Person;
}

namespace backend {

class Ledger;

/// The four growth funds: bought once each, then paying gems at each step that the player's rank reaches. Funds 1 and
/// 3 are the first of their table and exclude each other; funds 2 and 4 follow, one of them, once fund 1 or fund 3
/// is bought and fully claimed.
namespace growth_funds {

inline constexpr int kFund1 = 80;
inline constexpr int kFund2 = 99;
inline constexpr int kFund3 = 264;
inline constexpr int kFund4 = 265;

bool IsFund(int chargeType);
bool IsBought(const Ledger& ledger, int chargeType);
/// Books the purchase, or refuses it: eAlreadyClaimed for a fund that this one excludes, eNotUnlocked for a second
/// fund before a first one is fully claimed.
void Book(Ledger& ledger, const DataSets& tables, int chargeType);
/// The bought flags and the claimed steps that the client reads at login.
void Put(const Ledger& ledger, const DataSets& tables, PlaneTcp::Person& person);

}  // namespace growth_funds
}  // namespace backend
