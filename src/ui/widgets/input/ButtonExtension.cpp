/*
 * Tells a click from a hold by timing the press each frame. isPress outlives the release, so the
 * click that follows a hold can be recognised and dropped.
 */
#include "ui/widgets/input/ButtonExtension.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"

void ButtonExtension::OnPointerDown(const PointerEvent&) {
    if (!IsEnabled()) return;
    isDown = true;
    isPress = false;
    pressTime = 0.f;
}

void ButtonExtension::Update() {
    if (!isDown || (responseOnceByPress && isPress)) return;
    pressTime += Time::Delta();
    // The first step waits pressDurationTime, later ones the interval. The timer restarts from
    // zero after each.
    const float wait = isPress ? pressInvokeIntervalTime : pressDurationTime;
    if (pressTime <= wait) return;
    isPress = true;
    pressTime = 0.f;
    onPress();
}

void ButtonExtension::OnPointerClick(const PointerEvent&) {
    if (IsEnabled() && !isPress) {
        onClick();
    } else {
        // Swallows the click that ends a hold and clears the mark.
        isPress = false;
    }
}

REGISTER_CLASS(ButtonExtension, Component, pressDurationTime, pressInvokeIntervalTime, responseOnceByPress);
