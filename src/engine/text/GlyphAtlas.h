#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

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

/// What `GlyphAtlas::Get` is asked for.
struct GlyphRequest {
    GlyphId glyph;
    float size = 0.f;
    float outlineWidth = 0.f;
};

/// Keeps the glyphs that have been shown, at a few resolutions, on shared textures. When it has grown too large it
/// starts afresh; a mesh that was built before keeps its pages.
class GlyphAtlas final : public System {
public:
    GlyphAtlas();
    ~GlyphAtlas() override;

    /// Sharp enough for that font size, and grown all round by the outline's width. Good until the next call.
    const GlyphImage& Get(GlyphId glyph, float size, float outlineWidth);
    const GlyphImage& Get(const GlyphRequest& request) {
        return Get(request.glyph, request.size, request.outlineWidth);
    }
    /// Places these glyphs now, all on one page, so that a text of them draws in one batch whatever was placed before:
    /// on the current page when those placed before are on it too and what is left of it holds the rest, or else all
    /// of them on a fresh one, those placed before again (a text built before keeps its page).
    void PlaceTogether(const std::vector<GlyphRequest>& glyphs);
    /// Draws these glyphs on a thread of its own, and keeps their pictures off the pages until `Get` first asks for
    /// one: for words that are sure to come at a busy moment, but would take room on the pages that other texts share
    /// if they were placed long before. `Get` waits for the thread if it has not finished.
    void DrawAhead(const std::vector<GlyphRequest>& glyphs);
    /// How many pictures of glyphs it holds on its pages.
    size_t GlyphCount() const { return mImages_.size(); }
    /// How many pictures drawn ahead wait to be placed.
    size_t WaitingCount() const { return mAhead_.size(); }

private:
    /// The glyph, its pixels to an em, and its spread in steps.
    using Key = std::tuple<GlyphId, int, int>;
    /// Pictures drawn on a thread of their own, in the order of their keys.
    struct Drawing;

    static Key KeyOf(GlyphId glyph, float size, float outlineWidth);
    static GlyphPicture Draw(GlyphRasterizer& rasterizer, const Key& key);
    GlyphImage Add(const GlyphPicture& picture, int pixelsPerEm);
    PixelRect Reserve(int width, int height);
    void StartPage();
    /// Null when it was not drawn ahead.
    std::optional<GlyphPicture> TakeDrawnAhead(const Key& key);

    GlyphRasterizer mRasterizer_;
    std::map<Key, GlyphImage> mImages_;
    /// Each picture drawn ahead, by the drawing and its place there.
    std::map<Key, std::pair<std::shared_ptr<Drawing>, size_t>> mAhead_;
    std::shared_ptr<Texture> mPage_;
    int mPageCount_ = 0;
    /// The row that is being filled: its top, and what is taken of it.
    PixelRect mShelf_;
};

}  // namespace engine
