#pragma once

#include "engine/ui/pointer/PointerEvent.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/Prelude.h"

/// Hands the drags that a child catches on to the scroll view round it, so that a list of buttons still scrolls.
class DragEventSyn final : public Component, public DragHandler {
public:
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    friend Reflect<DragEventSyn>;

    void OnStart() override;

    Handle<ScrollView> parentScrollRect;
};
