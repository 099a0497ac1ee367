/*
 * Copies a graphic's triangles, moved and tinted, and puts the copies ahead of the originals in
 * one stream that replaces the mesh's triangles. Both setters mark the mesh dirty after storing
 * their value.
 */
#include "engine/ui/graphics/Shadow.h"

#include "engine/core/data/Register.h"

namespace engine {

void Shadow::SetEffectColor(Color color) {
    mEffectColor_ = color;
    MarkMeshDirty();
}

void Shadow::SetEffectDistance(Vec2 distance) {
    mEffectDistance_ = distance;
    MarkMeshDirty();
}

Vertex Shadow::Shifted(Vertex vertex, Vec2 offset) const {
    vertex.position += Vec3(offset, 0.f);
    vertex.color = mEffectColor_.WithAlpha(vertex.color.a * mEffectColor_.a);
    return vertex;
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    const std::vector<Vertex> stream = mesh.TriangleStream();
    if (stream.empty()) return;
    // The shadow comes first, so that the graphic is drawn over it.
    std::vector<Vertex> shadowed;
    shadowed.reserve(2 * stream.size());
    for (const Vertex& vertex : stream) shadowed.push_back(Shifted(vertex, mEffectDistance_));
    shadowed.insert(shadowed.end(), stream.begin(), stream.end());
    // At exactly twice the old length, the stream counts as two copies, so the shadow keeps the
    // graphic's textures.
    mesh.SetTriangleStream(std::move(shadowed));
}

}  // namespace engine

REGISTER_CLASS(engine::Shadow, MeshModifier, mEffectColor_, mEffectDistance_);
