/*
 * Collects functions in one name-sorted list per moment, filled by the constructors of static
 * objects and gone through by RunAll.
 */
#include "engine/core/runtime/StartHook.h"

#include <map>
#include <string_view>

#include "engine/core/base/Log.h"

namespace engine {
namespace {

std::multimap<std::string_view, void (*)()>& HooksOf(StartHook::Moment moment) {
    // Made on first use, because the order in which static constructors of different files run is
    // not fixed.
    static std::multimap<std::string_view, void (*)()> hooks[2];
    return hooks[moment];
}

}  // namespace

StartHook::StartHook(Moment moment, const char* name, void (*function)()) {
    HooksOf(moment).emplace(name, function);
}

void StartHook::RunAll(Moment moment) {
    for (const auto& [name, function] : HooksOf(moment)) Guarded(name, function);
}

}  // namespace engine
