#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/assets/Sprite.h"

namespace engine {

/// What lines and trails share: a band along a path that turns to face the view. The texture's u runs along it from
/// the start, and its v across. Widths are world units, whatever the node's scale.
class RibbonRenderer : public Renderer {
public:
    void Draw(DrawList& list) final;
    std::optional<Bounds> WorldBounds() const final;
    const Texture* MainTexture() const final { return sprite ? sprite->texture.get() : Renderer::MainTexture(); }

    /// Stretched over the whole band, in place of the material's texture.
    std::shared_ptr<Sprite> sprite;
    /// Repeats the material's texture once to a world unit, rather than stretching it.
    bool tiled = false;
    Color startColor = kWhite;
    Color endColor = kWhite;
    /// Adds light whatever the material's blend.
    bool additive = false;
    /// More than 0 rounds the corners, or the ends.
    int cornerVertices = 0;
    int capVertices = 0;

protected:
    virtual std::vector<Vec3> WorldPath() const = 0;
    /// At a fraction of the length.
    virtual float WidthAt(float along) const = 0;
};

}  // namespace engine
