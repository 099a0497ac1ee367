#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/render/assets/Bitmap.h"

namespace engine {

struct FileStart;
struct GlTexture;

/// A picture to draw with. Its size is known at once; its pixels are read, decoded and uploaded only when it is first
/// drawn, so that loading a picture that may never be drawn reads little more than its size.
/// Texture coordinates run from (0, 0) at the bottom left to (1, 1), and the picture repeats beyond them.
class Texture : public Asset {
public:
    static constexpr std::string_view kExtension = ".png";
    /// As far as its size.
    static constexpr size_t kHeadBytes = 24;
    static std::shared_ptr<Texture> Decode(AssetFile file);
    /// The same from as far as its size, the rest read when it is first drawn.
    static std::shared_ptr<Texture> DecodeStart(FileStart file);
    /// The path of a picture, or the key of a render target.
    static std::shared_ptr<Texture> FindByKey(std::string_view key);

    explicit Texture(Bitmap pixels);

    int Width() const { return mWidth_; }
    int Height() const { return mHeight_; }
    Vec2 Size() const { return Vec2(mWidth_, mHeight_); }
    /// The texture coordinates of some of its pixels.
    Rect UvOf(const PixelRect& area) const;

    const Bitmap& Pixels() const;
    /// Changes a part, whose top-left corner is at (x, y); only the changed rows are uploaded again.
    void Write(const Bitmap& part, int x, int y);

protected:
    /// Without pixels: it is drawn into.
    Texture(int width, int height);

private:
    friend class GlTextures;

    int mWidth_;
    int mHeight_;
    mutable std::string mPng_;
    /// While the file is read no further than its size.
    mutable std::function<std::optional<std::string>()> mReadPng_;
    mutable Bitmap mPixels_;
    mutable int mFirstChangedRow_ = 0;
    mutable int mEndChangedRow_ = 0;
    mutable std::shared_ptr<GlTexture> mUploaded_;
};

/// A texture that a camera or an image effect draws into. It is transparent at first, and has no pixels in memory.
class RenderTarget final : public Texture {
public:
    RenderTarget(int width, int height) : Texture(width, height) {}

    /// Content names one as "Name:512x512". All who give the same key share it.
    static std::shared_ptr<RenderTarget> FindByKey(std::string_view key);
};

}  // namespace engine
