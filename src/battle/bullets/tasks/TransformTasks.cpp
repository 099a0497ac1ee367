/*
 * Moves and rotates nodes through tweens whose settings come from the behaviour tree. Each
 * concrete task builds its bare tween, and TransformTask::PlayEased adds the shared settings of
 * relative change, easing and delay before playing it. Moves correct their height through TargetY
 * first.
 */
#include "battle/bullets/tasks/TransformTasks.h"

#include "engine/core/data/Register.h"

namespace {

constexpr float kDefaultMoveSeconds = 0.0167f;
constexpr float kDefaultTurnSeconds = 0.25f;
constexpr float kAuthoredHeightOffset = 0.3f;

}  // namespace

void TransformTask::PlayEased(const Tween& tween) {
    Play(tween.Relative(Read(mRelativeMove_)).SetEase(Read(ease)).Delay(Read(delay)));
}

MoveTask::MoveTask() : TransformTask(kDefaultMoveSeconds) {}

float MoveTask::TargetY(float authoredY) const {
    // An absolute height is lowered, so 5 becomes 4.7. A relative one is a distance and not a
    // place, so it stays 5.
    return Read(mRelativeMove_) ? authoredY : authoredY - kAuthoredHeightOffset;
}

void AxisMoveTask::OnExecute() {
    // Only the y axis carries the height offset; x and z are used as authored.
    const float target = mAxis_ == Axis::eY ? TargetY(destinationPosition) : destinationPosition;
    PlayMove(Tween(Agent()).MoveLocal(Agent(), mAxis_, target, Read(duration)));
}

void FSM_MoveObjectEx_Action::OnExecute() {
    const Handle<Node> goal = Read(destination);
    // A goal node takes precedence over the authored position, which is read only without one.
    // Either height then goes through TargetY.
    toVector = goal ? goal->Position() : Read(destinationPosition);
    toVector.y = TargetY(toVector.y);
    PlayMove(Tween(Agent()).MoveLocal(Agent(), toVector, Read(duration)));
}

RotateTask::RotateTask() : TransformTask(kDefaultTurnSeconds) {}

Tween FSM_RotateObjectEx_Action::MakeTurn(Vec3 degrees, float seconds) const {
    const Tween tween(Agent());
    // Any space other than eSelf turns the node in world space.
    return space == Space::eSelf ? tween.RotateLocalBy(Agent(), degrees, seconds)
                                 : tween.RotateBy(Agent(), degrees, seconds);
}

Tween FSM_RotateObjectExNotBlend_Action::MakeTurn(Vec3 degrees, float seconds) const {
    const Tween tween(Agent());
    return space == Space::eSelf ? tween.RotateLocal(Agent(), degrees, seconds)
                                 : tween.Rotate(Agent(), degrees, seconds);
}

REGISTER_ENUM(TransformTask::Space, eWorld, eSelf);
REGISTER_CLASS(TransformTask, TweenTask, space, mRelativeMove_, duration, ease, delay);
REGISTER_CLASS(MoveTask, TransformTask, snapping);
// This destinationPosition is a single number, while FSM_MoveObjectEx_Action has a vector of the
// same name, so each class registers its own.
REGISTER_CLASS(AxisMoveTask, MoveTask, destinationPosition);
REGISTER_CLASS(FSM_MoveX_Action, AxisMoveTask);
REGISTER_CLASS(FSM_MoveY_Action, AxisMoveTask);
REGISTER_CLASS(FSM_MoveZ_Action, AxisMoveTask);
REGISTER_CLASS(FSM_MoveObjectEx_Action, MoveTask, destination, destinationPosition);
REGISTER_CLASS(RotateTask, TransformTask, destinationRotation);
REGISTER_CLASS(FSM_RotateObjectEx_Action, RotateTask);
REGISTER_CLASS(FSM_RotateObjectExNotBlend_Action, RotateTask);
