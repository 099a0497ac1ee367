#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// The week's sign-in as the server keeps it, into the login record: the days signed this week, the cycle's count
/// and chests, whether the newcomer's cycle is over, and the draw of each day that has several rewards.
void PutSignIn(Call& call, PlaneTcp::Person& person);

}  // namespace backend
