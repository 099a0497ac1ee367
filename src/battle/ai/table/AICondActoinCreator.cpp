/*
 * Builds the machine's conditions and actions from table records. The two Register methods tie
 * numbers to creator functions in AIDataManager; a creator gets a record as Values, reads its
 * positions and passes them to a constructor. A record holds keys, not values, so Int and Text go
 * by way of the manager's shared maps. Position, conversion and constructor parameter belong
 * together and have to change together.
 */
#include "battle/ai/table/AICondActoinCreator.h"

#include "battle/ai/AIConditions.h"
#include "battle/ai/actions/EnemyActions.h"
#include "battle/ai/actions/FlowActions.h"
#include "battle/ai/actions/MoveActions.h"
#include "battle/ai/actions/SceneActions.h"
#include "battle/ai/actions/TurnActions.h"
#include "battle/ai/table/AIDataManager.h"

namespace {

using Creator = AICondActoinCreator;

// With vectorData {7, 9}, position 1 looks up key 9 in the store. A position past the end of the
// record, or a key the store lacks, gives 0 or an empty text, so a short record is read without an
// error.
template <class Value>
Value Fetch(const std::map<int, Value>& store, const AIBase& record, size_t position) {
    const auto found = position < record.vectorData.size() ? store.find(record.vectorData[position]) : store.end();
    return found == store.end() ? Value() : found->second;
}

/// Both kinds of straight move start with the angle, and are alike from the speed on.
StraightMoveAction::Settings MoveSettings(Creator::Values p, size_t speed) {
    // With the speed at 2, the distance is at 3, the mode at 4, the sync type at 5, the sync
    // frames at 6 and the reflection at 7. Only a reflection value of exactly 1 bounces.
    return {.angle = p.Int(0),
            .speed = p.Int(speed),
            .distance = p.Int(speed + 1),
            .mode = p.As<ObjectMoveMode>(speed + 2),
            .syncType = p.As<StraightMoveAction::AspectSyncType>(speed + 3),
            .syncFrames = p.Int(speed + 4),
            .reflect = p.Int(speed + 5) == 1};
}

}  // namespace

int Creator::Values::Int(size_t position) const {
    return Fetch(AIDataManager::GetInstance()->GetMapBaseDataInt32(), mRecord_, position);
}

std::string Creator::Values::Text(size_t position) const {
    return Fetch(AIDataManager::GetInstance()->GetMapBaseDataString(), mRecord_, position);
}

// Binds functions only; no condition is built here. The number 7 is not used, so a place in this
// list is not the number.
void Creator::RegisterAllAICond() {
    AIDataManager& table = *AIDataManager::GetInstance();
    table.RegisterAICondCreator(0, CondAlwaysCreator);
    table.RegisterAICondCreator(1, CondOnEnterGroupCreator);
    table.RegisterAICondCreator(2, CondGroupTimerTestCreator);
    table.RegisterAICondCreator(3, CondPreGroupNameTestCreator);
    table.RegisterAICondCreator(4, CondRandomValueTestCreator);
    table.RegisterAICondCreator(5, CondContextDataInGameTestCreator);
    table.RegisterAICondCreator(6, CondAniActionStateTestCreator);
    table.RegisterAICondCreator(8, CondGroupTimerFloatTestCreator);
    table.RegisterAICondCreator(9, CondEnemyHpPercentTestCreator);
    table.RegisterAICondCreator(10, CondGameVariablesTestCreator);
    table.RegisterAICondCreator(11, CondScreenRelativePosTestCreator);
}

// Has to run before an action is looked up by its number. The numbers 4, 7, 13, 19, 25, 28 and 32
// are not used here.
void Creator::RegisterAllAIAction() {
    AIDataManager& table = *AIDataManager::GetInstance();
    table.RegisterAIActionCreator(0, ActionChangeGroupCreator);
    table.RegisterAIActionCreator(1, ActionBreakCreator);
    table.RegisterAIActionCreator(2, ActionSetGameDataExInContextCreator);
    table.RegisterAIActionCreator(3, ActionPlayAniActionCreator);
    table.RegisterAIActionCreator(5, ActionActiveEmitterCreator);
    table.RegisterAIActionCreator(6, ActionInactiveEmitterCreator);
    table.RegisterAIActionCreator(8, ActionChangeDirByMoveDirCreator);
    table.RegisterAIActionCreator(9, ActionFaceToTargetObjectCreator);
    table.RegisterAIActionCreator(10, ActionDelayTimeCreator);
    table.RegisterAIActionCreator(11, ActionMoveObjectByOrientationCreator);
    table.RegisterAIActionCreator(12, ActionChangeObjectDirCreator);
    table.RegisterAIActionCreator(14, ActionMoveObjectByRelativeAngleCreator);
    table.RegisterAIActionCreator(15, ActionAIBreakCreator);
    table.RegisterAIActionCreator(16, ActionPlayAniActionAndPlayStateCreator);
    table.RegisterAIActionCreator(17, ActionTowardPlayerCreator);
    table.RegisterAIActionCreator(18, ActionSetObjectInvincibleCreator);
    table.RegisterAIActionCreator(20, ActionPlayAniActionAndPlayStateByEmitterIndexCreator);
    table.RegisterAIActionCreator(21, ActionObjectDieCreator);
    table.RegisterAIActionCreator(22, ActionControlPromoteFieldCreator);
    table.RegisterAIActionCreator(23, ActionPlaySoundCreator);
    table.RegisterAIActionCreator(24, ActionSetObjectInvincibleToggleCreator);
    table.RegisterAIActionCreator(26, ActionDisableEnemyColliderCreator);
    table.RegisterAIActionCreator(27, ActionRotateSelfCreator);
    table.RegisterAIActionCreator(29, ActionTeleportToPlayerCreator);
    table.RegisterAIActionCreator(30, ActionRotateSelfWithSecondCreator);
    table.RegisterAIActionCreator(31, ActionChangeGameVariableCreator);
    table.RegisterAIActionCreator(33, ActionCreatePrefabObjectCreator);
    table.RegisterAIActionCreator(34, ActionScreenMoveCreator);
    table.RegisterAIActionCreator(35, ActionControlDefendObjectCreator);
}

Creator::Cond Creator::CondAlwaysCreator(Values) {
    return std::make_unique<CondAlways>(true);
}

Creator::Cond Creator::CondOnEnterGroupCreator(Values) {
    return std::make_unique<CondOnEnterGroup>();
}

Creator::Cond Creator::CondGroupTimerTestCreator(Values p) {
    return std::make_unique<CondGroupTimerTest>(p.Symbol(0), p.Int(1));
}

Creator::Cond Creator::CondPreGroupNameTestCreator(Values p) {
    return std::make_unique<CondPreGroupNameTest>(p.Text(0), p.Int(1));
}

Creator::Cond Creator::CondRandomValueTestCreator(Values p) {
    return std::make_unique<CondRandomValueTest>(p.Int(0), p.Int(1));
}

Creator::Cond Creator::CondContextDataInGameTestCreator(Values p) {
    return std::make_unique<CondContextDataInGameTest>(p.Text(0), p.Symbol(1), p.Int(2));
}

Creator::Cond Creator::CondAniActionStateTestCreator(Values p) {
    return std::make_unique<CondAniActionStateTest>(p.Int(0));
}

Creator::Cond Creator::CondGroupTimerFloatTestCreator(Values p) {
    return std::make_unique<CondGroupTimerFloatTest>(p.Symbol(0), p.Hundredths(1));
}

Creator::Cond Creator::CondEnemyHpPercentTestCreator(Values p) {
    return std::make_unique<CondEnemyHpPercentTest>(p.Symbol(0), p.Int(1));
}

// The record starts with the name, as in CondContextDataInGameTestCreator, but this constructor
// takes it last.
Creator::Cond Creator::CondGameVariablesTestCreator(Values p) {
    return std::make_unique<CondGameVariablesTest>(p.Symbol(1), p.Int(2), p.Text(0));
}

// The symbol is the second entry of the record but the first parameter, so the positions cross.
Creator::Cond Creator::CondScreenRelativePosTestCreator(Values p) {
    return std::make_unique<CondScreenRelativePosTest>(p.Symbol(1), p.Int(0), p.Int(2));
}

Creator::Action Creator::ActionChangeGroupCreator(Values p) {
    return std::make_unique<ActionChangeGroup>(p.Text(0));
}

Creator::Action Creator::ActionBreakCreator(Values) {
    return std::make_unique<ActionBreak>();
}

// A missing add type reads as 0, which sets the variable instead of adding to it.
Creator::Action Creator::ActionSetGameDataExInContextCreator(Values p) {
    return std::make_unique<ActionSetGameDataInContextEx>(p.Text(0), p.Int(1), p.Int(2));
}

Creator::Action Creator::ActionPlayAniActionCreator(Values p) {
    return std::make_unique<ActionPlayAniAction>(p.Int(0));
}

// The table's number is passed on as it is; EmitterAction shifts it when it acts, as the main
// emitter is known only from the weapon.
Creator::Action Creator::ActionActiveEmitterCreator(Values p) {
    return std::make_unique<ActionActiveEmitter>(p.Int(0));
}

Creator::Action Creator::ActionInactiveEmitterCreator(Values p) {
    return std::make_unique<ActionInactiveEmitter>(p.Int(0));
}

Creator::Action Creator::ActionChangeDirByMoveDirCreator(Values) {
    return std::make_unique<ActionChangeDirByMoveDir>();
}

// The speed is a rate per second: 5 with a frame of 0.02 seconds turns a tenth of the way.
Creator::Action Creator::ActionFaceToTargetObjectCreator(Values p) {
    return std::make_unique<ActionFaceToTargetObject>(p.As<ActionFaceToTargetObject::FaceType>(0), p.Int(1));
}

// A missing count gives 0 frames, which still skips one step.
Creator::Action Creator::ActionDelayTimeCreator(Values p) {
    return std::make_unique<ActionDelayTime>(p.Int(0));
}

// The move type sits between the angle and the speed, so the shared part starts at 2. For a
// distance of 300 and a speed of 30, type 0 takes 300 / 30 = 10 frames, and another type takes 30.
Creator::Action Creator::ActionMoveObjectByOrientationCreator(Values p) {
    return std::make_unique<ActionMoveObjectByOrientation>(MoveSettings(p, 2), p.Int(1));
}

Creator::Action Creator::ActionChangeObjectDirCreator(Values p) {
    return std::make_unique<ActionChangeObjectDir>(p.As<float>(0), p.Frames(1));
}

// There is no move type here, so the shared part starts at 1, and the speed is per frame.
Creator::Action Creator::ActionMoveObjectByRelativeAngleCreator(Values p) {
    return std::make_unique<ActionMoveObjectByRelativeAngle>(MoveSettings(p, 1));
}

Creator::Action Creator::ActionAIBreakCreator(Values) {
    return std::make_unique<ActionAIBreak>();
}

Creator::Action Creator::ActionPlayAniActionAndPlayStateCreator(Values p) {
    return std::make_unique<ActionPlayAniActionAndPlayState>(p.Int(0), p.Int(1));
}

// Read as a plain number, because ActionTowardPlayer takes frames and divides by the frame rate
// itself.
Creator::Action Creator::ActionTowardPlayerCreator(Values p) {
    return std::make_unique<ActionTowardPlayer>(p.As<float>(0));
}

Creator::Action Creator::ActionSetObjectInvincibleCreator(Values p) {
    return std::make_unique<ActionSetObjectInvincible>(p.Frames(0));
}

// The emitter number comes last in the record. It reaches the animator unshifted, unlike that of
// the emitter actions.
Creator::Action Creator::ActionPlayAniActionAndPlayStateByEmitterIndexCreator(Values p) {
    return std::make_unique<ActionPlayAniActionAndPlayStateByEmitterIndex>(p.Int(0), p.Int(1), p.Int(2));
}

Creator::Action Creator::ActionObjectDieCreator(Values) {
    return std::make_unique<ActionObjectDie>();
}

Creator::Action Creator::ActionControlPromoteFieldCreator(Values p) {
    return std::make_unique<ActionControlPromoteField>(p.Int(0));
}

Creator::Action Creator::ActionPlaySoundCreator(Values p) {
    return std::make_unique<ActionPlaySound>(p.Text(0));
}

// The table's sense is the reverse of the flag: 0 makes the enemy invincible, and another number
// ends that. A missing value counts as 0.
Creator::Action Creator::ActionSetObjectInvincibleToggleCreator(Values p) {
    return std::make_unique<ActionSetObjectInvincibleToggle>(p.Int(0) == 0);
}

// Stays a count of frames; the action turns it into seconds.
Creator::Action Creator::ActionDisableEnemyColliderCreator(Values p) {
    return std::make_unique<ActionDisableEnemyCollider>(p.Int(0));
}

Creator::Action Creator::ActionRotateSelfCreator(Values p) {
    return std::make_unique<ActionRotateSelf>(p.Int(0), p.Int(1));
}

Creator::Action Creator::ActionTeleportToPlayerCreator(Values p) {
    return std::make_unique<ActionTeleportToPlayer>(p.Text(0), p.Hundredths(1));
}

// Here the degrees are the whole turn and the time is in whole seconds, whereas ActionRotateSelf
// takes degrees a frame and frames.
Creator::Action Creator::ActionRotateSelfWithSecondCreator(Values p) {
    return std::make_unique<ActionRotateSelfWithSecond>(p.Int(0), p.Int(1));
}

Creator::Action Creator::ActionChangeGameVariableCreator(Values p) {
    return std::make_unique<ActionChangeGameVariable>(p.Text(0), p.Int(1));
}

// The copy comes from the pool only when position 4 is 1; a missing one gives a fresh copy.
// Without a path the action creates nothing.
Creator::Action Creator::ActionCreatePrefabObjectCreator(Values p) {
    return std::make_unique<ActionCreatePrefabObject>(
        p.Text(0), Vec3(p.Hundredths(1), p.Hundredths(2), p.Hundredths(3)), p.Int(4) == 1);
}

// A coordinate is kept only by a negative number. One missing from the record reads as 0 and sends
// the enemy to fraction 0 of the field.
Creator::Action Creator::ActionScreenMoveCreator(Values p) {
    return std::make_unique<ActionScreenMove>(p.Hundredths(0), p.Hundredths(1), p.Hundredths(2));
}

// The height comes first and the time second, both read through Hundredths.
Creator::Action Creator::ActionControlDefendObjectCreator(Values p) {
    return std::make_unique<ActionControlDefendObject>(p.Hundredths(0), p.Hundredths(1));
}
