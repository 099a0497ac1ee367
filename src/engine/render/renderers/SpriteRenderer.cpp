/*
 * Draws a sprite as one quad, or as nine when a size is set and the sprite has a border. LocalRect
 * gives the rectangle and FlippedToWorld carries it into the world; drawing and bounds share both.
 * LocalRect reads the sprite, so its callers make sure that there is one.
 */
#include "engine/render/renderers/SpriteRenderer.h"

#include "engine/core/data/Register.h"

namespace engine {

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite || color.a <= 0.f) return;
    Paint paint = MakePaint(sprite->texture.get(), color);
    paint.additive = additive;
    if (size && sprite->HasBorder()) return DrawSliced(list, paint);
    list.AddQuads(MakeQuad(LocalRect(), sprite->Uv()), FlippedToWorld(), paint);
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    return sprite ? Bounds::Of(LocalRect()).Transformed(FlippedToWorld()) : Bounds();
}

Rect SpriteRenderer::LocalRect() const {
    if (!size) return sprite->LocalRect();
    const Vec2 extent = glm::abs(*size);
    // The pivot lands on the node's origin: a pivot of 0.25 with an extent of 4 runs from -1 to 3.
    return Rect::FromCorners(-sprite->pivot * extent, (1.f - sprite->pivot) * extent);
}

Mat4 SpriteRenderer::FlippedToWorld() const {
    Mat4 matrix = GetNode().LocalToWorld();
    // Negating a column mirrors that local axis about the node's origin and leaves its position
    // alone.
    if (flipX) matrix[0] = -matrix[0];
    if (flipY) matrix[1] = -matrix[1];
    return matrix;
}

void SpriteRenderer::DrawSliced(DrawList& list, const Paint& paint) const {
    const Rect rect = LocalRect();
    const Rect uv = sprite->Uv();
    const Vec2 low(sprite->border.x, sprite->border.y);
    const Vec2 high(sprite->border.z, sprite->border.w);
    // The border shrinks where the size leaves it no room.
    const Vec2 unitsPerPixel = glm::min(Vec2(1.f / sprite->pixelsPerUnit), rect.Size() / glm::max(low + high, 1.f));
    const Vec2 uvPerPixel = 1.f / sprite->texture->Size();
    // Size 2 with a centred pivot, 10 pixel borders and 100 pixels per unit is cut at -1, -0.9,
    // 0.9 and 1. At size 0.1 the two inner cuts meet at 0.
    const std::array cuts{rect.Min(), rect.Min() + low * unitsPerPixel, rect.Max() - high * unitsPerPixel, rect.Max()};
    const std::array uvCuts{uv.Min(), uv.Min() + low * uvPerPixel, uv.Max() - high * uvPerPixel, uv.Max()};

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto cell = [&](const auto& at) {
                return Rect::FromCorners({at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y});
            };
            list.AddQuads(MakeQuad(cell(cuts), cell(uvCuts)), FlippedToWorld(), paint);
        }
    }
}

}  // namespace engine

REGISTER_CLASS(engine::SpriteRenderer, engine::Renderer, sprite, color, flipX, flipY, additive, size);
