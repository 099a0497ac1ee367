#pragma once

#include <memory>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/assets/Sprite.h"

namespace engine {

/// Shows one sprite in its node's plane.
class SpriteRenderer final : public Renderer {
public:
    void Draw(DrawList& list) override;
    std::optional<Bounds> WorldBounds() const override;
    const Texture* MainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }

    std::shared_ptr<Sprite> sprite;
    Color color = kWhite;
    bool flipX = false;
    bool flipY = false;
    /// Adds light whatever the material's blend.
    bool additive = false;
    /// In world units, where the sprite's own is not wanted. The sprite's border is not stretched.
    std::optional<Vec2> size;

private:
    Rect LocalRect() const;
    Mat4 FlippedToWorld() const;
    void DrawSliced(DrawList& list, const Paint& paint) const;
};

}  // namespace engine
