#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Math.h"

namespace engine {

/// Four bytes of colour, not premultiplied.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel Of(Color color) { return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}; }
    static uint8_t Byte(float channel) {
        return channel > 0.f ? static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.f)) : 0;
    }

    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const Pixel&) const = default;
};

/// A rectangle of pixels. In a bitmap or a texture, y counts down from the top row.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// A picture in memory, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// From a PNG or JPEG file's bytes; throws FormatError.
    static Bitmap Decode(std::string_view bytes);
    std::string ToPng() const;

    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    /// Copies another picture in with its top-left corner at (x, y); throws std::out_of_range unless it fits.
    void Paste(const Bitmap& other, int x, int y);
};

}  // namespace engine
