#pragma once

#include <span>
#include <string>

#include "engine/core/base/Math.h"

namespace engine {

enum class TouchPhase { eBegan, eMoved, eStationary, eEnded };

/// One finger in this frame. Every touch is seen as begun in one frame and as ended in a later one.
struct Touch {
    /// The lowest number that was free when the finger went down.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::eBegan;
    /// Screen pixels from the bottom-left corner.
    Vec2 position{0.f};
    /// The movement since the last frame.
    Vec2 delta{0.f};
    /// Ended by the system or the game, not by the player, so it is no tap.
    bool cancelled = false;
};

/// The keys that mean something to the game. The host maps shortcuts such as Ctrl+V to the editing keys.
enum class Key {
    eBack,
    eSpace,
    eEnter,
    eBackspace,
    eDelete,
    eLeft,
    eRight,
    eHome,
    eEnd,
    eCopy,
    eCut,
    ePaste,
    eSelectAll,
    eSecondaryButton,
};

/// A piece of typed UTF-8 text or, when that is empty, a key that went down or repeated.
struct Keystroke {
    std::string text;
    Key key = Key::eBack;
};

/// What the player is doing in this frame. The mouse with its primary button held is a touch like any other.
/// InputFeed is where it all comes from.
class Input {
public:
    /// In the order in which they began.
    static std::span<const Touch> Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    /// Throws std::out_of_range.
    static Touch GetTouch(int index);
    /// While it is off, a finger that goes down beside another is ignored. It is on at first.
    static void SetMultiTouch(bool enabled);

    /// The first finger, or else where the mouse is or the last finger was.
    static Vec2 PointerPosition();
    static bool IsPointerHeld();
    static bool WasPointerPressed();
    static bool WasPointerReleased();
    /// Whether a mouse is over the window, and so can point without touching.
    static bool IsMouseHovering();
    /// Notches turned in this frame; y is positive away from the player.
    static Vec2 Wheel();

    static bool IsHeld(Key key);
    static bool WasPressed(Key key);
    static bool WasReleased(Key key);
    /// This frame's typing, in order.
    static std::span<const Keystroke> Keystrokes();
    /// Tells the host whether a text field wants typing, for its input method or on-screen keyboard.
    static void SetTextEntry(bool active);

    static std::string Clipboard();
    static void SetClipboard(std::string text);

    static void SetGyroscopeEnabled(bool enabled);
    static bool IsGyroscopeEnabled();
    /// Radians per second about each axis; zero while the gyroscope is off or there is none.
    static Vec3 RotationRate();
    /// The strength is from 0 to 1. Does nothing on a device that cannot.
    static void Vibrate(float seconds, float strength = 1.f);

    /// The switch for all input. Turning it off cancels the touches under way, and what arrives meanwhile is dropped.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
};

}  // namespace engine
