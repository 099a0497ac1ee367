/*
 * Tags a tween with its node, then ends the action at once or when the tween completes.
 */
#include "battle/bullets/tasks/TweenTask.h"

#include "engine/core/data/Register.h"

void TweenTask::Play(const Tween& tween) {
    tween.SetId(Agent());
    if (Read(waitFinish)) {
        tween.OnComplete(EndActionLater(Read(finishEvent)));
    } else {
        EndAction();
    }
}

REGISTER_CLASS(TweenTask, ActionTask, waitFinish, finishEvent);
