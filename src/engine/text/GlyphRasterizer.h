#pragma once

#include <map>

#include "engine/render/assets/Bitmap.h"
#include "engine/text/Font.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// A white glyph on a clear ground.
struct GlyphPicture {
    Bitmap bitmap;
    /// Pixels from the pen to the left edge, and from the baseline up to the top edge.
    int left = 0;
    int top = 0;
};

/// Turns the outlines of glyphs into pixels. The fonts must outlive it.
class GlyphRasterizer {
public:
    GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;
    ~GlyphRasterizer();

    /// The shape is grown by `spread` pixels all round. A glyph without a shape gives an empty picture.
    GlyphPicture Render(GlyphId glyph, int pixelsPerEm, float spread);

private:
    FT_FaceRec_* FaceOf(const Font& font);

    FT_LibraryRec_* mLibrary_ = nullptr;
    std::map<const Font*, FT_FaceRec_*> mFaces_;
};

}  // namespace engine
