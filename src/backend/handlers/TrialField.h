#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// Brings the record's proving-ground state to the running season before login sends it.
void PutTrialFieldData(Call& call, PlaneTcp::Person& person);

}  // namespace backend
