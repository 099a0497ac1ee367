#pragma once

namespace engine {

/// A function that every run of the engine calls once. Hooks of one moment run in the order of their names.
///
///     REGISTER_START_HOOK(eBeforeFirstScene, UI_Manager::OnInitializeLoad);
class StartHook {
public:
    enum Moment {
        eBeforeFirstScene,
        /// After the first scene's creation hooks, before its first frame.
        eAfterFirstScene,
    };

    StartHook(Moment moment, const char* name, void (*function)());
    static void RunAll(Moment moment);
};

}  // namespace engine

#define REGISTER_START_HOOK(moment, function) \
    static const ::engine::StartHook kStartHook_##moment(::engine::StartHook::moment, #function, &function)
