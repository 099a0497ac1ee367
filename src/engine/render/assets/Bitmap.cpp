/*
 * Converts pictures between PNG or JPEG bytes and rows of four-byte pixels by way of SDL surfaces,
 * and copies one picture into another. Surfaces are held by owning pointers, so they are freed
 * when an error is thrown too.
 */
#include "engine/render/assets/Bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/core/base/Strings.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Makes a write-only stream that appends to `bytes`, which must outlive it. Closing the stream
// frees it.
SDL_RWops* OpenForAppending(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not of bytes.
        return count;
    };
    // Reports that seeking fails, as data can only go on the end.
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Pixel fill) : width(width), height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("a bitmap cannot have a negative size");
    // Widened before multiplying, so that a large size does not overflow an int.
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

Bitmap Bitmap::Decode(std::string_view bytes) {
    // Downloaded pictures come through here, so the library's many other decoders stay out of reach.
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8\xFF"))
        throw FormatError("not a PNG or JPEG picture");
    // The final 1 makes the library close the stream, even on failure.
    const Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                         SDL_FreeSurface);
    const Surface surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                          SDL_FreeSurface);
    if (!surface) throw FormatError(std::string("a damaged picture: ") + SDL_GetError());

    Bitmap bitmap(surface->w, surface->h);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = static_cast<const char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        // Copied row by row, since a surface's pitch may be wider than its pixels.
        std::memcpy(&bitmap.At(0, y), row, bitmap.width * sizeof(Pixel));
    }
    return bitmap;
}

std::string Bitmap::ToPng() const {
    // The surface borrows the bitmap's pixels rather than copying them; the const is cast away
    // only to suit SDL's signature.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                           width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    std::string bytes;
    // With no surface, the stream is never opened; otherwise the 1 has it closed.
    if (!surface || IMG_SavePNG_RW(surface.get(), OpenForAppending(bytes), 1) != 0) {
        throw std::runtime_error(std::string("cannot encode a PNG: ") + SDL_GetError());
    }
    return bytes;
}

void Bitmap::Paste(const Bitmap& other, int x, int y) {
    // Subtracting avoids the overflow that `x + other.width` could cause. At x = 5 in a width of
    // 8, up to 3 columns fit.
    if (x < 0 || y < 0 || other.width > width - x || other.height > height - y) {
        throw std::out_of_range("the pasted picture does not fit");
    }
    // An empty picture has no first pixel whose address `At` could give.
    if (other.pixels.empty()) return;
    for (int row = 0; row < other.height; ++row) std::copy_n(&other.At(0, row), other.width, &At(x, y + row));
}

}  // namespace engine
