#pragma once

#include <string_view>
#include <vector>

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// A change that the device makes by itself, with no request of its own, so that only the person upload carries it.
/// The rule takes from the upload only what passes its check against the server's tables and the player's own record
/// (the day has come, the count was not used up, the goods are the table's, the price is paid), books in the ledger
/// what that costs and pays, and writes it into `record`. Whatever it does not take stays as the server has it, and
/// the next login gives that back to the device.
using LocalGrantRule = void (*)(Call& call, const PlaneTcp::Person& uploaded, PlaneTcp::Person& record);

/// Registers a rule, as a handler registers itself: `const LocalGrant kPlayTime("gameTime", &TakePlayTime);`.
class LocalGrant {
public:
    LocalGrant(std::string_view fields, LocalGrantRule rule);
};

/// Applies every registered rule to an upload, in the order of registration.
void TakeLocalGrants(Call& call, const PlaneTcp::Person& uploaded, PlaneTcp::Person& record);
/// The fields that the rules name, for the log and the tests.
std::vector<std::string_view> LocalGrantFields();

}  // namespace backend
