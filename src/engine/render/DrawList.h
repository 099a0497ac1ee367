#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/base/Math.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/frame/Batch.h"

namespace engine {

class Camera;
class Material;
class Sprite;

/// What triangles are painted with. All that it points to must live until the frame is drawn.
struct Paint {
    /// Null for the material's texture, or else plain white.
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    /// Multiplies the colours of the vertices and the material.
    Color tint = kWhite;
    const MaterialProperties* properties = nullptr;
    /// Adds light whatever the material's blend.
    bool additive = false;
};

/// The triangles of one view, in the order of drawing. Neighbours with one texture, clip and shader become one batch.
class DrawList {
public:
    /// Empties the list for a new view.
    void Begin(const Mat4& worldToClip, const Camera* camera = nullptr);
    /// Null for the overlay.
    const Camera* GetCamera() const { return mCamera_; }
    /// The direction in which the view looks, for things that turn to face it.
    Vec3 ViewDirection() const;

    /// Three indices to a triangle; throws std::out_of_range for one beyond the vertices.
    void Add(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const Mat4& toWorld,
             const Paint& paint);
    /// Three vertices to a triangle.
    void AddTriangles(std::span<const Vertex> vertices, const Mat4& toWorld, const Paint& paint);
    /// Four vertices to a quad, in order around it.
    void AddQuads(std::span<const Vertex> vertices, const Mat4& toWorld, const Paint& paint);
    /// The sprite at its own size around its pivot, with its own texture.
    void AddSprite(const Sprite& sprite, const Mat4& toWorld, Paint paint);

    /// Until PopClip, draws only within the upright box that the rectangle covers on screen, and within outer clips.
    void PushClip(const Rect& rect, const Mat4& toWorld);
    void PopClip();

    /// What is added between these two is not shown: it is the shape of a mask. Until PopMask, all that follows is
    /// drawn only where that shape is not transparent, and within outer masks.
    void BeginMask();
    void EndMask();
    void PopMask();

    /// Puts the batches in their final order, and drops those that an opaque quad over the whole view, drawn after
    /// them, hides. A quad of one plain colour goes too: the view is cleared to its colour instead.
    void End();
    /// The colour of the plain quad over the whole view that End dropped, if any.
    const std::optional<Color>& CoveringColor() const { return mCoveringColor_; }
    const Mat4& WorldToClip() const { return mWorldToClip_; }
    const std::vector<PackedVertex>& Vertices() const { return mVertices_; }
    const std::vector<uint32_t>& Indices() const { return mIndices_; }
    /// Each is one draw call.
    const std::vector<Batch>& Batches() const { return mBatches_; }

private:
    struct MaskShape {
        size_t firstBatch = 0;
        size_t endBatch = 0;
    };

    /// Adds the vertices, opens a batch that can take `indexCount` more, and returns the first vertex's index.
    uint32_t Append(std::span<const Vertex> vertices, size_t indexCount, const Mat4& toWorld, const Paint& paint);
    BatchState StateFor(const Paint& paint, const Bounds& uvBounds) const;
    void DropCovered();

    Mat4 mWorldToClip_{1.f};
    const Camera* mCamera_ = nullptr;
    std::vector<PackedVertex> mVertices_;
    std::vector<uint32_t> mIndices_;
    std::vector<Batch> mBatches_;
    std::vector<Rect> mClips_;
    std::vector<MaskShape> mMasks_;
    bool mShapingMask_ = false;
    std::optional<Color> mCoveringColor_;
};

}  // namespace engine
