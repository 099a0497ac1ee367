#pragma once

#include "engine/core/scene/Event.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

enum class SliderDirection { eLeftToRight, eRightToLeft, eBottomToTop, eTopToBottom };

/// A value in a range, shown by a fill and a handle. One that is not interactable is a progress bar, and lets
/// the pointer through.
class Slider final : public Selectable, public DragHandler, public HitFilter {
public:
    Slider() { SetDisabledTint(kWhite); }

    Event<float> OnValueChanged;

    float Value() const { return mValue_; }
    /// Clamped to the range.
    void SetValue(float value);
    void SetValueSilently(float value);
    float MinValue() const { return mMin_; }
    float MaxValue() const { return mMax_; }
    void SetRange(float min, float max);
    /// From 0 to 1.
    float Fraction() const { return InverseLerp(mMin_, mMax_, mValue_); }
    void SetFraction(float fraction) { SetValue(Lerp(mMin_, mMax_, fraction)); }

    Handle<Node> Fill() const { return mFill_; }
    SliderDirection Direction() const { return mDirection_; }
    void SetDirection(SliderDirection direction);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    bool AcceptsHit(Vec2) const override { return IsInteractable(); }

private:
    friend Reflect<Slider>;

    void OnCreate() override;

    UiAxis SlideAxis() const;
    bool IsReversed() const;
    void ShowValue();

    float mValue_ = 0.f;
    float mMin_ = 0.f;
    float mMax_ = 1.f;
    bool mWholeNumbers_ = false;
    SliderDirection mDirection_ = SliderDirection::eLeftToRight;
    /// A filled image gets the fraction as its amount; anything else is stretched over that much of its parent.
    Handle<Node> mFill_;
    /// Moves along its parent.
    Handle<Node> mHandle_;
};

}  // namespace engine
