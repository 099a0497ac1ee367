#include "ops/ClaimsOnTheirWay.h"

#include <map>

#include "engine/core/runtime/System.h"
#include "net/RequestResets.h"

namespace {

/// Each claim on its way, with how many times the requests had been dropped when it was sent.
engine::PerRun<std::map<std::string, uint64_t>> gOnTheirWay;

}  // namespace

bool ClaimsOnTheirWay::Begin(const std::string& key) {
    const uint64_t resets = request_resets::Count();
    const auto [claim, begun] = gOnTheirWay->try_emplace(key, resets);
    // A claim sent before the requests were last dropped is answered by nothing, and holds nothing any more.
    if (begun || claim->second == resets) return begun;
    claim->second = resets;
    return true;
}

void ClaimsOnTheirWay::End(const std::string& key) {
    gOnTheirWay->erase(key);
}

bool ClaimsOnTheirWay::OnItsWay(const std::string& key) {
    const auto claim = gOnTheirWay->find(key);
    return claim != gOnTheirWay->end() && claim->second == request_resets::Count();
}

bool ClaimsOnTheirWay::AnyOnItsWay(std::string_view keyStart) {
    const uint64_t resets = request_resets::Count();
    for (auto claim = gOnTheirWay->lower_bound(std::string(keyStart));
         claim != gOnTheirWay->end() && claim->first.starts_with(keyStart); ++claim)
        if (claim->second == resets) return true;
    return false;
}

void ClaimsOnTheirWay::Forget() {
    gOnTheirWay->clear();
}
