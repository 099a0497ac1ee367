/*
 * Picks the active tweens that a filter accepts and passes each command on to them. The pick is
 * made once, in the constructor, so tweens made later are not in it, and some that are may have
 * ended before a command comes.
 */
#include "engine/animation/tween/Tweens.h"

#include "engine/animation/tween/TweenSystem.h"

namespace engine {

Tweens::Tweens(const std::function<bool(const TweenState&)>& matches) {
    for (const auto& tween : Use<TweenSystem>().tweens) {
        if (tween->IsActive() && !tween->IsPart() && matches(*tween)) mTweens_.push_back(Tween(tween));
    }
}

Tweens Tweens::All() {
    return Tweens([](const TweenState&) { return true; });
}

Tweens Tweens::WithId(const TweenId& id) {
    return Tweens([&](const TweenState& tween) { return tween.id == id; });
}

Tweens Tweens::OwnedBy(const Object* owner) {
    // Without an owner nothing matches, not even the tweens that have none.
    return Tweens([&](const TweenState& tween) { return owner && tween.owner == owner->Id(); });
}

Tweens Tweens::On(Handle<Node> node) {
    return Tweens([&](const TweenState& tween) { return node && tween.node == node.Id(); });
}

float Tweens::TimeScale() {
    return Use<TweenSystem>().timeScale;
}

void Tweens::SetTimeScale(float scale) {
    // A negative factor becomes 0, so tweens can stand still but not run back.
    Use<TweenSystem>().timeScale = std::max(scale, 0.f);
}

void Tweens::Pause() const {
    for (const Tween& tween : mTweens_) tween.Pause();
}

void Tweens::Resume() const {
    for (const Tween& tween : mTweens_) tween.Resume();
}

void Tweens::Complete() const {
    for (const Tween& tween : mTweens_) tween.Complete();
}

void Tweens::Kill(bool complete) const {
    for (const Tween& tween : mTweens_) tween.Kill(complete);
}

}  // namespace engine
