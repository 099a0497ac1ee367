/*
 * Starts a timeline director when the component starts, at once or after a delay.
 */
#include "framework/frames/timeline/TimelineDirectorControl.h"

#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"

void TimelineDirectorControl::OnStart() {
    if (!mUseCustomPD_) mPD_ = GetComponent<TimelineDirector>();
    if (!mPD_) return;
    if (mDelayTime_ <= 0.f) return mPD_->Play();
    // The handle is tested again because the director may be gone when the delay ends.
    CallAfter(Seconds(mDelayTime_), [this] {
        if (mPD_) mPD_->Play();
    });
}

REGISTER_CLASS(TimelineDirectorControl, Component, mUseCustomPD_, mPD_, mDelayTime_);
