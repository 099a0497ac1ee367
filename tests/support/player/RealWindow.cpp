/*
 * Plays the game's window from outside: xdotool supplies the pointer and keys, xwd the pictures.
 * An input call writes one line to xdotool's pipe, then passes SDL events to the current engine
 * until the expected one has come, so the engine has handled it when the call returns. A picture
 * goes the other way: the window presents, the root window is dumped and decoded, and the screen's
 * pixels are sampled from it. DISPLAY has to be set before a RealWindow is built, which
 * VirtualDisplay's constructor does.
 */
#include "support/player/RealWindow.h"

#include <SDL.h>
#include <sys/wait.h>

#include <csignal>
#include <stdexcept>

#include "engine/core/runtime/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/Screen.h"

namespace {

/// Of real time, for the X server to hand the window what xdotool sent it.
constexpr double kPatienceSeconds = 10;
/// The software rasteriser takes some twenty times longer to draw a frame than the game to run it, and the first
/// hour has a hundred thousand frames: the window shows two a second of the game's time.
constexpr int kFramesAPicture = 30;

// Builds the number from its most significant byte down, so little-endian input is walked from its
// last byte: 34 12 gives 0x1234.
uint32_t ReadWord(std::string_view bytes, size_t at, size_t size, bool bigEndian) {
    if (at + size > bytes.size()) throw std::runtime_error("the display's picture is cut short");
    uint32_t word = 0;
    for (size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<uint8_t>(bytes[at + (bigEndian ? i : size - 1 - i)]);
        word = word << 8 | byte;
    }
    return word;
}

/// From the dump of a window that xwd writes, for a true-colour display.
Bitmap DecodeWindowDump(std::string_view bytes) {
    enum Field : size_t {
        eHeaderSize = 0,
        eWidth = 4,
        eHeight = 5,
        eByteOrder = 7,
        eBitsPerPixel = 11,
        eBytesPerLine = 12,
        eRedMask = 14,
        eGreenMask = 15,
        eBlueMask = 16,
        eColors = 19,
    };
    // Header words are big-endian whatever the byte order of the pixels; eWidth, index 4, lies at
    // byte 16.
    const auto field = [&](Field index) { return ReadWord(bytes, index * size_t{4}, 4, /*bigEndian=*/true); };
    constexpr size_t kColorSize = 12;
    // The pixels follow the header and the colour table: a header of 100 bytes and 256 colours put
    // them at 100 + 256 * 12 = 3172.
    const size_t start = field(eHeaderSize) + field(eColors) * kColorSize;
    const bool bigEndian = field(eByteOrder) != 0;
    const size_t line = field(eBytesPerLine);
    const uint32_t masks[] = {field(eRedMask), field(eGreenMask), field(eBlueMask)};
    Bitmap picture(static_cast<int>(field(eWidth)), static_cast<int>(field(eHeight)));
    // Lines may be longer than their pixels need.
    const size_t pixelSize = field(eBitsPerPixel) / 8;
    if (pixelSize < 3 || pixelSize > 4) throw std::runtime_error("the display is not of true colour");
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t word = ReadWord(bytes, start + y * line + x * pixelSize, pixelSize, bigEndian);
            // A mask of 0x00ff00 has eight zeros below it, so the word 0x123456 gives 0x34.
            const auto channel = [&](int i) {
                return static_cast<uint8_t>((word & masks[i]) >> std::countr_zero(masks[i]));
            };
            picture.At(x, y) = {channel(0), channel(1), channel(2), 255};
        }
    }
    return picture;
}

/// A pointer stops at the desktop's edge, and so does a finger at the glass's, wherever the journey's slides.
glm::ivec2 ToDesktopPixel(const engine::Window& window, Vec2 screenPoint) {
    SDL_Rect desktop{};
    SDL_GetDisplayBounds(0, &desktop);
    const glm::ivec2 corner(desktop.x, desktop.y);
    // The last pixel is one short of the size: a desktop 800 wide at 0 allows x up to 799, which
    // also keeps the lookups in RealWindow::Picture inside the dump.
    return glm::clamp(glm::ivec2(glm::round(window.OnDesktop(screenPoint))), corner,
                      corner + glm::ivec2(desktop.w, desktop.h) - 1);
}

}  // namespace

// The shell prints its process id and then becomes Xvfb under that same id, so mProcess_ is the
// server itself. The display number comes from Xvfb, and reading it waits until the server has
// chosen one.
VirtualDisplay::VirtualDisplay()
    : mPipe_(popen(Format("echo $$; exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 {0:0}x{1:0}x24 2>/dev/null",
                          kSize.x, kSize.y)
                       .c_str(),
                   "r")) {
    int display = 0;
    if (fscanf(mPipe_, "%d %d", &mProcess_, &display) != 2) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", Format(":{0}", display).c_str(), /*replace=*/1);
}

VirtualDisplay::~VirtualDisplay() {
    unsetenv("DISPLAY");
    // The signal has to come before pclose, which waits for the process to end.
    kill(mProcess_, SIGTERM);
    pclose(mPipe_);
}

Bitmap VirtualDisplay::Picture() {
    FILE* pipe = popen("xwd -root -silent", "r");
    std::string bytes;
    char buffer[1 << 16];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.append(buffer, read);
    if (pclose(pipe) != 0) throw std::runtime_error("xwd could not read the display");
    return DecodeWindowDump(bytes);
}

// Closing the pipe ends xdotool's input, and pclose then waits for it to exit.
RealWindow::RealWindow() : mWindow_("Contrail"), mInput_(popen("exec xdotool -", "w"), pclose) {
    if (!mInput_) throw std::runtime_error("xdotool did not start");
}

RealWindow::~RealWindow() = default;

void RealWindow::Attach() {
    InputFeed::SetDevice(MakeDesktopInputDevice());
}

void RealWindow::AfterFrame() {
    // Events are drained on every frame, shown or not; the first frame presented here is the 30th.
    for (SDL_Event event; SDL_PollEvent(&event);) mEvents_.Handle(Engine::Current(), event);
    if (++mFrames_ % kFramesAPicture != 0) return;
    mWindow_.Present();
}

Bitmap RealWindow::Picture() {
    mWindow_.Present();
    // A question to the X server, answered once it has handled all that the window sent before, the picture among it.
    SDL_GetGlobalMouseState(nullptr, nullptr);
    const Bitmap desktop = VirtualDisplay::Picture();
    Bitmap picture(Screen::kWidth, Screen::kHeight);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The half aims at the pixel's middle. Rows run down while the screen's y grows
            // upwards, so row 0 samples y = kHeight - 0.5.
            const glm::ivec2 at = ToDesktopPixel(mWindow_, Vec2(x + 0.5f, Screen::kHeight - y - 0.5f));
            picture.At(x, y) = desktop.At(at.x, at.y);
        }
    }
    return picture;
}

void RealWindow::Press(Vec2 screenPoint) {
    std::string command;
    MoveTo(screenPoint, command);
    // The move and the button travel as one line; the wait is for the button, and any motion event
    // before it is handled on the way.
    Send(command + "mousedown 1", SDL_MOUSEBUTTONDOWN);
}

void RealWindow::Move(Vec2 screenPoint) {
    std::string command;
    // A pointer that stays put causes no motion event, so sending anyway would wait until the
    // deadline and throw.
    if (MoveTo(screenPoint, command)) Send(command, SDL_MOUSEMOTION);
}

void RealWindow::Release(Vec2 screenPoint) {
    std::string command;
    MoveTo(screenPoint, command);
    Send(command + "mouseup 1", SDL_MOUSEBUTTONUP);
}

void RealWindow::KeyDown(std::string_view key) {
    Send(Format("keydown {0}", key), SDL_KEYDOWN);
}

void RealWindow::KeyUp(std::string_view key) {
    Send(Format("keyup {0}", key), SDL_KEYUP);
}

void RealWindow::Type(std::string_view text) {
    Send(Format("type '{0}'", text), SDL_TEXTINPUT, text);
}

bool RealWindow::MoveTo(Vec2 screenPoint, std::string& command) {
    const glm::ivec2 pixel = ToDesktopPixel(mWindow_, screenPoint);
    // Compares whole desktop pixels, so two points that round to the same one count as no move.
    // mPointer_ starts empty, which makes the first call move.
    if (std::exchange(mPointer_, pixel) == pixel) return false;
    command += Format("mousemove {0} {1} ", pixel.x, pixel.y);
    return true;
}

void RealWindow::Send(const std::string& command, uint32_t eventType, std::string_view text) {
    // Without the flush the line could stay in the stream's buffer while the loop below waits for
    // its effect.
    if (fputs((command + "\n").c_str(), mInput_.get()) < 0 || fflush(mInput_.get()) != 0) {
        throw std::runtime_error("xdotool has gone");
    }
    std::string typed;
    // Text may come in pieces, "ab" as "a" and then "b", so they are joined until they equal the
    // whole.
    const auto heard = [&](const SDL_Event& event) {
        if (event.type != eventType) return false;
        if (eventType != SDL_TEXTINPUT) return true;
        typed += event.text.text;
        return typed == text;
    };
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(kPatienceSeconds * 1000);
    for (bool done = false; !done;) {
        SDL_Event event;
        // One deadline covers the whole command, so unrelated events do not prolong the wait. The
        // min keeps the unsigned difference from wrapping once the deadline has passed.
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(deadline - std::min(deadline, SDL_GetTicks64())))) {
            throw std::runtime_error(Format("the window heard nothing of \"{0}\"", command));
        }
        mEvents_.Handle(Engine::Current(), event);
        done = heard(event);
    }
}
