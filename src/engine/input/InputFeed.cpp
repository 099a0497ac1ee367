/*
 * Turns calls from the window or a script into reports for InputState, which takes them in order
 * when it steps. The mouse uses the touch calls under a source number of its own. The rotation
 * rate and the device skip the queue and apply at once, even while input is disabled.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/InputState.h"

namespace engine {
namespace {

using Kind = InputState::Report::Kind;

void Queue(InputState::Report report) {
    Use<InputState>().Queue(std::move(report));
}

}  // namespace

void InputFeed::TouchDown(int64_t source, Vec2 position) {
    Queue({Kind::eDown, source, position});
}

void InputFeed::TouchMove(int64_t source, Vec2 position) {
    Queue({Kind::eMove, source, position});
}

void InputFeed::TouchUp(int64_t source, Vec2 position) {
    Queue({Kind::eUp, source, position});
}

void InputFeed::CancelTouches() {
    Queue({Kind::eCancel});
}

void InputFeed::MouseDown(Vec2 position) {
    // The reserved source is the lowest int64_t, so no finger may be reported under that number.
    TouchDown(InputState::kMouseSource, position);
}

void InputFeed::MouseMove(Vec2 position) {
    TouchMove(InputState::kMouseSource, position);
}

void InputFeed::MouseUp(Vec2 position) {
    TouchUp(InputState::kMouseSource, position);
}

void InputFeed::MouseLeave() {
    Queue({Kind::eMouseLeave});
}

void InputFeed::Wheel(Vec2 notches) {
    // The notches travel in the position field, which InputState adds to its wheel total.
    Queue({.kind = Kind::eWheel, .position = notches});
}

void InputFeed::KeyDown(Key key) {
    Queue({.kind = Kind::eKeyDown, .key = key});
}

void InputFeed::KeyUp(Key key) {
    Queue({.kind = Kind::eKeyUp, .key = key});
}

void InputFeed::Type(std::string text) {
    // Empty text is dropped because a Keystroke with no text means a key.
    if (!text.empty()) Queue({.kind = Kind::eText, .text = std::move(text)});
}

void InputFeed::SetRotationRate(Vec3 radiansPerSecond) {
    Use<InputState>().rotationRate = radiansPerSecond;
}

void InputFeed::SetDevice(std::shared_ptr<InputDevice> device) {
    Use<InputState>().device = std::move(device);
}

}  // namespace engine
