#pragma once

namespace PlaneTcp {
class Person;
class Syncdata;
}  // namespace PlaneTcp

namespace backend {

struct Call;

/// The player's record as the client loads it at login: the stored record, with all that the ledger holds put in.
PlaneTcp::Person ComposePerson(Call& call);
/// Keeps an uploaded record for all that the ledger does not hold: what the ledger holds, the upload cannot change.
void KeepUploadedRecord(Call& call, const PlaneTcp::Person& uploaded);
/// The running events and their versions, as login's last step sends them.
PlaneTcp::Syncdata ComposeSyncdata(Call& call);

}  // namespace backend
