#include "engine/text/GlyphAtlas.h"

#include "engine/render/assets/Texture.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kMostPages = 12;
// Clear pixels round each glyph, so that filtering fades its edges and never reaches a neighbour.
constexpr int kBorder = 1;
constexpr int kResolutions[] = {24, 32, 44, 60, 84, 120, 168};
// The window may be larger than the game's screen.
constexpr float kOversampling = 1.25f;
constexpr float kSpreadStep = 0.5f;
constexpr float kWidestOutlineEms = 0.5f;

int ResolutionFor(float size) {
    for (const int resolution : kResolutions) {
        if (resolution >= size * kOversampling) return resolution;
    }
    return *std::rbegin(kResolutions);
}

}  // namespace

GlyphAtlas::GlyphAtlas() {
    // Made first, so that the fonts end last.
    Use<FontLibrary>();
}

const GlyphImage& GlyphAtlas::Get(GlyphId glyph, float size, float outlineWidth) {
    const int resolution = ResolutionFor(size);
    const int spreadSteps = RoundToInt(Clamp(outlineWidth / size, 0.f, kWidestOutlineEms) * resolution / kSpreadStep);
    const Key key{glyph, resolution, spreadSteps};
    if (const auto known = mImages_.find(key); known != mImages_.end()) return known->second;
    if (mPageCount_ > kMostPages) {
        mImages_.clear();
        mPageCount_ = 1;
    }
    return mImages_[key] = Add(mRasterizer_.Render(glyph, resolution, spreadSteps * kSpreadStep), resolution);
}

GlyphImage GlyphAtlas::Add(const GlyphPicture& picture, int pixelsPerEm) {
    if (picture.bitmap.pixels.empty()) return {};
    const PixelRect area = Reserve(picture.bitmap.width + 2 * kBorder, picture.bitmap.height + 2 * kBorder);
    if (area.width > kPageSize) return {};
    mPage_->Write(picture.bitmap, area.x + kBorder, area.y + kBorder);
    const Vec2 corner(picture.left - kBorder, picture.top + kBorder - area.height);
    const float scale = 1.f / pixelsPerEm;
    return {mPage_, mPage_->UvOf(area),
            Rect::FromCorners(corner * scale, (corner + Vec2(area.width, area.height)) * scale)};
}

PixelRect GlyphAtlas::Reserve(int width, int height) {
    if (mShelf_.width + width > kPageSize) mShelf_ = {.y = mShelf_.y + mShelf_.height};
    if (!mPage_ || mShelf_.y + height > kPageSize) {
        mPage_ = std::make_shared<Texture>(Bitmap(kPageSize, kPageSize));
        mShelf_ = {};
        ++mPageCount_;
    }
    const PixelRect area{mShelf_.width, mShelf_.y, width, height};
    mShelf_.width += width;
    mShelf_.height = std::max(mShelf_.height, height);
    return area;
}

}  // namespace engine
