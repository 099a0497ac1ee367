/*
 * Shares a drag between the scroll view on this node and one above it. The outer view is handed
 * the drag events, while the direction of each step decides which of the two stays enabled. Both
 * are switched on again when the drag ends or is cut short.
 */
#include "framework/ui/input/UI_NestedScrollRect.h"

#include "engine/core/data/Register.h"

void UI_NestedScrollRect::OnBeginDrag(const PointerEvent& event) {
    mDragging_ = FindOuterView();
    if (mDragging_) anotherScrollRect->OnBeginDrag(event);
}

void UI_NestedScrollRect::OnDrag(const PointerEvent& event) {
    if (!FindOuterView()) return;
    anotherScrollRect->OnDrag(event);
    const bool sideways = std::abs(event.delta.x) > std::abs(event.delta.y);
    // With thisIsUpAndDown set, a step of (8,3) is sideways and goes to the outer view, while
    // (2,9) stays with the inner one. Equal lengths count as vertical.
    const bool isOurs = sideways != thisIsUpAndDown;
    EnableViews(isOurs, !isOurs);
}

void UI_NestedScrollRect::OnEndDrag(const PointerEvent& event) {
    mDragging_ = false;
    if (anotherScrollRect) anotherScrollRect->OnEndDrag(event);
    EnableViews(true, true);
}

void UI_NestedScrollRect::OnCreate() {
    thisScrollRect = GetComponent<ScrollView>();
    FindOuterView();
}

// A drag that is cut short by hiding the inner view must not leave the outer one switched off or held.
void UI_NestedScrollRect::OnDisable() {
    if (!std::exchange(mDragging_, false)) return;
    // Switching both off first takes even a view that was still enabled through the disabled
    // state.
    EnableViews(false, false);
    EnableViews(true, true);
}

bool UI_NestedScrollRect::FindOuterView() {
    const Handle<Node> parent = GetNode().Parent();
    // Starting at the parent keeps the view on this node from being taken as the outer one.
    if (!anotherScrollRect && parent) anotherScrollRect = parent->GetComponentInParent<ScrollView>();
    return thisScrollRect && anotherScrollRect;
}

void UI_NestedScrollRect::EnableViews(bool inner, bool outer) {
    if (thisScrollRect) thisScrollRect->SetEnabled(inner);
    if (anotherScrollRect) anotherScrollRect->SetEnabled(outer);
}

REGISTER_CLASS(UI_NestedScrollRect, Component, anotherScrollRect, thisIsUpAndDown);
