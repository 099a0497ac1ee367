#include "engine/ui/graphics/Graphic.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Material.h"
#include "engine/ui/canvas/UiUpdater.h"
#include "engine/ui/graphics/MeshModifier.h"

namespace engine {

Rect Graphic::HitArea() const {
    const Rect rect = GetRect().LocalRect();
    return Rect::FromCorners(rect.Min() - mHitMargin_.Low(), rect.Max() + mHitMargin_.High());
}

void Graphic::MarkMeshDirty() {
    if (!std::exchange(mMeshDirty_, true) && IsRunning()) Use<UiUpdater>().QueueMesh(*this);
}

const UiMesh& Graphic::GetMesh() {
    if (std::exchange(mMeshDirty_, false)) {
        mMesh_.Clear();
        BuildMesh(mMesh_);
        for (const Handle<MeshModifier>& modifier : GetNode().GetComponents<MeshModifier>()) {
            if (modifier && modifier->IsEnabled()) modifier->ModifyMesh(mMesh_);
        }
    }
    return mMesh_;
}

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.AddQuad(GetRect().LocalRect(), {0.f, 0.f, 1.f, 1.f}, mColor_);
}

void Graphic::OnEnable() {
    // The rectangle may have changed meanwhile.
    mMeshDirty_ = true;
    Use<UiUpdater>().QueueMesh(*this);
    MarkLayoutDirty();
}

void Graphic::OnDisable() {
    MarkLayoutDirty();
}

void Graphic::OnRectChanged() {
    MarkMeshDirty();
}

}  // namespace engine

REGISTER_CLASS(engine::Graphic, Widget, mColor_, mMaterial_, mHitTarget_, mHitMargin_);
