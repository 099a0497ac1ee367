/*
 * Tells taps from slides by the distance between press and click.
 */
#include "framework/tutorial/UI_TutorClick.h"

#include "engine/core/data/Register.h"

namespace {

constexpr float kSlidePixels = 10.f;

}  // namespace

void UI_TutorClick::OnPointerClick(const PointerEvent& event) {
    // Squares are compared to spare a root. Exactly 10 pixels is already a slide: (6, 8) gives 36
    // + 64 = 100.
    if (mEventUsed || SquaredLength(event.position - PointDownPos_) >= kSlidePixels * kSlidePixels) return;
    mEventUsed = true;
    OnClick();
}

void UI_TutorClick::Remove(Handle<UI_TutorClick> detector) {
    if (detector) detector->DestroyComponentNow();
}

REGISTER_CLASS(UI_TutorClick, Component);
