#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/HostLoop.h"
#include "engine/platform/Window.h"
#include "framework/Prelude.h"

/// An X server of the test's own, on a free display, which DISPLAY names for as long as it lives.
class VirtualDisplay {
public:
    static constexpr Vec2 kSize{800, 1400};

    VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// What the display shows, as another program on it reads it back.
    static Bitmap Picture();

private:
    FILE* mPipe_;
    pid_t mProcess_ = 0;
};

/// The game's window on the display that DISPLAY names, and a mouse and keyboard on that display driven by xdotool:
/// what a player does there reaches the game as the window's own events, through the same handling as the
/// program's. Points are those of the screen, as for InputFeed; each goes to the point of the desktop where the window
/// shows it.
class RealWindow {
public:
    RealWindow();
    RealWindow(const RealWindow&) = delete;
    ~RealWindow();

    engine::Window& Get() { return mWindow_; }
    /// Gives a newly launched engine the desktop's clipboard and text entry, as the program does.
    void Attach();
    /// After a frame: hands the engine what the window has heard meanwhile, and shows the frame.
    void AfterFrame();
    /// Shows the frame, and reads back what the desktop shows of it, at the screen's size.
    Bitmap Picture();

    void Press(Vec2 screenPoint);
    void Move(Vec2 screenPoint);
    void Release(Vec2 screenPoint);
    /// By an X key name, such as "Escape".
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    void Type(std::string_view text);

private:
    /// Moves the pointer there first when it is elsewhere; false when it is there already.
    bool MoveTo(Vec2 screenPoint, std::string& command);
    /// Sends a line of commands to xdotool, and hands the window's events to the engine until one of that type has
    /// come, or text events that make up `text`.
    void Send(const std::string& command, uint32_t eventType, std::string_view text = {});

    engine::Window mWindow_;
    engine::WindowEvents mEvents_{mWindow_};
    std::unique_ptr<FILE, int (*)(FILE*)> mInput_;
    std::optional<glm::ivec2> mPointer_;
    int mFrames_ = 0;
};
