/*
 * Captures the screen once, on construction, and answers questions about that picture, so later
 * frames do not change the answers. Colours are compared through IsNear, and points count from the
 * bottom left.
 */
#include "support/Screenshot.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "engine/core/base/Files.h"
#include "engine/render/Capture.h"
#include "engine/render/Screen.h"
#include "support/KeepScreen.h"

using namespace engine;

namespace {

constexpr int kTolerance = 3;

bool IsNear(Pixel a, Pixel b) {
    // The channel that differs most decides, and alpha is left out: 80 matches 83 but not 84.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= kTolerance;
}

}  // namespace

Screenshot::Screenshot() : mPixels_(CaptureScreen()) {}

Pixel Screenshot::At(Vec2 point) const {
    if (!Screen::kRect.Contains(point))
        throw std::out_of_range(fmt::format("({}, {}) is off the screen", point.x, point.y));
    // The bitmap counts its rows from the other end, so a point at height 0 reads row kHeight - 1.
    return mPixels_.At(FloorToInt(point.x), Screen::kHeight - 1 - FloorToInt(point.y));
}

bool Screenshot::Shows(Vec2 point, std::string_view color) const {
    return IsNear(At(point), Pixel::Of(Color::Parse(color)));
}

std::string Screenshot::Unlike(std::initializer_list<Vec2> points, std::string_view color) const {
    std::string unlike;
    for (const Vec2 point : points) {
        if (Shows(point, color)) continue;
        const Pixel seen = At(point);
        // Two misses read like "(10 20) shows #FF0000; (30 20) shows #00FF00".
        unlike += fmt::format("{}({} {}) shows #{:02X}{:02X}{:02X}", unlike.empty() ? "" : "; ", point.x, point.y,
                              seen.r, seen.g, seen.b);
    }
    return unlike;
}

int Screenshot::Count(const Rect& area, std::string_view color) const {
    const Pixel wanted = Pixel::Of(Color::Parse(color));
    int count = 0;
    // Pixels that the area only partly covers count too: from x 10.5 with width 2, columns 10, 11
    // and 12 are read. An area that reaches off the screen throws in At.
    for (int y = FloorToInt(area.y); y < area.Max().y; ++y) {
        for (int x = FloorToInt(area.x); x < area.Max().x; ++x) count += IsNear(At(Vec2(x, y)), wanted);
    }
    return count;
}

void Screenshot::Save(const std::filesystem::path& pngFile) const {
    WriteFileAtomically(pngFile, mPixels_.ToPng());
}

void Screenshot::Keep(std::string_view name) const {
    if (const char* folder = std::getenv("CONTRAIL_SCREENSHOTS")) Save(fmt::format("{}/{}.png", folder, name));
}

void KeepScreen(std::string_view name) {
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep(name);
}

std::ostream& engine::operator<<(std::ostream& stream, Pixel pixel) {
    return stream << fmt::format("#{:02X}{:02X}{:02X}{:02X}", pixel.r, pixel.g, pixel.b, pixel.a);
}
