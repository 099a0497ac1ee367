/*
 * Draws a textured quad pressed flat onto the plane z = groundZ. Draw and WorldBounds use the same
 * rectangle and matrix, so the bounds match what is drawn. Both ask for a texture first, as
 * LocalRect reads its size when there is no sprite.
 */
#include "engine/render/renderers/ProjectedShadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/data/Register.h"

namespace engine {

constexpr int kShadowOrder = -1000;

ProjectedShadow::ProjectedShadow() {
    SetSortingOrder(kShadowOrder);
}

void ProjectedShadow::Draw(DrawList& list) {
    if (!MainTexture()) return;
    const Rect uv = sprite ? sprite->Uv() : Rect{0.f, 0.f, 1.f, 1.f};
    list.AddQuads(MakeQuad(LocalRect(), uv), ToGround(), MakePaint(MainTexture(), color.WithAlpha(color.a * opacity)));
}

std::optional<Bounds> ProjectedShadow::WorldBounds() const {
    return MainTexture() ? Bounds::Of(LocalRect()).Transformed(ToGround()) : Bounds();
}

Rect ProjectedShadow::LocalRect() const {
    const Vec2 pixels = sprite ? sprite->Size() : MainTexture()->Size();
    // Keeps the picture's proportions: 64 by 32 pixels at size 0.3 give half extents of 0.6 and
    // 0.3.
    const Vec2 half = pixels / pixels.y * std::abs(size);
    return Rect::FromCorners(-half, half);
}

Mat4 ProjectedShadow::ToGround() const {
    const Node& node = GetNode();
    const Vec3 angles = node.Euler() * Vec3(!freezeX, !freezeY, !freezeZ);
    const Mat4 turned = glm::mat4_cast(FromEuler(angles) * FromEuler(rotationOffset));
    const Mat4 toWorld = glm::scale(glm::translate(Mat4(1.f), node.ToWorld(offset)) * turned, node.WorldScale());

    Mat4 flatten(1.f);
    // Moves a point by slant times (groundZ - z) and sets its z to groundZ: with the defaults, z =
    // 0 shifts by (0.2, -0.2) and lands at 1.
    flatten[2] = Vec4(-slant, 0.f, 0.f);
    flatten[3] = Vec4(slant * groundZ, groundZ, 1.f);
    return flatten * toWorld;
}

}  // namespace engine

REGISTER_CLASS(engine::ProjectedShadow, engine::Renderer, sprite, color, opacity, size, offset, rotationOffset, freezeX,
               freezeY, freezeZ, groundZ, slant);
