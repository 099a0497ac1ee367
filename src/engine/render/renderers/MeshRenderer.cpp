/*
 * Queues a mesh in the draw list, one entry per sub-mesh, and gives its box in world space.
 */
#include "engine/render/renderers/MeshRenderer.h"

#include "engine/core/data/Register.h"

namespace engine {

void MeshRenderer::Draw(DrawList& list) {
    if (!mesh) return;
    for (size_t i = 0; i < mesh->subMeshes.size(); ++i) {
        Paint paint = MakePaint();
        // The list may be shorter than the sub-meshes or hold nulls; both keep the paint's own
        // material.
        if (i < materials.size() && materials[i]) paint.material = materials[i].get();
        list.Add(mesh->vertices, mesh->subMeshes[i], GetNode().LocalToWorld(), paint);
    }
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    return mesh ? mesh->LocalBounds().Transformed(GetNode().LocalToWorld()) : Bounds();
}

}  // namespace engine

REGISTER_CLASS(engine::MeshRenderer, engine::Renderer, mesh, materials);
