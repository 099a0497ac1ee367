/*
 * Adds the offset to each listed node's local position, leaving z alone; a node listed twice moves
 * twice.
 */
#include "framework/ui/display/UI_ChangePosition.h"

#include "engine/core/data/Register.h"

void UI_ChangePosition::OnStart() {
    for (const Handle<Node>& node : mGameOjectList_) {
        if (node) node->SetLocalPosition(node->LocalPosition() + Vec3(mOffset_, 0.f));
    }
}

REGISTER_CLASS(UI_ChangePosition, Component, mGameOjectList_, mOffset_);
