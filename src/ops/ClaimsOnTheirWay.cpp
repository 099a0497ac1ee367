#include "ops/ClaimsOnTheirWay.h"

#include <map>

#include "engine/core/runtime/System.h"
#include "net/RequestOrder.h"
#include "net/RequestResets.h"

namespace {

struct Claim {
    /// How many times the requests had been dropped when it was sent.
    uint64_t resets = 0;
    /// Its request's number in the queue.
    uint64_t request = 0;
};

engine::PerRun<std::map<std::string, Claim>> gOnTheirWay;

}  // namespace

bool ClaimsOnTheirWay::Begin(const std::string& key) {
    return Begin(key, nullptr);
}

bool ClaimsOnTheirWay::Begin(const std::string& key, uint64_t* request) {
    const Claim claim{.resets = request_resets::Count(), .request = request_order::Queued() + 1};
    const auto [held, begun] = gOnTheirWay->try_emplace(key, claim);
    // A claim sent before the requests were last dropped is answered by nothing, and holds nothing any more.
    if (!begun && held->second.resets == claim.resets) return false;
    held->second = claim;
    if (request) *request = claim.request;
    return true;
}

void ClaimsOnTheirWay::End(const std::string& key) {
    gOnTheirWay->erase(key);
}

void ClaimsOnTheirWay::End(const std::string& key, uint64_t request) {
    // The answer of a claim let go with its link ends nothing that was asked again since.
    const auto claim = gOnTheirWay->find(key);
    if (claim != gOnTheirWay->end() && claim->second.request == request) gOnTheirWay->erase(claim);
}

bool ClaimsOnTheirWay::OnItsWay(const std::string& key) {
    const auto claim = gOnTheirWay->find(key);
    return claim != gOnTheirWay->end() && claim->second.resets == request_resets::Count();
}

bool ClaimsOnTheirWay::AnyOnItsWay(std::string_view keyStart) {
    const uint64_t resets = request_resets::Count();
    for (auto claim = gOnTheirWay->lower_bound(std::string(keyStart));
         claim != gOnTheirWay->end() && claim->first.starts_with(keyStart); ++claim)
        if (claim->second.resets == resets) return true;
    return false;
}

void ClaimsOnTheirWay::Forget() {
    // What is still queued goes on the next link, and its answer comes there.
    std::erase_if(*gOnTheirWay, [](const auto& claim) { return request_order::HasLeft(claim.second.request); });
}
