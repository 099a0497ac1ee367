#pragma once

#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/render/assets/Bitmap.h"

/// The running engine's screen as it stands, drawn with no display.
class Screenshot {
public:
    Screenshot();

    /// At a screen point: pixels from the bottom left.
    engine::Pixel At(engine::Vec2 point) const;
    /// Whether the pixel there is that colour ("#RRGGBB"), give or take a few levels.
    bool Shows(engine::Vec2 point, std::string_view color) const;
    /// The points that do not show that colour, each with what it shows, or nothing: for a check that a backdrop
    /// covers what lies behind it.
    std::string Unlike(std::initializer_list<engine::Vec2> points, std::string_view color) const;
    /// How many pixels of the area are that colour.
    int Count(const engine::Rect& area, std::string_view color) const;
    const engine::Bitmap& Pixels() const { return mPixels_; }

    void Save(const std::filesystem::path& pngFile) const;
    /// Saves "<name>.png" in the folder that CONTRAIL_SCREENSHOTS names, if it is set, for a person to look at.
    void Keep(std::string_view name) const;

private:
    engine::Bitmap mPixels_;
};

namespace engine {
std::ostream& operator<<(std::ostream& stream, Pixel pixel);
}
