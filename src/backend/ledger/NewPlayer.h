#pragma once

class DataSets;

namespace PlaneTcp {
class Person;
}

namespace backend {

class Ledger;
struct StaminaRules;

/// The cap and the pace of stamina, from the client's tables.
StaminaRules StaminaRulesOf(const DataSets& tables);
/// The same for a player: the discount card raises the cap to 30, and the honour card halves the time of a point.
StaminaRules StaminaRulesOf(const DataSets& tables, const Ledger& ledger);
/// Whether a month card, bought at that time or owned for ever, is in force at `nowMillis`.
bool IsCardActive(int64_t boughtMillis, int64_t foreverMillis, int64_t nowMillis);

/// What a player has on the first day, as the client sets a new game up: 700 gold, no gems, 20 stamina, the first
/// plane and pilot, and the starter weapon worn. Rank 0.
void SetUpNewPlayer(Ledger& ledger, PlaneTcp::Person& record, const DataSets& tables);

}  // namespace backend
