/*
 * Registers the component under its name, together with the fields that point into the plane's
 * model.
 */
#include "battle/player/model/PlayerPlaneInfo.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(PlayerPlaneInfo, Component, mAllChildrenObject_, mAnimator_, mTimelineDirector_, mWingmanLTrans_,
               mWingmanRTrans_, mSuitTrans_);
