/*
 * Writes our data sets and their shared version as JSON, and compares a client's list of the same
 * shape with them. Both go through kDataSets, so a name added there is both announced and
 * compared.
 */
#include "backend/ledger/DataSetVersions.h"

#include <nlohmann/json.hpp>

namespace backend {
namespace {

constexpr int kVersion = 1;
constexpr const char* kDataSets[] = {
    "activity",
    "anniversary",
    "battlePassNew",
    "battle_pass",
    "christmas",
    "custom_gift",
    "daily_gift",
    "dice",
    "dynamic_offer",
    "epic_lotto",
    "feedbackHint",
    "forgingTwo",
    "forging_new",
    "gem_wheel",
    "hitBallBattlePass",
    "hitHomelandBattlePass",
    "homeland_PlayerData",
    "lucky_chest_thirty",
    "lucky_epicbox",
    "rebate",
    "remote_config",
    "service_shop",
    "shop_vantor_currency",
    "spring_festival",
    "total_pay",
    "trialField",
    "user_distinct",
};

}  // namespace

std::string DataSetVersionList() {
    nlohmann::json list = nlohmann::json::object();
    for (const char* name : kDataSets) list[name] = kVersion;
    return list.dump();
}

// The parser is told not to throw, so broken text gives a value that is no object and every name
// counts as changed. A missing name, or a version written as "1" or 1.0, counts as changed too;
// names that we lack are ignored.
int ChangedDataSets(std::string_view clientList) {
    const auto held = nlohmann::json::parse(clientList, nullptr, false, true);
    int changed = 0;
    for (const char* name : kDataSets) {
        const bool same = held.is_object() && held.contains(name) && held[name].is_number_integer() &&
                          held[name].get<int64_t>() == kVersion;
        changed += !same;
    }
    return changed;
}

}  // namespace backend
