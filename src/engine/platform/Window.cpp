/*
 * Opens the SDL window with an OpenGL ES 3 context and draws the engine's frame into the largest
 * centred area of the screen's shape. The members are built in order: video system, window,
 * context, then device and frame, and are destroyed in reverse, so the device goes while its
 * context still exists. Present, ToScreen and OnDesktop all rely on ScreenArea, which keeps
 * pointer positions in line with the picture. Present measures in drawable pixels, the other two
 * in window points, and these differ on high-density displays.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/render/Screen.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {
namespace {

/// Of the desktop's height; the rest is left for the title bar.
constexpr float kDesktopShare = 0.92f;
constexpr int kSmallestFraction = 4;

[[noreturn]] void ThrowNoDisplay(std::string_view reason) {
    throw NoDisplayError(fmt::format("cannot open a window: {}", reason));
}

SDL_Window* OpenWindow(const std::string& title) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    // These values remain in use if SDL cannot tell the usable bounds.
    SDL_Rect desktop{0, 0, Screen::kWidth, Screen::kHeight};
    SDL_GetDisplayUsableBounds(0, &desktop);
    // With 1000 usable points of height the window gets at most 920, and it never opens wider than
    // Screen::kWidth.
    const PixelRect area = Window::ScreenArea(Screen::kWidth, static_cast<int>(desktop.h * kDesktopShare));
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, area.width, area.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) ThrowNoDisplay(SDL_GetError());
    // With no window manager there is no title bar to make room for, and the game takes the whole height. A desktop
    // with panels has a window manager, even one that has not framed the window yet.
    SDL_Rect screen = desktop;
    SDL_GetDisplayBounds(0, &screen);
    // Panels make the usable area smaller than the display, so equal sizes mean that there are
    // none.
    const bool bare = screen.w == desktop.w && screen.h == desktop.h;
    // Starting at -1, only borders that are reported as 0 count as absent.
    int top = -1, left = -1, bottom = -1, right = -1;
    if (bare && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top == 0 && left == 0 &&
        bottom == 0 && right == 0) {
        const PixelRect whole = Window::ScreenArea(desktop.w, desktop.h);
        SDL_SetWindowSize(window, whole.width, whole.height);
        SDL_SetWindowPosition(window, desktop.x + whole.x, desktop.y + whole.y);
    }
    SDL_SetWindowMinimumSize(window, Screen::kWidth / kSmallestFraction, Screen::kHeight / kSmallestFraction);
    return window;
}

}  // namespace

Window::Video::Video() {
    // Fingers have events of their own; without this hint each touch would arrive a second time as
    // a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    constexpr std::string_view kNoDisplay = "there is no display (check DISPLAY or WAYLAND_DISPLAY)";
    // A driver named in the environment is respected, even one that shows nothing, so both checks
    // below let it pass.
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    // Asked first, since the drivers that SDL tries in vain print complaints of their own.
    if (!driverChosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) ThrowNoDisplay(kNoDisplay);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowNoDisplay(SDL_GetError());
    // Left to itself SDL falls back on a driver that shows nothing, and the game would seem to hang.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !driverChosen) {
        // The destructor does not run when a constructor throws, so the video system is closed
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ThrowNoDisplay(kNoDisplay);
    }
    // SDL may begin with text input on; it stays off until SetTextEntry asks for it.
    SDL_StopTextInput();
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const std::string& title)
    : mWindow_(OpenWindow(title), SDL_DestroyWindow),
      mContext_(SDL_GL_CreateContext(mWindow_.get()), SDL_GL_DeleteContext) {
    if (!mContext_) ThrowNoDisplay(fmt::format("the display has no OpenGL ES 3 ({})", SDL_GetError()));
    SDL_GL_SetSwapInterval(1);
    // Needs a current context, which SDL_GL_CreateContext has just provided.
    mDevice_ = std::make_unique<GlDevice>();
    mFrame_ = std::make_unique<Frame>();
}

// Defined here because GlDevice and Frame are only declared in the header, and unique_ptr needs
// the full types to delete them.
Window::~Window() = default;

// Were the screen 200 by 300, a surface of 800 by 600 would give scale min(4, 2) = 2 and the area
// 400 by 600 at x 200, y 0. The minimum of 1 keeps ToScreen from dividing by zero.
PixelRect Window::ScreenArea(int width, int height) {
    const float scale = std::min(width / Screen::kSize.x, height / Screen::kSize.y);
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(Screen::kSize * scale)), 1);
    return {(width - size.x) / 2, (height - size.y) / 2, size.x, size.y};
}

void Window::Present() {
    glm::ivec2 pixels(0);
    SDL_GL_GetDrawableSize(mWindow_.get(), &pixels.x, &pixels.y);
    mFrame_->Build();
    mDevice_->DrawToWindow(*mFrame_, ScreenArea(pixels.x, pixels.y), Screen::RenderScale());
    SDL_GL_SwapWindow(mWindow_.get());
}

// Window points count down from the top, screen pixels up from the bottom. With the sizes above,
// point (300, 150) becomes (100, 450) within the area and (50, 225) on the screen. A point on the
// black bars gives a result outside the screen; it is not clamped.
Vec2 Window::ToScreen(Vec2 point) const {
    const Vec2 size = SizeInPoints();
    const PixelRect area = ScreenArea(static_cast<int>(size.x), static_cast<int>(size.y));
    return Vec2(point.x - area.x, size.y - point.y - area.y) / Vec2(area.width, area.height) * Screen::kSize;
}

// Reverses ToScreen, then adds the window's corner: (50, 225) leads back to (300, 150) within the
// window.
Vec2 Window::OnDesktop(Vec2 screenPoint) const {
    const Vec2 size = SizeInPoints();
    const PixelRect area = ScreenArea(static_cast<int>(size.x), static_cast<int>(size.y));
    const Vec2 inWindow = screenPoint / Screen::kSize * Vec2(area.width, area.height);
    glm::ivec2 corner(0);
    SDL_GetWindowPosition(mWindow_.get(), &corner.x, &corner.y);
    return Vec2(corner) + Vec2(area.x + inWindow.x, size.y - area.y - inWindow.y);
}

Vec2 Window::SizeInPoints() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(mWindow_.get(), &size.x, &size.y);
    return size;
}

}  // namespace engine
