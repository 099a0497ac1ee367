#pragma once

#include <memory>
#include <string>

#include "engine/input/Input.h"

namespace engine {

/// What input asks of the machine. By itself it is a machine with a private clipboard and nothing else.
class InputDevice {
public:
    virtual ~InputDevice() = default;

    virtual std::string Clipboard() { return mClipboard_; }
    virtual void SetClipboard(std::string text) { mClipboard_ = std::move(text); }
    virtual void SetTextEntry(bool active) {}
    virtual void Vibrate(float seconds, float strength) {}

private:
    std::string mClipboard_;
};

/// Where the window, or a script in its place, reports what the player does. The game sees it from the next frame on;
/// a press and its release are spread over two frames if need be. Positions are screen pixels from the bottom left.
class InputFeed {
public:
    /// `source` is any number that tells this finger from the others that are down.
    static void TouchDown(int64_t source, Vec2 position);
    static void TouchMove(int64_t source, Vec2 position);
    static void TouchUp(int64_t source, Vec2 position);
    /// For when the window can no longer tell what the fingers do.
    static void CancelTouches();

    /// The primary button. The other one is Key::eSecondaryButton.
    static void MouseDown(Vec2 position);
    static void MouseMove(Vec2 position);
    static void MouseUp(Vec2 position);
    static void MouseLeave();
    static void Wheel(Vec2 notches);

    /// Again for each repeat while the key is held.
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void Type(std::string text);

    static void SetRotationRate(Vec3 radiansPerSecond);
    /// For this run of the engine.
    static void SetDevice(std::shared_ptr<InputDevice> device);
};

}  // namespace engine
