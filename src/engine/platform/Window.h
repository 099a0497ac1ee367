#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/assets/Bitmap.h"

struct SDL_Window;

namespace engine {

class Frame;
class GlDevice;

/// There is no display, or none that offers OpenGL ES 3. The text is meant for the player.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's one window. It can be resized freely: the screen keeps its shape in the middle, between black bars.
class Window {
public:
    /// Throws NoDisplayError.
    explicit Window(const std::string& title);
    Window(const Window&) = delete;
    ~Window();

    /// The largest part of a surface of that size that has the screen's shape.
    static PixelRect ScreenArea(int width, int height);

    /// Draws the running engine's scene and shows it.
    void Present();
    /// From the window's points, counted from the top left, to screen pixels.
    Vec2 ToScreen(Vec2 point) const;
    /// Where a point of the screen lies on the desktop, in points from its top left.
    Vec2 OnDesktop(Vec2 screenPoint) const;
    Vec2 SizeInPoints() const;

private:
    struct Video {
        Video();
        ~Video();
    };

    Video mVideo_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> mWindow_;
    std::unique_ptr<void, void (*)(void*)> mContext_;
    std::unique_ptr<GlDevice> mDevice_;
    std::unique_ptr<Frame> mFrame_;
};

}  // namespace engine
