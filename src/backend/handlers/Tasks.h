#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// The week's tasks as login reports them: each one's progress and whether it was claimed, so that a game started
/// again goes on with the week where the server has it. The login counts for the day's and the week's tasks.
void PutWeeklyTasks(Call& call, PlaneTcp::Person& person);

}  // namespace backend
