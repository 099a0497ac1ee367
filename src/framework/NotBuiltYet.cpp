/*
 * Logs the name of a feature only the first time it comes up in a run, but fires the event at each
 * request by the player.
 */
#include "framework/NotBuiltYet.h"

#include <set>
#include <string>

namespace {

PerRun<std::set<std::string, std::less<>>> gLogged;
PerRun<Event<std::string_view>> gOnPlayerAsked;

}  // namespace

void NotBuiltYet(std::string_view feature, AskedBy askedBy) {
    if (gLogged->emplace(feature).second) Log::Info("Not built yet: {}", feature);
    if (askedBy == AskedBy::ePlayer) OnPlayerAskedForUnbuilt()(feature);
}

Event<std::string_view>& OnPlayerAskedForUnbuilt() {
    return *gOnPlayerAsked;
}
