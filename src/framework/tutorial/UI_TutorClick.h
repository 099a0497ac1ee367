#pragma once

#include "engine/ui/pointer/PointerEvent.h"
#include "framework/Prelude.h"

/// Reports the first tap on its node, and no later one. A press that slides is no tap.
class UI_TutorClick final : public Component, public PressHandler, public ClickHandler {
public:
    void OnPointerDown(const PointerEvent& event) override { PointDownPos_ = event.position; }
    void OnPointerClick(const PointerEvent& event) override;

    /// Removes a detector at once, so that a step that begins in the same frame does not take over a spent one.
    static void Remove(Handle<UI_TutorClick> detector);

    Event<> OnClick;

private:
    Vec2 PointDownPos_{0.f};
    bool mEventUsed = false;
};
