#pragma once

#include "engine/ui/graphics/MeshModifier.h"

namespace engine {

/// Draws the graphic once more below itself, moved by the distance and in the effect colour.
class Shadow : public MeshModifier {
public:
    void ModifyMesh(UiMesh& mesh) override;

    Color EffectColor() const { return mEffectColor_; }
    void SetEffectColor(Color color);
    /// In the node's units; x to the right, y up.
    Vec2 EffectDistance() const { return mEffectDistance_; }
    void SetEffectDistance(Vec2 distance);

protected:
    /// The vertex moved, in the effect colour, with the vertex's alpha scaled by the effect's.
    Vertex Shifted(Vertex vertex, Vec2 offset) const;

private:
    friend Reflect<Shadow>;

    Color mEffectColor_{0.f, 0.f, 0.f, 0.5f};
    Vec2 mEffectDistance_{1.f, -1.f};
};

}  // namespace engine
