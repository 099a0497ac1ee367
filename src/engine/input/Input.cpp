/*
 * Answers the game's questions about input from the InputState of the running engine, and passes
 * clipboard, text entry and vibration on to its device. The pointer is not stored as such: its
 * press, hold and release are derived from the first touch in the list.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"

namespace engine {
namespace {

InputState& State() {
    return Use<InputState>();
}

// The front touch is the oldest one still listed, so a second finger causes no pointer press while
// the first is down.
bool IsFirstTouch(TouchPhase phase) {
    return !State().touches.empty() && State().touches.front().phase == phase;
}

}  // namespace

std::span<const Touch> Input::Touches() {
    return State().touches;
}

Touch Input::GetTouch(int index) {
    return State().touches.at(index);
}

void Input::SetMultiTouch(bool enabled) {
    State().multiTouch = enabled;
}

Vec2 Input::PointerPosition() {
    return State().pointerPosition;
}

// False already in the frame of the release. If a second finger stays down, this turns true again
// in the next frame without a new press, as that finger is then the front touch.
bool Input::IsPointerHeld() {
    return !State().touches.empty() && !WasPointerReleased();
}

bool Input::WasPointerPressed() {
    return IsFirstTouch(TouchPhase::eBegan);
}

bool Input::WasPointerReleased() {
    return IsFirstTouch(TouchPhase::eEnded);
}

bool Input::IsMouseHovering() {
    return State().mouseHovering;
}

Vec2 Input::Wheel() {
    return State().wheel;
}

bool Input::IsHeld(Key key) {
    return State().held[static_cast<size_t>(key)];
}

bool Input::WasPressed(Key key) {
    return State().pressed[static_cast<size_t>(key)];
}

bool Input::WasReleased(Key key) {
    return State().released[static_cast<size_t>(key)];
}

std::span<const Keystroke> Input::Keystrokes() {
    return State().keystrokes;
}

void Input::SetTextEntry(bool active) {
    State().device->SetTextEntry(active);
}

std::string Input::Clipboard() {
    return State().device->Clipboard();
}

void Input::SetClipboard(std::string text) {
    State().device->SetClipboard(std::move(text));
}

void Input::SetGyroscopeEnabled(bool enabled) {
    State().gyroscopeEnabled = enabled;
}

bool Input::IsGyroscopeEnabled() {
    return State().gyroscopeEnabled;
}

Vec3 Input::RotationRate() {
    // The stored rate may still be set while the gyroscope is off, so the switch is checked on
    // reading.
    return IsGyroscopeEnabled() ? State().rotationRate : Vec3(0.f);
}

void Input::Vibrate(float seconds, float strength) {
    State().device->Vibrate(seconds, Clamp01(strength));
}

void Input::SetEnabled(bool enabled) {
    State().SetEnabled(enabled);
}

bool Input::IsEnabled() {
    return State().IsEnabled();
}

}  // namespace engine
