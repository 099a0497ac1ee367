#pragma once

#include <memory>

union SDL_Event;

namespace engine {

class InputDevice;
class Window;

/// The desktop's clipboard and text entry.
std::shared_ptr<InputDevice> MakeDesktopInputDevice();

/// Hands a mouse, touch, key or text event to InputFeed; others are ignored.
void FeedInputEvent(const SDL_Event& event, const Window& window);

}  // namespace engine
