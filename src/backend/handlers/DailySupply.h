#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// The daily supply as login reports it: today's second item and when the supply is free again.
void PutDailySupply(Call& call, PlaneTcp::Person& person);

}  // namespace backend
