/*
 * Connects a timeline's tracks to objects that are known only by their registered names, once, at
 * the start.
 */
#include "battle/timeline/TimeLineObjectBinder.h"

#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/core/data/Register.h"
#include "game/flow/registries/SceneRegistry.h"

void TimeLineObjectBinder::OnStart() {
    const Handle<TimelineDirector> director = GetComponent<TimelineDirector>();
    if (!director) return;
    for (const auto& [track, name] : mBindDataSaver_) {
        // An object that is not registered at this moment is not looked for again.
        const Handle<Node> object = Manager<SceneRegistry>().GetRegisterGameObject(name);
        if (object) director->Bind(director->FindTrack(track), object);
    }
}

REGISTER_CLASS(TimeLineObjectBinder, Component, mBindDataSaver_);
