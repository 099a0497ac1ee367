#include "ops/ClaimsOnTheirWay.h"

#include <set>

#include "engine/core/runtime/System.h"

namespace {

engine::PerRun<std::set<std::string>> gOnTheirWay;

}  // namespace

bool ClaimsOnTheirWay::Begin(const std::string& key) {
    return gOnTheirWay->insert(key).second;
}

void ClaimsOnTheirWay::End(const std::string& key) {
    gOnTheirWay->erase(key);
}

void ClaimsOnTheirWay::Forget() {
    gOnTheirWay->clear();
}
