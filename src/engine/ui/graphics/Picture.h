#pragma once

#include "engine/ui/graphics/UiMesh.h"

namespace engine {

/// A part of a texture laid over a rectangle, and the ways to add it to a mesh.
struct Picture {
    Rect rect;
    Rect uv{0.f, 0.f, 1.f, 1.f};
    Color color;

    void AddWhole(UiMesh& mesh) const { mesh.AddQuad(rect, uv, color); }
    /// The part given as fractions of the picture.
    void AddPart(UiMesh& mesh, const Rect& part) const;
    /// The border is left, bottom, right, top: as drawn, and as fractions of the picture. It shrinks if it must.
    void AddSliced(UiMesh& mesh, Vec4 border, Vec4 borderFractions) const;
    /// From the bottom left, with the last tiles cut.
    void AddTiled(UiMesh& mesh, Vec2 tileSize) const;
    /// A slice of pie round the middle. Angles are degrees counter-clockwise from the right; the sweep may be negative.
    void AddSector(UiMesh& mesh, float start, float sweep) const;
};

}  // namespace engine
