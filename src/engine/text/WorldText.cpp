/*
 * Draws a label's glyph quads in its node's plane, building them on the first draw after a change
 * of colour or label and reusing them until the next.
 */
#include "engine/text/WorldText.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"

namespace engine {

void WorldText::Draw(DrawList& list) {
    if (!mQuads_) mQuads_ = BuildQuads(mColor_);
    // Brings quads measured in sprite pixels to world units.
    const Mat4 toWorld = glm::scale(GetNode().LocalToWorld(), Vec3(1.f / Sprite::kDefaultPixelsPerUnit));
    for (const GlyphQuad& quad : *mQuads_) {
        if (quad.page) list.AddQuads(quad.corners, toWorld, MakePaint(quad.page.get()));
    }
}

void WorldText::SetColor(Color color) {
    if (std::exchange(mColor_, color) != color) mQuads_.reset();
}

}  // namespace engine

REGISTER_CLASS(engine::WorldText, engine::Renderer, mColor_, ENGINE_LABEL_FIELDS);
