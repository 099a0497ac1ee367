/*
 * Passes the end of a clip on the node's own skeleton on to one callback, which may be unset.
 */
#include "services/animation/SkelExtend.h"

#include "engine/animation/skeleton/SkeletonRenderer.h"
#include "engine/core/data/Register.h"

void SkelExtend::OnCreate() {
    const Handle<SkeletonRenderer> skeleton = GetNode().GetComponent<SkeletonRenderer>();
    if (!skeleton) return;
    // Drops an earlier listener first, so that an end is not reported twice.
    skeleton->OnComplete.Remove(mListener_);
    mListener_ = skeleton->OnComplete.Add(this, [this](const std::string&) {
        if (OnSkelComplete) OnSkelComplete();
    });
}

REGISTER_CLASS(SkelExtend, Component);
