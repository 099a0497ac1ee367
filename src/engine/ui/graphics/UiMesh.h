#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/assets/Mesh.h"

namespace engine {

class Texture;

/// The triangles of one graphic, in its node's space.
struct UiMesh {
    /// The indices from `firstIndex` up to the next run's show this texture. Without one they are plain colour.
    struct Run {
        std::shared_ptr<Texture> texture;
        size_t firstIndex = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Run> runs;

    void Clear();
    /// For the triangles that are added from now on.
    void UseTexture(const std::shared_ptr<Texture>& texture);
    /// `uv.Min()` goes to the bottom-left corner.
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    /// A convex outline: a triangle, a quad or more.
    void AddPolygon(std::span<const Vertex> corners);

    /// Three vertices for each triangle, and so six for a quad.
    std::vector<Vertex> TriangleStream() const;
    /// Replaces the triangles. A stream that is a whole number of times as long as the old one is taken for so many
    /// copies of it, each with the old textures.
    void SetTriangleStream(std::vector<Vertex> stream);
};

}  // namespace engine
