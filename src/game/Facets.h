#pragma once

#include "framework/Prelude.h"

// GameManager and GameRunningData are composed of topic facets. `Manager<TableLoading>()` and `Running<Storage>()`
// reach one with nothing but its own header. docs/architecture.md tells how to add one.

/// The base of a facet of GameManager that runs routines or needs the manager's node.
class ManagerFacet {
protected:
    ~ManagerFacet() = default;

    /// The manager as a component: `Host().StartRoutine(NextWave(), "NextWave")`.
    virtual Component& Host() = 0;
};

/// The part of GameRunningData through which its facets are found.
class RunningDataRoot {
public:
    virtual ~RunningDataRoot() = default;
};

namespace facets {

Component& CurrentManager();
RunningDataRoot& CurrentRunningData();

template <class Facet, class Root>
Facet& Of(Root& root) {
    // Every root is of the same final class, so its address alone decides the answer, in this run or any other.
    static Root* sRoot = nullptr;
    static Facet* sFacet = nullptr;
    if (&root != sRoot) [[unlikely]] {
        sFacet = &dynamic_cast<Facet&>(root);
        sRoot = &root;
    }
    return *sFacet;
}

}  // namespace facets

/// False from the manager's destruction until a new one is loaded. Code that runs at shutdown asks this first.
bool HasManager();
/// Whether a manager is made and not destroyed, asked without making one.
bool ManagerExists();

/// A facet of the game manager, which is made on first use; throws DeadHandleError when there is none to be had.
/// For use on the spot, and on the main thread only: never store it.
template <class Facet>
Facet& Manager() {
    return facets::Of<Facet>(facets::CurrentManager());
}

/// The same for a facet of the player's model, the manager's `mRunningData_`.
template <class Facet>
Facet& Running() {
    return facets::Of<Facet>(facets::CurrentRunningData());
}
