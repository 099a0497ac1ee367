/*
 * Keeps the noted asks in call order, in a per-run variable, each joined as "Ask.Function".
 */
#include "support/game/answers/Asked.h"

#include "engine/core/runtime/System.h"

namespace {

engine::PerRun<std::vector<std::string>> sAsked;

}  // namespace

const std::vector<std::string>& AskedAbove() {
    return *sAsked;
}

void NoteAsked(std::string_view ask, std::string_view function) {
    sAsked->push_back(std::string(ask) + "." + std::string(function));
}
