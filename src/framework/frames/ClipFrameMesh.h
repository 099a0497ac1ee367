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

/// Rewrites the mesh to show a frame, or nothing for one that the clip lacks. Sprite k owns the vertices from 4 * k;
/// each run of sprites on one texture is a sub-mesh. The mesh never shrinks. Returns the texture of each run.
std::vector<int> BuildClipFrameMesh(const ClipAnimationData& clip, int frame, const ClipFrameLook& look, Mesh& mesh);
