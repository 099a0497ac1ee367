#pragma once

#include <memory>
#include <string>

#include "engine/render/assets/MaterialProperties.h"
#include "engine/render/assets/Texture.h"

namespace engine {

class Shader;

enum class Blend { eAlpha, eAdditive };

/// How a material takes part in cutting holes, whichever of the two is drawn first.
enum class CutOut {
    eNone,
    /// Shows nothing, and marks its shape as a hole.
    eWrite,
    /// Is not drawn in the holes.
    eTest,
};

/// How triangles are painted. Blend, colour, grey, flash and the texture's placement travel in the vertices, so
/// materials that differ only in those share a draw call. Having no material is having a default one.
class Material final : public Asset {
public:
    /// A copy to change without touching the shared asset.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    /// Null for the standard one.
    std::shared_ptr<Shader> shader;
    /// For a renderer that brings none of its own; with neither, plain white.
    std::shared_ptr<Texture> texture;
    Color color = kWhite;
    Blend blend = Blend::eAlpha;
    /// From 0 to 1: how far colours fade to grey, and how far they turn into the flash colour.
    float grey = 0.f;
    float flash = 0.f;
    Color flashColor = kWhite;
    /// Texture coordinates become uv * textureScale + textureOffset + scroll * game seconds.
    Vec2 textureScale{1.f};
    Vec2 textureOffset{0.f};
    Vec2 scroll{0.f};
    CutOut cutOut = CutOut::eNone;
    /// Hides triangles that run counter-clockwise on screen. There is no depth buffer, so solid shapes need this.
    bool hideBackFaces = false;
    MaterialProperties properties;
};

}  // namespace engine
