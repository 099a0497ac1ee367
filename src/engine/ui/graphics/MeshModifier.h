#pragma once

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/graphics/UiMesh.h"

namespace engine {

/// Changes the mesh of the graphic on its node each time that is built. Several work in the order of adding.
class MeshModifier : public Widget {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;
    /// For a modifier whose ModifyMesh does more than change the mesh.
    virtual bool DoesMoreThanModify() const { return false; }

protected:
    /// Call after changing a setting.
    void MarkMeshDirty() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
