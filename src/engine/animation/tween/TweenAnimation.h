#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/data/TypeInfo.h"

namespace engine {

/// A tween of its own node that a prefab sets up, such as the pulse of a button or the spin of a glow.
/// It starts with the component, and waits while that is switched off.
class TweenAnimation final : public Component {
public:
    /// The first three are local. A fade takes the first number, and works on the node's canvas group, graphic or
    /// sprite.
    enum class Kind { eMove, eRotate, eScale, eFade };

    void Restart() { mTween_.Restart(); }

private:
    friend Reflect<TweenAnimation>;

    void OnStart() override;
    void OnEnable() override { mTween_.Resume(); }
    void OnDisable() override { mTween_.Pause(); }
    Tween MakeTween();
    Tween MakeFade();

    Kind mKind_ = Kind::eMove;
    Vec3 mTo_{0.f};
    float mSeconds_ = 1.f;
    float mDelay_ = 0.f;
    Ease mEase_ = Ease::eUnset;
    int mLoops_ = 1;
    LoopKind mLoopKind_ = LoopKind::eRestart;
    bool mRelative_ = false;
    bool mFrom_ = false;
    bool mRealTime_ = false;
    Tween mTween_;
};

}  // namespace engine
