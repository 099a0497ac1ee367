#pragma once

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// A store purchase of the running ball pass's paid track: it books the track for the run, once, and says whether
/// the product was that track. The pass request (112) then opens it.
bool BookBallTrack(Call& call, int payId);

/// Brings the record's ball state to the running pass and the day before login sends it.
void PutHitBallData(Call& call, PlaneTcp::Person& person);

}  // namespace backend
