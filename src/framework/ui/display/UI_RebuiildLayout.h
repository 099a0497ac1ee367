#pragma once

#include "engine/ui/graphics/MeshModifier.h"
#include "framework/Prelude.h"

/// Lays another node out again whenever the graphic on its own node, usually a text, has changed.
class UI_RebuiildLayout final : public MeshModifier {
public:
    void ModifyMesh(UiMesh& mesh) override;
    bool DoesMoreThanModify() const override { return true; }

    Handle<Node> mDestRT_;

private:
    void OnStart() override { MarkRebuild(); }
    void LateUpdate() override;
    void MarkRebuild() { mNeedRefresh_ |= static_cast<bool>(mDestRT_); }

    bool mNeedRefresh_ = true;
};
