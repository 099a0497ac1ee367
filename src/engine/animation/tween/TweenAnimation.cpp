/*
 * Turns the fields that a prefab sets into one tween when the component starts. The kind picks
 * what changes, then the options are applied to the same shared tween, which stays reusable so
 * that it can be restarted after its end.
 */
#include "engine/animation/tween/TweenAnimation.h"

#include "engine/core/data/Register.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

void TweenAnimation::OnStart() {
    mTween_ = MakeTween().SetEase(mEase_).Delay(mDelay_).Loop(mLoops_, mLoopKind_);
    mTween_.Relative(mRelative_).RealTime(mRealTime_).Reusable();
    // Comes last because it acts at once and needs Relative to be settled.
    if (mFrom_) mTween_.From();
}

Tween TweenAnimation::MakeTween() {
    if (mKind_ == Kind::eMove) return Tween(this).MoveLocal(GetNode(), mTo_, mSeconds_);
    if (mKind_ == Kind::eRotate) return Tween(this).RotateLocal(GetNode(), mTo_, mSeconds_);
    if (mKind_ == Kind::eScale) return Tween(this).Scale(GetNode(), mTo_, mSeconds_);
    return MakeFade();
}

Tween TweenAnimation::MakeFade() {
    // The first one found is faded alone: with both a canvas group and a graphic, only the group
    // changes.
    if (const auto group = GetComponent<CanvasGroup>()) return Tween(this).Fade(group, mTo_.x, mSeconds_);
    if (const auto graphic = GetComponent<Graphic>()) return Tween(this).Fade(graphic, mTo_.x, mSeconds_);
    return Tween(this).Fade(GetComponent<SpriteRenderer>(), mTo_.x, mSeconds_);
}

}  // namespace engine

REGISTER_ENUM(engine::TweenAnimation::Kind, eMove, eRotate, eScale, eFade);
REGISTER_CLASS(engine::TweenAnimation, engine::Component, mKind_, mTo_, mSeconds_, mDelay_, mEase_, mLoops_, mLoopKind_,
               mRelative_, mFrom_, mRealTime_);
