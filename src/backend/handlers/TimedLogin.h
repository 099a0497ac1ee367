#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// Today's noon and night supplies and the shop's free gift as login reports them: when each was claimed today, so
/// that a device that never heard the claim's answer does not offer it again.
void PutTimedLoginClaims(Call& call, PlaneTcp::Person& person);

}  // namespace backend
