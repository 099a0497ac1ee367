#pragma once

union SDL_Event;

namespace engine {

class Engine;
class Window;

/// Hands what the window reports to the running engine: the player's input, its minimising and restoring, and the
/// close button. While the window is minimised the game is paused and has no focus.
class WindowEvents {
public:
    explicit WindowEvents(const Window& window) : mWindow_(window) {}

    void Handle(Engine& engine, const SDL_Event& event);
    bool IsMinimised() const { return mMinimised_; }
    /// The window's close button was pressed.
    bool IsCloseAsked() const { return mCloseAsked_; }

private:
    void SetMinimised(Engine& engine, bool minimised);

    const Window& mWindow_;
    bool mMinimised_ = false;
    bool mCloseAsked_ = false;
};

/// Steps a started engine at 60 Hz whatever the display does, feeds it the player's input and shows it, until it asks
/// to quit or the window is closed.
void RunInWindow(Engine& engine, Window& window);

}  // namespace engine
