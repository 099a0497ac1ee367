#pragma once

#include <cstdint>

#include "engine/render/assets/Bitmap.h"
#include "engine/render/assets/MaterialProperties.h"

namespace engine {

class Shader;
class Texture;

/// A vertex as the shader takes it. With premultiplied texels, a pixel is `texel * multiply + texel.a * add`, so
/// tint, flash and additive blending (a multiplier with no alpha) need no change of state.
struct PackedVertex {
    Vec3 position;
    Vec2 uv;
    Pixel multiply;
    /// Its alpha is how grey the texel becomes.
    Pixel add;
};

enum class StencilUse : uint8_t { eDraw, eRaiseMask, eLowerMask, eCutHole, eDrawAroundHoles };

/// All that two runs of triangles must share to be one draw call.
struct BatchState {
    static constexpr Rect kNoClip{0.f, 0.f, 1.f, 1.f};

    const Texture* texture = nullptr;
    bool repeatU = false;
    bool repeatV = false;
    bool hideBackFaces = false;
    StencilUse stencil = StencilUse::eDraw;
    /// How many masks it lies within.
    uint8_t maskDepth = 0;
    /// In fractions of the view, from the bottom left.
    Rect clip = kNoClip;
    /// Null for the standard shader, which takes neither of the two below.
    const Shader* shader = nullptr;
    Rect region;
    MaterialProperties uniforms;

    bool operator==(const BatchState&) const = default;
};

struct Batch {
    BatchState state;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    /// Whether any vertex asks for grey or flash; a batch without takes a cheaper shader.
    bool hasEffects = false;
    /// Whether every vertex is opaque. With an opaque texture and the standard shader, each pixel then hides what
    /// lies beneath it, and the batch is drawn without blending, which gives the same picture for less work.
    bool opaqueVertices = true;
};

}  // namespace engine
