#pragma once

#include <cstdint>

class UD;

namespace PlaneTcp {
class Person;
class Syncdata;
}  // namespace PlaneTcp

namespace backend {

struct Call;

/// A player counts as new for the first week from registering: the game shows the new player's variants then, and the
/// timed events of everyone after it.
inline constexpr int64_t kNewPlayerMillis = 7 * int64_t{86'400'000};
bool IsNewPlayer(const Call& call);

/// The player's record as the client loads it at login: the stored record, with all that the ledger holds put in.
PlaneTcp::Person ComposePerson(Call& call);
/// Keeps of a new account's first upload only what the device owns and grants nothing: name, sign, sex, age, an
/// avatar that the player may show, the lessons seen, the play time. Everything else stays as the server set it up.
void KeepUploadedRecord(Call& call, const PlaneTcp::Person& uploaded);
/// The counters and flags that travel in the record's `ud`: "UD1" and Base64. Empty when there are none.
UD ReadUd(const PlaneTcp::Person& record);
void WriteUd(PlaneTcp::Person& record, const UD& ud);

/// The running events and their versions, as login's last step sends them.
PlaneTcp::Syncdata ComposeSyncdata(Call& call);

}  // namespace backend
