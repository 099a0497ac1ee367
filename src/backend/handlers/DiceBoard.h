#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// The player's place on the dice board that runs for them.
void PutDiceData(Call& call, PlaneTcp::Person& person);

}  // namespace backend
