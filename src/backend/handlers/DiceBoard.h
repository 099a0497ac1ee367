#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// The player's place on the dice board that runs for them, with today's free dice given first.
void PutDiceData(Call& call, PlaneTcp::Person& person);

}  // namespace backend
