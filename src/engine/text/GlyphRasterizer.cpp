/*
 * Draws single glyphs with FreeType: the outline is loaded unhinted, widened if asked, rendered to
 * grey coverage and copied into a white bitmap whose alpha is that coverage. Each font's face is
 * opened on first use and then kept with the library.
 */
#include "engine/text/GlyphRasterizer.h"

#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>

#include <stdexcept>

namespace engine {
namespace {

// FreeType takes the stroker's radius in 64ths of a pixel: a spread of 1.5 becomes 96.
constexpr float kSubpixels = 64.f;

void Grow(FT_Library library, FT_Glyph& glyph, float spread) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, RoundToInt(spread * kSubpixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The outer border alone replaces the glyph, so the shape grows without becoming a hollow
    // ring.
    FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
    FT_Stroker_Done(stroker);
}

GlyphPicture ToPicture(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& coverage = glyph.bitmap;
    Bitmap bitmap(static_cast<int>(coverage.width), static_cast<int>(coverage.rows));
    // Rows are stepped by the pitch, which need not equal the width.
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.At(x, y) = {255, 255, 255, coverage.buffer[y * coverage.pitch + x]};
    }
    return {std::move(bitmap), glyph.left, glyph.top};
}

}  // namespace

GlyphRasterizer::GlyphRasterizer() {
    if (FT_Init_FreeType(&mLibrary_) != 0) throw std::runtime_error("cannot start FreeType");
}

GlyphRasterizer::~GlyphRasterizer() {
    // This closes the faces opened from the library too.
    FT_Done_FreeType(mLibrary_);
}

GlyphPicture GlyphRasterizer::Render(GlyphId id, int pixelsPerEm, float spread) {
    const FT_Face face = FaceOf(*id.font);
    FT_Glyph glyph = nullptr;
    // Glyphs are drawn at any scale, so fitting them to the pixel grid would only distort them.
    if (!face || FT_Set_Pixel_Sizes(face, 0, pixelsPerEm) != 0 ||
        FT_Load_Glyph(face, id.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->outline.n_contours == 0 || FT_Get_Glyph(face->glyph, &glyph) != 0) {
        // The glyph is fetched last in that chain, so there is nothing to free here.
        return {};
    }
    if (spread > 0.f) Grow(mLibrary_, glyph, spread);
    GlyphPicture picture;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0) {
        picture = ToPicture(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    // Frees the bitmap, or the outline if rendering failed.
    FT_Done_Glyph(glyph);
    return picture;
}

FT_Face GlyphRasterizer::FaceOf(const Font& font) {
    // A reference into the map, filled through its address below; a font that fails to open stays
    // null and is tried again next time.
    FT_Face& face = mFaces_[&font];
    if (!face) {
        const std::string_view bytes = font.FileBytes();
        FT_New_Memory_Face(mLibrary_, reinterpret_cast<const FT_Byte*>(bytes.data()), std::ssize(bytes),
                           font.FaceIndex(), &face);
    }
    return face;
}

}  // namespace engine
