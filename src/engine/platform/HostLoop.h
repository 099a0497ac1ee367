#pragma once

namespace engine {

class Engine;
class Window;

/// Steps a started engine at 60 Hz whatever the display does, feeds it the player's input and shows it, until it asks
/// to quit or the window is closed. While the window is minimised the game is paused and has no focus.
void RunInWindow(Engine& engine, Window& window);

}  // namespace engine
