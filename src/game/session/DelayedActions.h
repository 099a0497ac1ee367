#pragma once

#include <functional>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: actions that run later, unless the manager is gone by then. An empty action does nothing.
class DelayedActions : public ManagerFacet {
public:
    RoutineHandle PushActionNextFrame(std::function<void()> action);

private:
    static Routine NextFrameAction(std::function<void()> action);
};
