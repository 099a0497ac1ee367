/*
 * Moves its own rect to the right each frame by speed times game time, and puts it back at its
 * starting x once it has run past the filled part of the slider. The bar's length and the starting
 * x are read once, on creation, so a later resize is not followed.
 */
#include "ui/widgets/layout/SliderShowEffect.h"

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"

namespace {
/// The shine runs this far past the end of the fill before it starts again.
constexpr float kOvershoot = 100.f;
}  // namespace

void SliderShowEffect::OnCreate() {
    if (!mSlider_) mSlider_ = GetComponent<Slider>();
    if (mSlider_) {
        if (const auto bar = mSlider_->GetComponent<UiRect>()) mSliderLenth_ = bar->Size().x;
    }
    mCurRectTran_ = GetComponent<UiRect>();
    if (mCurRectTran_) mBegibPosX = mCurRectTran_->AnchoredPosition().x;
}

void SliderShowEffect::Update() {
    if (!mSlider_ || !mCurRectTran_) return;
    const Vec2 position = mCurRectTran_->AnchoredPosition() + Vec2(Time::Delta() * mSpeed_, 0.f);
    // With a bar 400 long at value 0.5, the rect starts again once x reaches 300.
    if (position.x >= mSlider_->Value() * mSliderLenth_ + kOvershoot) {
        mCurRectTran_->SetAnchoredPosition({mBegibPosX, 0.f});
    } else {
        mCurRectTran_->SetAnchoredPosition(position);
    }
}

REGISTER_CLASS(SliderShowEffect, Component, mSlider_, mSpeed_);
