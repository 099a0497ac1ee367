#pragma once

#include <functional>
#include <vector>

#include "engine/animation/tween/Tween.h"

namespace engine {

/// Some of the active tweens, picked to be controlled together: `Tweens::WithId("TimeScale").Kill()`.
/// Parts of sequences are never among them.
class Tweens {
public:
    static Tweens All();
    static Tweens WithId(const TweenId& id);
    static Tweens OwnedBy(const Object* owner);
    /// Those that change the node or one of its components.
    static Tweens On(Handle<Node> node);

    /// A factor on the speed of every tween, those on real time too.
    static float TimeScale();
    static void SetTimeScale(float scale);

    void Pause() const;
    void Resume() const;
    void Complete() const;
    void Kill(bool complete = false) const;
    int Count() const { return static_cast<int>(mTweens_.size()); }

private:
    explicit Tweens(const std::function<bool(const TweenState&)>& matches);

    std::vector<Tween> mTweens_;
};

}  // namespace engine
