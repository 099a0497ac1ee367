#pragma once

#include <memory>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/assets/Sprite.h"

namespace engine {

/// A flat silhouette that follows its node on a ground plane behind the play field. It is drawn below whatever else is
/// in the default sorting layer, unless a sorting group takes it in.
class ProjectedShadow final : public Renderer {
public:
    ProjectedShadow();

    void Draw(DrawList& list) override;
    std::optional<Bounds> WorldBounds() const override;
    const Texture* MainTexture() const override { return sprite ? sprite->texture.get() : Renderer::MainTexture(); }

    /// The shape, where the material's texture is not. With neither there is no shadow.
    std::shared_ptr<Sprite> sprite;
    Color color = kBlack;
    float opacity = 0.2f;
    /// Half its height, in the node's units.
    float size = 0.3f;
    /// In the node's space.
    Vec3 offset{0.f};
    /// Degrees, added to the node's rotation.
    Vec3 rotationOffset{0.f};
    /// Ignores the node's rotation about that axis.
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;
    /// The ground's world z, and how far the light carries a point sideways for each unit that it falls.
    float groundZ = 1.f;
    Vec2 slant{0.2f, -0.2f};

private:
    Rect LocalRect() const;
    Mat4 ToGround() const;
};

}  // namespace engine
