#pragma once

#include <string>

class UD;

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
/// The record's UD, which holds the claims and counts that the client keeps in its archive; empty when it has none.
UD StoredUd(const PlaneTcp::Person& record);
/// The text that the record's `ud` holds.
std::string WriteUd(const UD& ud);
/// The running events and their versions, as login's last step sends them.
PlaneTcp::Syncdata ComposeSyncdata(Call& call);

}  // namespace backend
