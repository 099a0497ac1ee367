/*
 * Keeps the one selected control of a run, and shows each control's state as a tint on its target
 * graphic. Pointer events set the pressed and inside flags and then call ShowState, which picks
 * the tint. An accepted press also selects the control, after the last one has been deselected.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/System.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {
namespace {

PerRun<Handle<Selectable>> sSelected;

}  // namespace

bool Selectable::IsInteractable() const {
    return mInteractable_ && CanvasGroup::Around(&GetNode()).interactable;
}

void Selectable::SetInteractable(bool interactable) {
    mInteractable_ = interactable;
    if (!interactable && Selected() == this) ClearSelection();
    if (IsAlive()) ShowState();
}

void Selectable::SetTargetGraphic(Handle<Graphic> graphic) {
    // The old target would otherwise keep a pressed or disabled tint that nothing here takes off
    // again.
    if (mTarget_) mTarget_->SetTint(kWhite);
    mTarget_ = graphic;
    ShowState();
}

Handle<Selectable> Selectable::Selected() {
    return *sSelected;
}

void Selectable::ClearSelection() {
    // The selection is emptied before the hook runs, so a hook that clears it again finds nothing
    // and does not recurse.
    if (const Handle<Selectable> last = std::exchange(*sSelected, {}))
        Guarded("a control", [&] { last->OnDeselect(); });
}

void Selectable::Select() {
    if (Selected() == this) return;
    ClearSelection();
    *sSelected = this;
    OnSelect();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (!Accepts(event)) return;
    mPressed_ = mPointerInside_ = true;
    ShowState();
    Select();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    // Accepts is not asked here, so a control that stopped accepting in the middle of a press
    // still lets go of it.
    if (!event.IsPrimary()) return;
    mPressed_ = false;
    ShowState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    mPointerInside_ = true;
    ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    mPointerInside_ = false;
    ShowState();
}

void Selectable::OnCreate() {
    Widget::OnCreate();
    if (!mTarget_) mTarget_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ShowState();
}

void Selectable::OnDisable() {
    mPressed_ = mPointerInside_ = false;
    ShowState();
    if (Selected() == this) ClearSelection();
}

void Selectable::ShowState() {
    if (!mTarget_) return;
    // A control that is itself switched off does not get the disabled tint. It goes to the other
    // branch, where the flags that OnDisable has cleared give white.
    if (IsEnabled() && !IsInteractable()) {
        mTarget_->SetTint(mDisabledTint_);
    } else {
        // Leaving keeps the press, so dragging out shows white and dragging back in shows the
        // pressed tint again.
        mTarget_->SetTint(mPressed_ && mPointerInside_ ? mPressedTint_ : kWhite);
    }
}

}  // namespace engine

REGISTER_CLASS(engine::Selectable, Widget, mInteractable_, mTarget_, mPressedTint_, mDisabledTint_);
