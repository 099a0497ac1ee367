/*
 * Compares the pointer with the previous frame's while active, and turns the differences into
 * down, drag, up and click events. A press begins as a click and becomes a drag after a large
 * enough jump.
 */
#include "framework/ui/input/InputControl.h"

#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/Input.h"

Handle<InputControl> InputControl::Instance() {
    if (!CheckInstance()) {
        const auto found = Scenes::FindAll<InputControl>();
        _instance = found.empty() ? Node::Create("VelkInputControl")->AddComponent<InputControl>() : found.front();
    }
    return *_instance;
}

void InputControl::SetActive(bool tag) {
    isActive = tag;
    if (tag) isPress = isClick = false;
}

void InputControl::LateUpdate() {
    if (!isActive) return;
    tempPress = Input::IsPointerHeld();
    tempMousePosition = Input::PointerPosition();
    // One branch runs per frame, so the jump that ends a click sends no drag itself. Moving from
    // (0,0) to (12,0) gives 144 > 100 and ends the click; 3 more pixels in the next frame send a
    // drag of (3,0).
    if (tempPress != isPress) {
        tempPress ? Press() : Release();
    } else if (isClick && JudgeMove(oldMousePosition, tempMousePosition)) {
        isClick = false;
    } else if (tempPress && !isClick) {
        EVENT_MOUSE_DRAG(tempMousePosition - oldMousePosition);
    }
    isPress = tempPress;
    oldMousePosition = tempMousePosition;
}

void InputControl::Press() {
    isClick = true;
    EVENT_MOUSE_DOWN(tempMousePosition);
}

void InputControl::Release() {
    EVENT_MOUSE_UP(tempMousePosition);
    if (isClick) EVENT_MOUSE_CLICK(tempMousePosition);
    isClick = false;
}

REGISTER_CLASS(InputControl, Component);
