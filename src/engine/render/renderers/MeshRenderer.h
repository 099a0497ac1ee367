#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// Shows a mesh, which may change from frame to frame. Its triangles are drawn in the order given.
class MeshRenderer final : public Renderer {
public:
    void Draw(DrawList& list) override;
    std::optional<Bounds> WorldBounds() const override;

    std::shared_ptr<Mesh> mesh;
    /// One for each sub-mesh; a sub-mesh without one takes the renderer's material.
    std::vector<std::shared_ptr<Material>> materials;
};

}  // namespace engine
