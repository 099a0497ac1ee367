/*
 * Relays the beginning, the steps and the end of a drag to three public events. Each handler calls
 * its listeners at once with the same event object, and no state is kept between them.
 */
#pragma once

#include "engine/ui/pointer/PointerEvent.h"
#include "framework/Prelude.h"

/// Passes the drags of its node on to listeners.
class UI_EventDrugExtend final : public Component, public DragHandler {
public:
    using DragDelegate = Event<const PointerEvent&>;

    DragDelegate OnDragEnter;
    DragDelegate OnDragEnd;
    DragDelegate OnDragging;

    void OnBeginDrag(const PointerEvent& event) override { OnDragEnter(event); }
    void OnDrag(const PointerEvent& event) override { OnDragging(event); }
    void OnEndDrag(const PointerEvent& event) override { OnDragEnd(event); }
};
