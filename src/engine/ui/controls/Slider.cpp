/*
 * Turns a press or drag into a value within a range, and that value into anchors or a fill amount.
 * OnDrag finds how far along the track the pointer is and passes that through SetFraction to
 * SetValue. SetValueSilently then rounds, clamps and shows the result, and SetValue fires the
 * event only afterwards, so listeners find the slider already up to date.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Image.h"

namespace engine {
namespace {

void AnchorBetween(Node& node, UiAxis axis, float from, float to) {
    UiRect& rect = UiRect::Of(node);
    Anchors anchors = rect.GetAnchors();
    anchors.min[axis] = from;
    anchors.max[axis] = to;
    rect.SetAnchors(anchors);
}

}  // namespace

// Compares after rounding and clamping: with whole numbers, going from 3 to 3.4 leaves 3 and fires
// nothing.
void Slider::SetValue(float value) {
    const float before = mValue_;
    SetValueSilently(value);
    if (mValue_ != before) OnValueChanged(mValue_);
}

// Clamping comes last so that rounding cannot leave the range: with whole numbers and a maximum of
// 2.5, 2.6 rounds to 3 and ends as 2.5.
void Slider::SetValueSilently(float value) {
    // Progress that is worked out as 0 / 0 shows as none.
    mValue_ = std::isnan(value) ? mMin_ : Clamp(mWholeNumbers_ ? std::round(value) : value, mMin_, mMax_);
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    mMin_ = min;
    mMax_ = max;
    // Sets the same value again to fit it to both new bounds: 8 becomes 5 in a range of 0 to 5,
    // and fires. A value that still fits fires nothing but is shown afresh, as its fraction may
    // differ.
    SetValue(mValue_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // The value jumps to the pressed point without waiting for movement.
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!Accepts(event)) return;
    // The track is the parent of whichever part moves, since anchors are fractions of the parent.
    const Handle<Node> moving = mHandle_ ? mHandle_ : mFill_;
    const UiRect& track = moving ? UiRect::Of(*moving->Parent()) : GetRect();
    const std::optional<Vec2> local = track.ScreenToLocal(event.position);
    if (!local) return;
    const UiAxis axis = SlideAxis();
    // On a track from -100 to 100, a pointer at -50 gives 0.25, or 0.75 when reversed.
    const float along = InverseLerp(track.LocalRect().Min()[axis], track.LocalRect().Max()[axis], (*local)[axis]);
    SetFraction(IsReversed() ? 1.f - along : along);
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    SetValueSilently(mValue_);
}

void Slider::SetDirection(SliderDirection direction) {
    mDirection_ = direction;
    ShowValue();
}

UiAxis Slider::SlideAxis() const {
    return mDirection_ == SliderDirection::eLeftToRight || mDirection_ == SliderDirection::eRightToLeft ? eAxisX
                                                                                                        : eAxisY;
}

bool Slider::IsReversed() const {
    return mDirection_ == SliderDirection::eRightToLeft || mDirection_ == SliderDirection::eTopToBottom;
}

void Slider::ShowValue() {
    // The value's end measured from the left or bottom: a fraction of 0.3 lies at 0.7 when
    // reversed.
    const float tip = IsReversed() ? 1.f - Fraction() : Fraction();
    if (mHandle_) AnchorBetween(*mHandle_, SlideAxis(), tip, tip);
    if (!mFill_) return;
    const Handle<Image> image = mFill_->GetComponent<Image>();
    if (image && image->Type() == ImageType::eFilled) {
        // Takes the plain fraction, as the image's own fill origin decides which side it grows
        // from.
        image->SetFillAmount(Fraction());
    } else {
        AnchorBetween(*mFill_, SlideAxis(), IsReversed() ? tip : 0.f, IsReversed() ? 1.f : tip);
    }
}

}  // namespace engine

REGISTER_ENUM(engine::SliderDirection, eLeftToRight, eRightToLeft, eBottomToTop, eTopToBottom);
REGISTER_CLASS(engine::Slider, Selectable, mValue_, mMin_, mMax_, mWholeNumbers_, mDirection_, mFill_, mHandle_);
