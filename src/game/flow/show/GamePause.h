#pragma once

#include "engine/animation/tween/Tween.h"
#include "game/Facets.h"

/// A facet of GameManager: eases game time to a halt and back.
class GamePause : public ManagerFacet {
public:
    /// Takes over from a pause or resume that is still under way. `duration` is in real seconds.
    void PauseGame(bool pause, float duration, Ease ease = Ease::eUnset);
    /// Leaves the time scale where it is.
    void StopPauseGameTween();

private:
    Tween mGameTimeScaleTween_;
};
