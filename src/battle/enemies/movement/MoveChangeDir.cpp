/*
 * Turns the node by comparing its position with that of the last frame.
 */
#include "battle/enemies/movement/MoveChangeDir.h"

#include "battle/bullets/tasks/TargetSearch.h"
#include "engine/core/data/Register.h"

void MoveChangeDir::Update() {
    if (Time::Delta() <= 0.f) return;
    const Vec3 position = GetNode().Position();
    // Standing still gives no direction, so the node keeps its angle.
    if (mLastPos_ != Vec3(0.f) && mLastPos_ != position) {
        TargetSearch::TurnTowards(GetNode(), TargetSearch::FacingAngle(position - mLastPos_), mChangeRate_);
    }
    mLastPos_ = position;
}

REGISTER_CLASS(MoveChangeDir, Component, mChangeRate_);
