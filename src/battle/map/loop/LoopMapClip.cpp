/*
 * Finds a clip's optional details once as it starts, and rolls for each of them then and at every
 * later refresh.
 */
#include "battle/map/loop/LoopMapClip.h"

#include "engine/core/data/Register.h"

void LoopMapClip::OnStart() {
    mRandomObject_ = GetNode().GetComponentsInChildren<LoopMapRandomShowObject>();
    RefreshRandomObjects();
}

void LoopMapClip::RefreshRandomObjects() {
    for (const auto& detail : mRandomObject_) {
        // With a rate of 0.25, rolls from 0.25 up show the detail, about three in four.
        if (detail) detail->GetNode().SetActive(detail->mShowRate_ <= Random::Range(0.f, 1.f));
    }
}

REGISTER_CLASS(LoopMapRandomShowObject, Component, mShowRate_);
REGISTER_CLASS(LoopMapClip, Component, mClipStartPosition_, mClipEndPosition_);
