/*
 * Keeps the director listed under its name for as long as the component exists.
 */
#include "battle/timeline/TimeLineRegister.h"

#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"
#include "game/flow/show/TimelinePlayers.h"

void TimeLineRegister::OnCreate() {
    Manager<TimelinePlayers>().RegisterTimeLinePlayer(TimeLineName, GetComponent<TimelineDirector>());
}

void TimeLineRegister::OnDestroy() {
    // The manager can be gone before this component, and then there is nothing to unregister from.
    if (HasManager()) Manager<TimelinePlayers>().UnRegisterTimeLinePlayer(TimeLineName);
}

REGISTER_CLASS(TimeLineRegister, Component, TimeLineName);
