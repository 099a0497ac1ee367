#include "engine/ui/graphics/MeshModifier.h"

#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

void MeshModifier::MarkMeshDirty() const {
    if (const Handle<Graphic> graphic = GetComponent<Graphic>()) graphic->MarkMeshDirty();
}

void MeshModifier::OnEnable() {
    // Coming on with its node, it is already in the mesh that the graphic keeps.
    if (const Handle<Graphic> graphic = GetComponent<Graphic>()) graphic->CheckModifiers();
}

void MeshModifier::OnDisable() {
    // Going off with its node, it still shapes the mesh: the graphic looks again when it comes back.
    if (GetNode().IsActive()) MarkMeshDirty();
}

}  // namespace engine

REGISTER_CLASS(engine::MeshModifier, Widget);
