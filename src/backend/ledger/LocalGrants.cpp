/*
 * Gathers the rules that LocalGrant constructors register into one list, then runs an upload
 * through them in that order.
 */
#include "backend/ledger/LocalGrants.h"

#include <utility>

namespace backend {
namespace {

// Built on first use, so a static LocalGrant in another source file can register whatever order
// the files are initialised in.
std::vector<std::pair<std::string_view, LocalGrantRule>>& Rules() {
    static std::vector<std::pair<std::string_view, LocalGrantRule>> rules;
    return rules;
}

}  // namespace

LocalGrant::LocalGrant(std::string_view fields, LocalGrantRule rule) {
    Rules().emplace_back(fields, rule);
}

void TakeLocalGrants(Call& call, const PlaneTcp::Person& uploaded, PlaneTcp::Person& record) {
    for (const auto& [fields, rule] : Rules()) rule(call, uploaded, record);
}

std::vector<std::string_view> LocalGrantFields() {
    std::vector<std::string_view> fields;
    for (const auto& [named, rule] : Rules()) fields.push_back(named);
    return fields;
}

}  // namespace backend
