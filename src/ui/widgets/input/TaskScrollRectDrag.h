#pragma once

#include "engine/ui/pointer/PointerEvent.h"
#include "framework/Prelude.h"

/// On a task window's list: dragging it hides the reward tip that a tap opened.
class TaskScrollRectDrag final : public Component, public DragHandler {
private:
    void OnBeginDrag(const PointerEvent& event) override;
};
