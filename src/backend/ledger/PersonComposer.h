#pragma once

class UD;

namespace PlaneTcp {
class Person;
class Syncdata;
}  // namespace PlaneTcp

namespace backend {

struct Call;

/// The player's record as the client loads it at login: the stored record, with all that the ledger holds put in.
PlaneTcp::Person ComposePerson(Call& call);
/// Keeps an uploaded record for all that the ledger does not hold: what the ledger holds, and the rank, progress and
/// pieces worn, the upload cannot change.
void KeepUploadedRecord(Call& call, const PlaneTcp::Person& uploaded);
/// The counters and flags that travel in the record's `ud`: "UD1" and Base64. Empty when there are none.
UD ReadUd(const PlaneTcp::Person& record);
void WriteUd(PlaneTcp::Person& record, const UD& ud);

/// The running events and their versions, as login's last step sends them.
PlaneTcp::Syncdata ComposeSyncdata(Call& call);

}  // namespace backend
