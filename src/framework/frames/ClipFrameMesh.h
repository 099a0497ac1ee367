#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/assets/Material.h"
#include "engine/render/assets/Mesh.h"
#include "framework/Prelude.h"

class ClipAnimationData;

/// How the sprites of a frame are turned into a mesh.
struct ClipFrameLook {
    /// By texture index. They give the textures' sizes; a sprite without one is not drawn.
    std::span<const std::shared_ptr<Material>> sourceMaterials;
    bool mirrored = false;
    /// The depth from one drawn sprite to the next.
    float zSpacing = 0.f;
};

/// A frame's mesh as it is built. The buffers are kept from frame to frame: they grow to the largest frame seen and
/// never shrink, and a sprite that is not drawn leaves its vertices as they were.
struct ClipFrameBuffers {
    static const Mesh::Triangles EmptySubMesh;

    /// Sprite k owns the four entries from 4 * k in each of these.
    std::vector<Vec3> vertexBuffer;
    std::vector<Vec2> uvBuffer;
    std::vector<Color> colorBuffer;
    /// One triangle list for each sub-mesh opened so far; the frame fills the first of them.
    std::vector<Mesh::Triangles> submeshes;
    /// The texture of each sub-mesh that the frame fills, in order.
    std::vector<int> materialIndexBuffer;
};

/// Builds a frame into the buffers, or nothing for one that the clip lacks. Each run of sprites on one texture is a
/// sub-mesh.
void BuildClipFrameMesh(const ClipAnimationData& clip, int frame, const ClipFrameLook& look, ClipFrameBuffers& buffers);
/// Gives the mesh all of the buffers' vertices, and `subMeshCount` sub-meshes of which those past the frame's are
/// empty.
void ApplyClipFrameMesh(const ClipFrameBuffers& buffers, size_t subMeshCount, Mesh& mesh);
