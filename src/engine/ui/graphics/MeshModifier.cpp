#include "engine/ui/graphics/MeshModifier.h"

#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

void MeshModifier::MarkMeshDirty() const {
    if (const Handle<Graphic> graphic = GetComponent<Graphic>()) graphic->MarkMeshDirty();
}

}  // namespace engine

REGISTER_CLASS(engine::MeshModifier, Widget);
