/*
 * Advances each playing tween that is not a part, then releases the inactive ones once no callback
 * is running.
 */
#include "engine/animation/tween/TweenSystem.h"

#include "engine/core/runtime/Time.h"

namespace engine {

TweenSystem::~TweenSystem() {
    for (const auto& tween : tweens) tween->Release();
}

void TweenSystem::Step() {
    // Counted first and reached by index, as a callback may grow the vector.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        TweenState& tween = *tweens[i];
        if (tween.IsPart() || !tween.IsPlaying()) continue;
        tween.Advance((tween.realTime ? Time::RealDelta() : Time::Delta()) * timeScale);
    }
    std::erase_if(tweens, [](const auto& tween) {
        if (tween->IsPart()) return true;
        if (tween->IsActive()) return false;
        tween->Release();
        return true;
    });
}

}  // namespace engine
