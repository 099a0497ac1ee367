/*
 * Builds a tween sequence from a list of steps when a component is enabled, and kills it when the
 * component is disabled. The three components share the helpers for the leading wait and the
 * looping, and differ in what a step changes: a sprite's alpha, its colour or the node's scale.
 * Tint and scale note the starting value on enabling and put it back on disabling, so each
 * enabling starts from the same look.
 */
#include "services/animation/LoopingTweens.h"

#include "engine/core/data/Register.h"

namespace {

/// The sum of the steps' delays, which the sequence waits before its first step.
template <class Step>
float LeadingDelay(const std::vector<Step>& steps) {
    // Delays of zero or less are left out: 0.5, -1 and 0.25 add up to 0.75.
    float total = 0.f;
    for (const Step& step : steps) {
        if (step.delay_ > 0.f) total += step.delay_;
    }
    return total;
}

/// A sequence that begins with the steps' delays.
template <class Step>
Tween Begin(const Object* owner, const std::vector<Step>& steps) {
    const Tween sequence(owner);
    const float delay = LeadingDelay(steps);
    return delay > 0.f ? sequence.AppendInterval(delay) : sequence;
}

/// A sequence that takes no time plays once: looping it would never let a frame end.
Tween Looped(const Tween& sequence, int loops) {
    return sequence.Duration() > 0.f ? sequence.Loop(loops) : sequence;
}

}  // namespace

void SpriteFade::OnEnable() {
    mSpriteRender_ = GetNode().GetComponent<SpriteRenderer>();
    if (!mSpriteRender_) return;
    const Tween sequence = Begin(this, mFadeDatas_);
    for (const FadeData& step : mFadeDatas_)
        sequence.Append(Tween(this).Fade(mSpriteRender_, step.to_, step.duration_));
    mSeq_ = Looped(sequence, mLoopTime_);
}

void SpriteFade::OnDisable() {
    // Killed before the alpha is set, so that no running tween writes over it.
    mSeq_.Kill();
    // The sprite ends fully opaque, whatever alpha it had before the fade, since no earlier value
    // is kept.
    if (mSpriteRender_) mSpriteRender_->color.a = 1.f;
}

Color SpriteTint::CurColor() const {
    return mSpriteRender_ ? mSpriteRender_->color : kBlack;
}

void SpriteTint::CurColor(Color color) {
    if (mSpriteRender_) mSpriteRender_->color = color;
}

void SpriteTint::OnEnable() {
    mSpriteRender_ = GetNode().GetComponent<SpriteRenderer>();
    if (!mSpriteRender_) return;
    // Must be read before any tween runs, as OnDisable restores this colour.
    mOriginColor_ = mSpriteRender_->color;
    const Tween sequence = Begin(this, mColorDatas_);
    for (const ColorData& step : mColorDatas_) {
        sequence.Append(Tween(this).Tint(mSpriteRender_, step.toColor_, step.duration_));
    }
    mRunningSeq_ = Looped(sequence, mLoopTime_);
}

void SpriteTint::OnDisable() {
    mRunningSeq_.Kill();
    if (mSpriteRender_) mSpriteRender_->color = mOriginColor_;
}

void TransformScale::OnEnable() {
    mTransform_ = Handle<Node>(&GetNode());
    mOriginScale_ = mTransform_->LocalScale();
    const Tween sequence = Begin(this, mScaleDataLists_);
    bool first = true;
    for (const ScaleData& step : mScaleDataLists_) {
        // A step without an axis changes nothing and does not count as the first step, but its
        // delay is still part of the leading wait.
        if ((step.mask_ & kAll) == 0) continue;
        const bool counted = std::exchange(first, false);
        if (step.duration_ > 0.f) {
            // The axes are all inserted at time 0 of an inner sequence, so they move together and
            // count as one step of the outer one.
            const Tween axes(this);
            for (const auto [flag, axis, index] :
                 {std::tuple{kX, Axis::eX, 0}, std::tuple{kY, Axis::eY, 1}, std::tuple{kZ, Axis::eZ, 2}}) {
                if ((step.mask_ & flag) == 0) continue;
                // With an original scale of 2, a goal of 1.5 means 3; with mUseUnScale_ it means
                // 1.5.
                const float factor = mUseUnScale_ ? 1.f : mOriginScale_[index];
                axes.Insert(0.f, Tween(this).Scale(mTransform_, axis, step.scaleTo_[index] * factor, step.duration_));
            }
            sequence.Append(axes);
            continue;
        }
        // An instant step takes the scale as it is now, with the masked axes replaced.
        Vec3 scale = mTransform_->LocalScale();
        if (step.mask_ & kX) scale.x = step.scaleTo_.x;
        if (step.mask_ & kY) scale.y = step.scaleTo_.y;
        if (step.mask_ & kZ) scale.z = step.scaleTo_.z;
        // A first step that is instant is applied during enabling, outside the sequence, so it
        // neither waits for the delays nor comes again with a loop.
        if (counted) {
            mTransform_->SetLocalScale(scale);
        } else {
            // The scale was worked out while the sequence was built, so the callback sets the
            // unmasked axes to their values at that time. The handle is tested because the node
            // may be gone when the callback runs.
            sequence.AppendCallback([node = mTransform_, scale] {
                if (node) node->SetLocalScale(scale);
            });
        }
    }
    mSeq_ = Looped(sequence, mLoopTime_);
}

void TransformScale::OnDisable() {
    mSeq_.Kill();
    if (mTransform_) mTransform_->SetLocalScale(mOriginScale_);
}

REGISTER_RECORD(SpriteFade::FadeData, to_, duration_, delay_);
REGISTER_RECORD(SpriteTint::ColorData, toColor_, duration_, delay_);
REGISTER_RECORD(TransformScale::ScaleData, scaleTo_, duration_, delay_, mask_);
REGISTER_CLASS(SpriteFade, Component, mFadeDatas_, mLoopTime_);
REGISTER_CLASS(SpriteTint, Component, mColorDatas_, mLoopTime_);
REGISTER_CLASS(TransformScale, Component, mScaleDataLists_, mLoopTime_, mUseUnScale_);
