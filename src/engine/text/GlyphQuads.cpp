/*
 * Paints a laid-out text as textured quads, up to three times over: shadow, outline, letters. Each
 * coat walks the layout and the shaped text by the same index, so the layout must have been made
 * from that very text. The atlas supplies a picture for each glyph, size and spread, while colour
 * and fading sit in the corners.
 */
#include "engine/text/GlyphQuads.h"

#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

// A gradient runs over the height of the capitals, in ems, so that it is level across a line.
constexpr float kGradientHeight = 0.72f;

/// One coat of paint over the whole text.
struct Coat {
    Color top;
    Color bottom;
    /// Whether a colour tag takes the place of these colours.
    bool obeysTags = false;
    float spread = 0.f;
    Vec2 offset{0.f};
};

GlyphQuad MakeGlyphQuad(const ShapedText::Glyph& glyph, const TextLayout::Character& place, const Coat& coat) {
    // The reference lasts only until the atlas is asked again, so the quad takes its own share of
    // the page.
    const GlyphImage& image = Use<GlyphAtlas>().Get(glyph.id, place.size, coat.spread);
    const Vec2 pen = place.origin + coat.offset + glyph.offset * place.size;
    const Rect rect = Rect::FromCorners(pen + image.bounds.Min() * place.size, pen + image.bounds.Max() * place.size);
    GlyphQuad quad{image.page, MakeQuad(rect, image.uv)};
    for (Vertex& corner : quad.corners) {
        // 0 on the baseline and 1 at 0.72 em above it: at size 50, a corner 36 units up gets the
        // top colour.
        const float height = (corner.position.y - place.origin.y) / (place.size * kGradientHeight);
        corner.color = Lerp(coat.bottom, coat.top, height);
    }
    return quad;
}

void AddCoat(const ShapedText& text, const TextLayout& layout, const Coat& plainCoat, float alpha,
             std::vector<GlyphQuad>& quads) {
    // Second and later glyphs wait here, so that quads keep step with characters: if only "b" has
    // two glyphs, "abc" gives a, b, c, then the rest of b.
    std::vector<GlyphQuad> further;
    for (size_t i = 0; i < layout.characters.size(); ++i) {
        const ShapedText::Character& character = text.Characters()[i];
        const TextLayout::Character& place = layout.characters[i];
        if (character.code == U' ') continue;

        Coat coat = plainCoat;
        // A tag's colour fills both ends, which drops the gradient; the fading below still applies
        // to it.
        if (coat.obeysTags && character.style.color) coat.top = coat.bottom = *character.style.color;
        coat.top.a *= alpha;
        coat.bottom.a *= alpha;

        const auto glyphs = place.hidden ? std::span<const ShapedText::Glyph>() : text.GlyphsOf(character);
        if (glyphs.empty()) quads.push_back({nullptr, MakeQuad({place.origin.x, place.origin.y}, {})});
        for (const ShapedText::Glyph& glyph : glyphs) {
            (&glyph == glyphs.data() ? quads : further).push_back(MakeGlyphQuad(glyph, place, coat));
        }
    }
    quads.insert(quads.end(), further.begin(), further.end());
}

}  // namespace

std::vector<GlyphQuad> BuildGlyphQuads(const ShapedText& text, const TextLayout& layout, const TextPaint& paint) {
    std::vector<GlyphQuad> quads;
    const float alpha = paint.color.a;
    // The coats beneath show through fading letters, so they fade faster.
    const float alphaBeneath = alpha * alpha;
    const float spread = paint.outlineWidth;
    if (paint.shadowOffset != Vec2(0.f)) {
        // The shadow is spread like the outline, so it matches the outlined shape.
        const Coat shadow{paint.shadowColor, paint.shadowColor, false, spread, paint.shadowOffset};
        AddCoat(text, layout, shadow, alphaBeneath, quads);
    }
    if (spread > 0.f)
        AddCoat(text, layout, {paint.outlineColor, paint.outlineColor, false, spread}, alphaBeneath, quads);
    // AddCoat multiplies the alpha in; left in the colour as well, 0.5 would come out as 0.25.
    const Color opaque = paint.color.WithAlpha(1.f);
    AddCoat(text, layout, {opaque * paint.gradientTop, opaque * paint.gradientBottom, true}, alpha, quads);
    return quads;
}

}  // namespace engine
