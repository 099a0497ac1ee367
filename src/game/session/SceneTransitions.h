#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the ways from one scene to the next.
class SceneTransitions : public ManagerFacet {
public:
    static constexpr const char* kBattleScene = "Scene_Game";

    /// Into the battle that has been chosen, for the game state `eReadyPlay`.
    void DoReadyPlayLogic();
    /// Destroys the pools' idle objects, at most once a minute.
    Routine DoPoolManagerClearUnused();

private:
    Routine DoReadyPlayLogicCoroutine();
    static Routine DropLastScene();

    /// In real seconds since the start.
    double mLastPoolManagerClearUnusedTime = Time::RealNow();
};
