#pragma once

#include "engine/ui/pointer/PointerEvent.h"
#include "framework/Prelude.h"

/// A button that also repeats while it is held, as the upgrade buttons do: `onPress` after `pressDurationTime`
/// seconds, then every `pressInvokeIntervalTime` seconds, or only once with `responseOnceByPress`. A press that became
/// long is no click.
class ButtonExtension final : public Component, public PressHandler, public ClickHandler, public HoverHandler {
public:
    void ForceStopPress() { isDown = false; }

    float pressDurationTime = 0.5f;
    float pressInvokeIntervalTime = 0.3f;
    bool responseOnceByPress = false;
    Event<> onPress;
    Event<> onClick;

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override { isDown = false; }
    void OnPointerExit(const PointerEvent& event) override { isDown = false; }
    void OnPointerClick(const PointerEvent& event) override;
    void Update() override;

    bool isDown = false;
    bool isPress = false;
    /// Game seconds since the last long-press step.
    float pressTime = 0.f;
};
