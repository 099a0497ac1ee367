#pragma once

#include <memory>
#include <vector>

#include "engine/render/assets/Mesh.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Texture;

struct GlyphQuad {
    /// Null for a quad without area.
    std::shared_ptr<Texture> page;
    Quad corners;
};

/// The quads of a laid-out text, in the order of drawing: the shadow, the outline, and then the letters.
///
/// Among the letters, every character but the plain space has one quad, in the order of the text. One that shows
/// nothing has a quad without area at its place on the baseline. Further glyphs of a character come after them all.
std::vector<GlyphQuad> BuildGlyphQuads(const ShapedText& text, const TextLayout& layout, const TextPaint& paint);

}  // namespace engine
