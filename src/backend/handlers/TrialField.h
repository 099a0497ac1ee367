#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// Brings the record's proving-ground state to the running season before login sends it.
void PutTrialFieldData(Call& call, PlaneTcp::Person& person);

/// Whether the player may be flying a proving-ground level: its season runs and the player has reached its first
/// level. A level opens nothing here, since its score's report pays for it.
bool MayFlyProvingGround(Call& call);

}  // namespace backend
