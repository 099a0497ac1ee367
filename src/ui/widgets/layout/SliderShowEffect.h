#pragma once

#include "engine/ui/controls/Slider.h"
#include "framework/Prelude.h"

/// Sweeps a shine along the filled part of a progress bar, again and again.
class SliderShowEffect final : public Component {
private:
    friend Reflect<SliderShowEffect>;

    void OnCreate() override;
    void Update() override;

    Handle<Slider> mSlider_;
    /// Units a second, on game time.
    float mSpeed_ = 10.f;
    float mBegibPosX = 0.f;
    float mSliderLenth_ = 0.f;
    Handle<UiRect> mCurRectTran_;
};
