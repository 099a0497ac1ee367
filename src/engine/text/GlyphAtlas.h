#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "engine/core/runtime/System.h"
#include "engine/text/GlyphRasterizer.h"

namespace engine {

class Texture;

/// A glyph on a page of the atlas.
struct GlyphImage {
    /// Null for a glyph without a shape.
    std::shared_ptr<Texture> page;
    Rect uv;
    /// In ems, from the pen on the baseline.
    Rect bounds;
};

/// Keeps the glyphs that have been shown, at a few resolutions, on shared textures. When it has grown too large it
/// starts afresh; a mesh that was built before keeps its pages.
class GlyphAtlas final : public System {
public:
    GlyphAtlas();

    /// Sharp enough for that font size, and grown all round by the outline's width. Good until the next call.
    const GlyphImage& Get(GlyphId glyph, float size, float outlineWidth);
    /// How many pictures of glyphs it holds.
    size_t GlyphCount() const { return mImages_.size(); }

private:
    /// The glyph, its pixels to an em, and its spread in steps.
    using Key = std::tuple<GlyphId, int, int>;

    GlyphImage Add(const GlyphPicture& picture, int pixelsPerEm);
    PixelRect Reserve(int width, int height);

    GlyphRasterizer mRasterizer_;
    std::map<Key, GlyphImage> mImages_;
    std::shared_ptr<Texture> mPage_;
    int mPageCount_ = 0;
    /// The row that is being filled: its top, and what is taken of it.
    PixelRect mShelf_;
};

}  // namespace engine
