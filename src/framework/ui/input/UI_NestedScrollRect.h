#pragma once

#include "engine/ui/scroll/ScrollView.h"
#include "framework/Prelude.h"

/// Sits on a scroll view inside another, and gives each step of a drag to the one that scrolls in its direction.
class UI_NestedScrollRect final : public Component, public DragHandler {
public:
    /// The next scroll view up the tree unless another is set.
    Handle<ScrollView> anotherScrollRect;
    bool thisIsUpAndDown = true;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override;

    /// False when there is no pair of views.
    bool FindOuterView();
    void EnableViews(bool inner, bool outer);

    Handle<ScrollView> thisScrollRect;
    bool mDragging_ = false;
};
