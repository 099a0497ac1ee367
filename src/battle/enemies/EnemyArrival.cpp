/*
 * Brings an enemy onto the field. OnStart gathers the parts and then goes by mEnemyActiveType_: a
 * warp effect reveals the hidden enemy, a probe node waits for the active zone, or the enemy is
 * there at once. The warp and the zone lead to StartFighting, which starts the behaviour tree,
 * holds the weapons back and leaves it to DelayActiveAIMachine to release AI and weapons shortly
 * after. Enemies of type eAfterParticleByTimeLine skip that step and wait for the Control methods,
 * which take 0, 1 or 2.
 */
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/hits/AttackTrigger.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/movement/BumpToObject.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/PooledEffect.h"
#include "data/scene/EnemyInfomation.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/assets/Assets.h"
#include "engine/behaviour/BehaviourOwner.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "framework/effects/ParticleSystemExtend.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"

namespace {

constexpr float kBossGraceSeconds = 1.f;
constexpr float kSettleSeconds = 0.2f;
constexpr int kProbeLayer = 26;
constexpr float kProbeRadius = 0.3f;

/// Nothing for a value that leaves a switch alone.
std::optional<bool> Switch(int s) {
    // 1 gives true, and 2 or more gives nothing. Whatever else is below 2 gives false, so 0 and -1
    // both switch off.
    return s < Enemy::eIgnore ? std::optional(s == 1) : std::nullopt;
}

// Only the enemy that takes the counter from 0 to 1 announces the wave, so the counter has to be
// reset before another wave can be announced.
void CountVulnerableEnemy() {
    if (++*Enemy::EnemyIgnoreAtkFinishedCounter == 1) UI_Manager::Refresh("PlayerEvent", "NewWaveStart");
}

}  // namespace

void Enemy::OnStart() {
    CacheAndClaimParts();
    IgnoreAttackFinished = CountVulnerableEnemy;
    // Comes after the parts are cached, because Hide needs mBTCom_ and the timeline case needs the
    // colliders.
    AwaitEntrance();

    SetSpeedFactor(Manager<CurrentBattle>().mEnemyBulletSpeedDownFactor_);
    if (mEmitterGroup_) mEmitterGroup_->SetSpeedFactor(GetSpeedFactor());
    if (const auto anchor = TransformExtension::GetChildByName(GetNode(), "FX_Enemy_Glow_Pos");
        anchor && mDropExpCount_ > 0) {
        mSpecialParticle_ =
            PooledEffect::Attach(Assets::LoadPrefab("Effect/Particle/Prefabs/Enemy/FX_Enemy_Glow"), *anchor);
    }
    if (const auto seconds = BattleFacts::RivalSkill(InteractionSkill::IS_Type::eRiseEnemyInvincibleTime)) {
        // Set after AwaitEntrance, so it replaces a boss's one second of grace.
        mIgnoreAttackTimer_ = *seconds;
    }
}

void Enemy::CacheAndClaimParts() {
    // Takes in the colliders of nested enemies too; only the relays below are sorted by owner.
    mColliders_ = GetNode().GetComponentsInChildren<Collider2D>();
    mBumpCom_ = GetComponentInChildren<BumpToObject>();
    mAniCom_ = FindLastAnimator();
    mFSMCom_ = GetComponent<StateMachineOwner>();
    mBTCom_ = GetComponent<BehaviourTreeOwner>();

    // A part that is an enemy of its own keeps its relays, whichever of the two starts first.
    const auto isMine = [this](const Component& relay) { return relay.GetComponentInParent<Enemy>() == this; };
    for (const auto& relay : GetNode().GetComponentsInChildren<AttackTrigger>()) {
        if (isMine(*relay)) relay->mTarget_ = this;
    }
    for (const auto& relay : GetNode().GetComponentsInChildren<BeAttackTrigger>()) {
        if (isMine(*relay)) relay->mTaget_ = this;
    }
}

void Enemy::AwaitEntrance() {
    switch (mEnemyActiveType_) {
        case eNormal:
        case eAfterParticleByTimeLine:
            Hide();
            if (mIsBoss()) mIgnoreAttackTimer_ = kBossGraceSeconds;
            if (!mInfo_ || mInfo_->activedTimer <= 0.f) return ActiveEnemyByParticlePlay();
            CallAfter(Seconds(mInfo_->activedTimer), [this] { ActiveEnemyByParticlePlay(); });
            break;
        case eActiveZone:
            Hide();
            MakeZoneProbe();
            break;
        case eDirect:
        case eDirectWithAI:
            GetNode().SetActive(false);
            GetNode().SetActive(true);
            // With eDirect the AI stays off, as set-up left it.
            if (mEnemyActiveType_ == eDirectWithAI) SetAIEnabled(true);
            break;
    }
}

void Enemy::Hide() {
    GetNode().SetActive(false);
    if (!mBTCom_) return;
    mBTCom_->StopBehaviour();
    // The tree is not to start by itself when the node is activated; StartFighting does that.
    mBTCom_->SetAutomatic(false);
}

void Enemy::MakeZoneProbe() {
    // Hangs beside the enemy and not below it, since a child of an inactive node would be inactive
    // too. The position is copied once, so the probe does not follow the enemy.
    mActiveZoneCheckObject_ = Node::Create("ActiveZoneCheck", GetNode().Parent());
    mActiveZoneCheckObject_->SetPosition(GetNode().Position());
    mActiveZoneCheckObject_->SetLayer(kProbeLayer);
    mActiveZoneCheckObject_->AddComponent<BeAttackTrigger>()->mTaget_ = this;
    mActiveZoneCheckObject_->AddComponent<CircleCollider>()->SetRadius(kProbeRadius);
}

void Enemy::ActiveEnemyByParticlePlay() {
    const Handle<Node> warp = PooledEffect::Place(PooledEffect::Prototype("FX_Convey"), GetNode().Position());
    // Without the effect there is no trigger to wait for, and the enemy stays hidden.
    if (!warp) return;
    if (mEnemyActiveType_ == eAfterParticleByTimeLine) {
        // All of this stays off after the reveal, since StartFighting is not called for this type.
        ControlAllBulletEmitter(0);
        ControlAllColliders(0);
        SetIgnoreAttackLogic(true, false);
        ControlAISystem(0);
    }
    // The effect can outlive the enemy, so the callback holds a handle and checks it.
    warp->GetComponentInChildren<ParticleSystemExtend>()->AddTriggerAction("CreateEnemy", [self = Handle(this)] {
        if (!self) return;
        self->GetNode().SetActive(true);
        if (self->mEnemyActiveType_ != eAfterParticleByTimeLine) self->StartFighting();
    });
}

void Enemy::StartFighting() {
    if (mBTCom_) mBTCom_->StartBehaviour();
    StartRoutine(DelayActiveAIMachine());
    FirstPauseAllBulletEmittersAndGroup(true);
}

// The AI comes on after 0.2 seconds and the weapons a frame later. The flag is read before each
// step, as a timeline may switch the weapons off during the waits; if it does so before the first
// step, the AI stays off too.
Routine Enemy::DelayActiveAIMachine() {
    co_await Seconds(kSettleSeconds);
    if (!mTimeLineControlEmitter_) SetAIEnabled(true);
    // The AI gets one step in which to set the weapons up.
    co_await NextFrame();
    if (!mTimeLineControlEmitter_) FirstPauseAllBulletEmittersAndGroup(false);
}

void Enemy::ActiveEnemyByActiveZone(Handle<Component> controlObj) {
    // activedTimer counts here only for an enemy with a timeline; the others wake at once.
    const float delay = mTimelineDirector_ && mInfo_ ? mInfo_->activedTimer : 0.f;
    if (delay <= 0.f) return WakeInZone();
    if (controlObj) controlObj->StartRoutine(DelayActiveEnemyByActiveZone(delay));
}

Routine Enemy::DelayActiveEnemyByActiveZone(float time) {
    co_await Seconds(time);
    if (IsAlive()) WakeInZone();
}

void Enemy::WakeInZone() {
    // Activation comes first, because StartFighting runs its routine on the enemy itself.
    GetNode().SetActive(true);
    InitWhenBossInScrollMap();
    StartFighting();
    if (mTimelineDirector_) mTimelineDirector_->Play();
    // The probe has done its work; left in place, it would remain a second target for this enemy.
    if (mActiveZoneCheckObject_) mActiveZoneCheckObject_->Destroy();
    if (mEnemyActiveAddNode_) GetNode().SetParent(mEnemyActiveAddNode_);
}

void Enemy::InitWhenBossInScrollMap() {
    if (!mIsBoss() || !BattleFacts::IsScrollMapStage()) return;
    UI_Manager::Refresh("UpdateBattleUI_RefreshBossName", mName_);
    UI_Manager::Refresh("UpdateBattleUI_ShowOrHideBossHP", "Show");
}

// True holds fire and false releases it. The group and its emitters each carry the flag, so both
// are set.
void Enemy::FirstPauseAllBulletEmittersAndGroup(bool enable) {
    if (!mEmitterGroup_) return;
    mEmitterGroup_->mPauseByFirstStart_ = enable;
    for (BulletEmitter& emitter : mEmitterGroup_->Emitters()) emitter.mPauseByFirstStart_ = enable;
}

void Enemy::SetCollidersEnable(bool enabled) {
    for (const Handle<Collider2D>& collider : mColliders_) {
        if (collider) collider->SetEnabled(enabled);
    }
}

void Enemy::ControlBehaviourTree(int s) {
    if (const auto on = Switch(s); on && mBTCom_) *on ? mBTCom_->StartBehaviour() : mBTCom_->StopBehaviour();
}

// 0 also marks the weapons as held by a timeline, which keeps DelayActiveAIMachine from releasing
// them, and 1 clears the mark. Without a group the mark is not touched.
void Enemy::ControlAllBulletEmitter(int s) {
    if (!Switch(s) || !mEmitterGroup_) return;
    mTimeLineControlEmitter_ = s == 0;
    FirstPauseAllBulletEmittersAndGroup(mTimeLineControlEmitter_);
}

void Enemy::ControlAISystem(int s) {
    if (const auto on = Switch(s)) SetAIEnabled(*on);
}

void Enemy::ControlAllColliders(int s) {
    if (const auto on = Switch(s)) SetCollidersEnable(*on);
}

void Enemy::ControlIgnoreAttack(int s) {
    if (const auto on = Switch(s)) SetIgnoreAttackLogic(*on, false);
}

void Enemy::ControlUpdateLiveTime(int s) {
    // For 2 the present value is written back.
    mUpdateLiveTime_ = Switch(s).value_or(mUpdateLiveTime_);
}

void Enemy::ShowBossWarning(int s) {
    if (s == 1) UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_BossWarning");
}
