/*
 * A mesh change only raises a flag, and the late update then rebuilds the target once, however
 * many changes came before it.
 */
#include "framework/ui/display/UI_RebuiildLayout.h"

#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"

void UI_RebuiildLayout::ModifyMesh(UiMesh& mesh) {
    if (IsRunning()) MarkRebuild();
}

void UI_RebuiildLayout::LateUpdate() {
    if (std::exchange(mNeedRefresh_, false) && mDestRT_) Layouts::RebuildNow(*mDestRT_);
}

REGISTER_CLASS(UI_RebuiildLayout, MeshModifier, mDestRT_);
