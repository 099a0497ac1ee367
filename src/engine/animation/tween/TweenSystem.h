#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tween/TweenState.h"
#include "engine/core/base/RandomSource.h"
#include "engine/core/runtime/System.h"

namespace engine {

/// Steps the tweens in the order of their making. One that is made by another's callback begins in the next frame.
class TweenSystem final : public System {
public:
    TweenSystem() : System(Phase::eTweens) {}
    ~TweenSystem() override;

    void Step() override;

    std::vector<std::shared_ptr<TweenState>> tweens;
    float timeScale = 1.f;
    /// Shakes have their own stream, so that adding one does not change a battle.
    RandomSource random;
};

}  // namespace engine
