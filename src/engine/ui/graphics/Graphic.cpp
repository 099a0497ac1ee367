/*
 * Caches a graphic's mesh and rebuilds it only when it is dirty. Marking a running graphic queues
 * it with UiUpdater, and GetMesh does the building: BuildMesh fills the mesh, then the enabled
 * modifiers change it in turn. The build also records the rectangle and which modifiers were on,
 * and MeshStillFits compares these later.
 */
#include "engine/ui/graphics/Graphic.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/render/assets/Material.h"
#include "engine/ui/canvas/UiUpdater.h"
#include "engine/ui/graphics/MeshModifier.h"
#include "engine/ui/layout/Layouts.h"

namespace engine {

Rect Graphic::HitArea() const {
    const Rect rect = GetRect().LocalRect();
    return Rect::FromCorners(rect.Min() - mHitMargin_.Low(), rect.Max() + mHitMargin_.High());
}

void Graphic::MarkMeshDirty() {
    // Only the first mark queues. A graphic that is not running just keeps the flag, and OnEnable
    // queues it.
    if (!std::exchange(mMeshDirty_, true) && IsRunning()) Use<UiUpdater>().QueueMesh(*this);
}

void Graphic::CheckModifiers() {
    if (!mMeshDirty_ && !MeshStillFits()) {
        MarkMeshDirty();
    } else if (mMeshDirty_ && !Engine::Draws() && IsRunning()) {
        // A run that nobody sees leaves dirty the meshes that only make looks: a modifier that comes may give this one
        // effects, and then it is built.
        Use<UiUpdater>().QueueMesh(*this);
    }
}

const UiMesh& Graphic::GetMesh() {
    // The flag is cleared before building, so a mark made during the build stays for another one.
    if (std::exchange(mMeshDirty_, false)) {
        mMesh_.Clear();
        BuildMesh(mMesh_);
        mMeshRect_ = GetRect().LocalRect();
        for (AppliedModifier& each : Modifiers()) {
            each.enabled = each.modifier && each.modifier->IsEnabled();
            if (each.enabled) each.modifier->ModifyMesh(mMesh_);
        }
    }
    return mMesh_;
}

bool Graphic::MeshHasEffects() {
    // Asks each modifier for its present state, since the recorded one dates from the last build.
    return BuildsMoreThanMesh() || std::ranges::any_of(Modifiers(), [](const AppliedModifier& each) {
               return each.modifier && each.modifier->IsEnabled() && each.modifier->DoesMoreThanModify();
           });
}

bool Graphic::MeshStillFits() const {
    // Before the modifiers are first found the version is empty and equals none, so the mesh does
    // not fit.
    if (GetRect().LocalRect() != mMeshRect_ || mModifiersVersion_ != GetNode().ComponentsVersion()) return false;
    return std::ranges::all_of(mModifiers_, [](const AppliedModifier& each) {
        // A modifier that is gone counts as a change, as does one switched since the build.
        return each.modifier && each.modifier->IsEnabled() == each.enabled;
    });
}

std::vector<Graphic::AppliedModifier>& Graphic::Modifiers() {
    const Node& node = GetNode();
    if (mModifiersVersion_ == node.ComponentsVersion()) return mModifiers_;
    mModifiers_.clear();
    for (const Handle<MeshModifier>& modifier : node.GetComponents<MeshModifier>()) mModifiers_.push_back({modifier});
    mModifiersVersion_ = node.ComponentsVersion();
    return mModifiers_;
}

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.AddQuad(GetRect().LocalRect(), {0.f, 0.f, 1.f, 1.f}, mColor_);
}

void Graphic::OnEnable() {
    // Sets the flag directly, so that the next line queues once, whether the mesh was dirty before
    // or has just become so.
    if (!mMeshDirty_ && !MeshStillFits()) mMeshDirty_ = true;
    if (mMeshDirty_) Use<UiUpdater>().QueueMesh(*this);
    MarkLayoutDirty();
}

void Graphic::OnDisable() {
    Layouts::MarkDirtyOnDisable(GetNode());
}

void Graphic::OnRectChanged() {
    MarkMeshDirty();
}

}  // namespace engine

REGISTER_CLASS(engine::Graphic, Widget, mColor_, mMaterial_, mHitTarget_, mHitMargin_);
