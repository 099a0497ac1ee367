/*
 * Translates SDL events into InputFeed calls and offers SDL's clipboard and text entry as an
 * InputDevice. Mouse and finger positions pass through Window::ToScreen, so InputFeed receives
 * screen pixels whatever the window's size. Keys are looked up in a table, while typed text
 * arrives as events of its own.
 */
#include "engine/platform/WindowInput.h"

#include <SDL.h>

#include <optional>

#include "engine/input/InputFeed.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

class DesktopInputDevice final : public InputDevice {
public:
    std::string Clipboard() override {
        // SDL hands over memory that the caller must release with SDL_free. The returned string is
        // copied before that happens, and a null result becomes an empty string.
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }
    void SetClipboard(std::string text) override { SDL_SetClipboardText(text.c_str()); }
    // While this is on, SDL sends the SDL_TEXTINPUT events that FeedInputEvent passes to Type.
    void SetTextEntry(bool active) override { active ? SDL_StartTextInput() : SDL_StopTextInput(); }
};

struct KeyBinding {
    SDL_Keycode code;
    Key key;
    bool needsControl = false;
};

// Codes follow the keyboard layout, not the key's place. Several codes may share one Key, but each
// code should appear once, since the search stops at the first match.
constexpr KeyBinding kKeyBindings[] = {
    {SDLK_ESCAPE, Key::eBack},   {SDLK_AC_BACK, Key::eBack},   {SDLK_SPACE, Key::eSpace},
    {SDLK_RETURN, Key::eEnter},  {SDLK_KP_ENTER, Key::eEnter}, {SDLK_BACKSPACE, Key::eBackspace},
    {SDLK_DELETE, Key::eDelete}, {SDLK_LEFT, Key::eLeft},      {SDLK_RIGHT, Key::eRight},
    {SDLK_HOME, Key::eHome},     {SDLK_END, Key::eEnd},        {SDLK_c, Key::eCopy, true},
    {SDLK_x, Key::eCut, true},   {SDLK_v, Key::ePaste, true},  {SDLK_a, Key::eSelectAll, true},
};

void FeedKey(const SDL_KeyboardEvent& event) {
    const auto binding = std::ranges::find(kKeyBindings, event.keysym.sym, &KeyBinding::code);
    if (binding == std::end(kKeyBindings)) return;
    // Control may be let go before the letter, so a release does not ask for it.
    if (event.state == SDL_RELEASED) return InputFeed::KeyUp(binding->key);
    // A plain C sends no KeyDown, yet its release still sends KeyUp for Key::eCopy. Repeats of a
    // held key are not filtered, so they arrive as further KeyDown calls.
    if (!binding->needsControl || (event.keysym.mod & KMOD_CTRL)) InputFeed::KeyDown(binding->key);
}

void FeedButton(const SDL_MouseButtonEvent& event, const Window& window) {
    const bool pressed = event.state == SDL_PRESSED;
    const Vec2 position = window.ToScreen(Vec2(event.x, event.y));
    if (event.button == SDL_BUTTON_LEFT) {
        pressed ? InputFeed::MouseDown(position) : InputFeed::MouseUp(position);
    } else if (event.button == SDL_BUTTON_RIGHT) {
        // The right button is fed as a key and so carries no position; buttons other than these
        // two are ignored.
        pressed ? InputFeed::KeyDown(Key::eSecondaryButton) : InputFeed::KeyUp(Key::eSecondaryButton);
    }
}

void FeedFinger(const SDL_TouchFingerEvent& event, const Window& window) {
    // A track pad reports fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // SDL gives finger positions as fractions of the window: 0.25 across a window 800 points wide
    // is 200 points.
    const Vec2 position = window.ToScreen(Vec2(event.x, event.y) * window.SizeInPoints());
    switch (event.type) {
        case SDL_FINGERDOWN:
            return InputFeed::TouchDown(event.fingerId, position);
        case SDL_FINGERMOTION:
            return InputFeed::TouchMove(event.fingerId, position);
        // Only the three finger events get here, so this one is SDL_FINGERUP.
        default:
            return InputFeed::TouchUp(event.fingerId, position);
    }
}

}  // namespace

std::shared_ptr<InputDevice> MakeDesktopInputDevice() {
    return std::make_shared<DesktopInputDevice>();
}

void FeedInputEvent(const SDL_Event& event, const Window& window) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return FeedKey(event.key);
        case SDL_TEXTINPUT:
            return InputFeed::Type(event.text.text);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return FeedButton(event.button, window);
        case SDL_MOUSEMOTION:
            return InputFeed::MouseMove(window.ToScreen(Vec2(event.motion.x, event.motion.y)));
        case SDL_MOUSEWHEEL:
            // The precise values keep the fractions of a step that smooth wheels and track pads
            // report.
            return InputFeed::Wheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return FeedFinger(event.tfinger, window);
        case SDL_WINDOWEVENT:
            // Motion events stop outside the window, so without this the pointer would seem to
            // rest at its last place.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) InputFeed::MouseLeave();
            return;
        default:
            return;
    }
}

}  // namespace engine
