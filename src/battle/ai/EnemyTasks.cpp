/*
 * Carries out weapon tasks on the node that CarrierOf finds, and moves a node across the play
 * field. EnemySwitchTask::OnExecute handles the agent, the parameter and the end of the action, so
 * its subclasses supply just the Switch. A carrier without the wanted component is left as it is.
 */
#include "battle/ai/EnemyTasks.h"

#include "battle/ai/AIMachine.h"
#include "battle/ai/PlayField.h"
#include "battle/ai/actions/EnemyActions.h"
#include "battle/enemies/Enemy.h"
#include "engine/core/data/Register.h"

namespace {

/// A weapon sits on its enemy's own node, or on one below it.
Node& CarrierOf(Node& weapon) {
    const auto enemy = weapon.GetComponentInParent<Enemy>();
    // Only the enemy's main emitter group leads to the enemy's node. Another weapon stands for
    // itself, so components are then looked up on its own node.
    return enemy && enemy->mEmitterGroup_ && &enemy->mEmitterGroup_->GetNode() == &weapon ? enemy->GetNode() : weapon;
}

}  // namespace

std::string EnemySwitchTask::Info() const {
    // The text shows the parameter's fixed value, while OnExecute goes through Read.
    return fmt::format("{} {}", mEnable_.fixed ? "开启" : "关闭", mSubject_);
}

void EnemySwitchTask::OnExecute() {
    if (Agent()) {
        Switch(CarrierOf(Agent()->GetNode()), Read(mEnable_));
    } else {
        Log::Info(fmt::format("{} Agent is null", mTask_));
    }
    // Reached without an agent too, so that the task still ends.
    EndAction();
}

void FSM_AIMachineSwitch::Switch(Node& carrier, bool on) const {
    if (const auto machine = carrier.GetComponent<AIMachine>()) machine->SetActived(on);
}

void FSM_EnemyIgnoreAttackLogicSwitch::Switch(Node& carrier, bool on) const {
    if (const auto enemy = carrier.GetComponent<Enemy>()) enemy->SetIgnoreAttackLogic(on, true);
}

std::string FSM_BulletEmitter_ChangeAniplayerAction::Info() const {
    return fmt::format("改变发射器动画Action至 {}", mValueInt_);
}

void FSM_BulletEmitter_ChangeAniplayerAction::OnExecute() {
    // The agent here sits one level below the weapon, so its parent is what CarrierOf takes.
    const Handle<Node> weapon = Agent() ? Agent()->GetNode().Parent() : nullptr;
    if (weapon) ActionPlayAniActionAndPlayState::Play(CarrierOf(*weapon), mValueInt_);
    EndAction();
}

void FSM_ScreenMove_Action::OnExecute() {
    // X needs both fractions, since the sides shift with height. They are fractions despite the
    // names: 0.5 is the middle, not 50. The node keeps its depth.
    const Vec3 goal(PlayField::XAt({destinationXPercent, destinationYPercent}), PlayField::YAt(destinationYPercent),
                    Agent()->Position().z);
    Play(
        Tween(Agent()).Move(Agent(), goal, Read(duration)).Snap(Read(snapping)).SetEase(Read(ease)).Delay(Read(delay)));
}

REGISTER_CLASS(EnemySwitchTask, ActionTask, mEnable_);
REGISTER_CLASS(FSM_AIMachineSwitch, EnemySwitchTask);
REGISTER_CLASS(FSM_EnemyIgnoreAttackLogicSwitch, EnemySwitchTask);
REGISTER_CLASS(FSM_BulletEmitter_ChangeAniplayerAction, FSM_BulletEmitterAction_Base, mValueInt_);
REGISTER_CLASS(FSM_ScreenMove_Action, TweenTask, destinationYPercent, destinationXPercent, duration, snapping, ease,
               delay);
