#pragma once

#include <cstdint>

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;
class Ledger;

/// A video ticket was spent to double the next claim of the idle-time reward.
void AllowDoubledByTicket(Ledger& ledger);
/// The time of the player's last claim of the idle-time reward, into the record that login sends.
void PutOfflineClaim(const Ledger& ledger, PlaneTcp::Person& record);

}  // namespace backend
