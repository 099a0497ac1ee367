#pragma once

#include <cstdint>
#include <optional>

namespace PlaneTcp {
class Person;
}

namespace backend {

class Ledger;

/// The three monthly packs: each is sold once in a calendar month (UTC), and the counts start again each month.
namespace monthly_packs {

inline constexpr int kFirstChargeType = 96;
inline constexpr int kPacks = 3;

/// The pack's index, for its charge type.
std::optional<int> IndexOf(int chargeType);
bool BoughtThisMonth(const Ledger& ledger, int index);
/// Books the purchase, or refuses it with eAlreadyClaimed when the pack was bought this month.
void Book(Ledger& ledger, int index);
/// The buy counts that the client reads: 1 for a pack bought this month.
void Put(const Ledger& ledger, PlaneTcp::Person& person);

}  // namespace monthly_packs
}  // namespace backend
