/*
 * Takes an enemy from running out of HP to the removal of its node. SetDead marks it and goes
 * straight to DoDeadLogic, or lets the AI's death group play first and call it later; DoDeadLogic
 * does its work once, guarded by mHasRunDeadLogic_. An ordinary enemy is scored, announced through
 * BattleObject::SetDead, rewarded and handed to RemoveBody in that one call, while a boss is
 * announced and destroyed by a routine that waits 4.6 seconds. ForceDestoryEnemy is the way out
 * that adds no score or reward, and it shares the same guard.
 */
#include "battle/ai/AIMachine.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/death/DeathParameters.h"
#include "battle/enemies/death/KillSkills.h"
#include "battle/enemies/death/Wreckage.h"
#include "battle/enemies/display/EnemyAnimatorController.h"
#include "battle/field/SkillItem.h"
#include "battle/map/generator/LoopMapEnemyGenerateSystem.h"
#include "battle/objects/AreaHit.h"
#include "battle/objects/BattleFacts.h"
#include "battle/player/strikes/BulletClearObject.h"
#include "battle/skills/AlchemyStageSkill.h"
#include "data/stages/StageData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/animation/tween/Tweens.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/BattleExperience.h"
#include "game/flow/drops/BonusDrops.h"
#include "game/flow/drops/EnemyDrops.h"
#include "game/flow/map/MapChange.h"
#include "game/flow/map/ScrollMapMode.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/modes/PvpWaves.h"
#include "game/flow/registries/BossRegistry.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/CameraShake.h"
#include "game/flow/show/FrameRateReport.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"

namespace {

// Compared with a roll of 0 to 99: a 29 falls off, where that is allowed, and a 30 blows up in the
// air.
constexpr int kFallOffPercent = 30;
constexpr float kComboBonus = 0.1f;
constexpr float kScrollMapEndSeconds = 7.f;
constexpr float kScrollMapLinkSeconds = 4.f;
constexpr float kBossShowSeconds = 4.7f;
// Shorter than kBossShowSeconds, so the node goes 0.1 seconds before the explosion and the shake
// have run their full length.
constexpr float kBossGoneSeconds = 4.6f;
constexpr float kBossShakeDegrees = 40.f;
constexpr float kWholeField = 100.f;

void ShakeCameraFor(const Enemy& enemy) {
    const auto own = enemy.GetComponent<EnemyDeadShakeControl>();
    const DeathShake shake = own ? DeathShake(*own) : DeathShake();
    Manager<CameraShake>().ShakeCamera(shake.mDuration_, shake.mShakePositionOffset_, shake.mShakeRotationStrength_);
}

void ChargePilotSkill() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const bool stays = battle.GetPilotSkillMode() == PilotSkillMode::eStayScreen;
    // The energy goes out as whole tenths, rounded down: 0.37 is sent as 3.
    UI_Manager::Refresh(stays ? "UI_InGame_ModeStay_AddPilotSkillEnergy" : "PilotSkillBtn_AddPilotSkillEnergy",
                        ToText(FloorToInt(battle.PilotSkillEnergyInWave_ * 10.f)));
}

bool IsAnyBossOfWaveStanding() {
    // The dying boss may still be registered, and its HP of 0 keeps it from counting as standing.
    return std::ranges::any_of(Manager<BossRegistry>().GetRegistBoss(),
                               [](const Handle<Enemy>& boss) { return boss && boss->GetHp() >= 1; });
}

}  // namespace

void Enemy::SetDead(bool) {
    if (IsDead()) return;
    // Only marked: the death callbacks of BattleObject::SetDead wait for the end of the death.
    mIsDead_ = true;
    if (mTimelineDirector_) mTimelineDirector_->Stop();
    // An AI with the group "_dead_" plays a death of its own, and ends it with DoDeadLogic.
    if (!mAiCom_ || !mAiCom_->FindGroup(AIMachine::kDeadGroup)) return DoDeadLogic();
    mAiCom_->ChangeGroup(AIMachine::kDeadGroup);
    // The entrance that would have switched it on may just have been stopped.
    SetAIEnabled(true);
}

void Enemy::DoWhenDeadLogic() {
    const auto held = Running<HeldSkills>().GetGettedStageSkillByType(StageSkillType::eAlchemy);
    if (const auto alchemy = std::dynamic_pointer_cast<AlchemyStageSkill>(held)) alchemy->Execute(*this);
}

void Enemy::DoDeadLogic() {
    // The flag is raised in the same step as it is read, so a second call, or one after
    // ForceDestoryEnemy, brings no second score or drop.
    if (std::exchange(mHasRunDeadLogic_, true)) return;
    ShakeCameraFor(*this);
    mUpdateLiveTime_ = false;
    Manager<ForgingProgress>().RiseForgingEnergy(mIsBoss());

    bool fallsOff = false;
    if (mIsBoss()) {
        BeginBossDeath();
    } else {
        ScoreKill();
        PoolStoreHpBar();
        fallsOff = Random::Range(0, 100) < kFallOffPercent && mCanShowFallOffEffect_;
        if (!fallsOff) Wreckage::ExplodeInAir(GetNode().Position());
        // Before the drops, which ask whether this was the last of its wave.
        BattleObject::SetDead(true);
    }
    // The rewards read the node's position, so they come before RemoveBody, which may destroy the
    // node.
    GiveRewards();
    mIsBoss() ? DisarmBoss() : RemoveBody(fallsOff);
    // The first kill lets the frame-rate watch send its next measure; the mark is kept in the archive.
    if (AnalyticsCounters& counters = Manager<AnalyticsCounters>(); !std::exchange(counters.mDoFpsDot_, true)) {
        SaveSection(ArchiveSection::eAnalyticsCounters);
        Manager<FrameRateReport>().mIsCanDoFpsDot_ = true;
    }
}

void Enemy::ScoreKill() {
    BattleScore& score = Manager<BattleScore>();
    if (BattleFacts::IsBallStage()) {
        HitBall::ShowHitBallScoreText(GetNode(), ToInt(mBaseScore_));
        score.AddLevelScore(ToInt(mBaseScore_));
    } else {
        // The combo is read before this kill is added to it. With a base score of 200 and a combo
        // of 5 the kill is worth 200 * 1.5 = 300; scenery counts as combo 0 and gives the plain
        // 200.
        const int combo = mIsSceneCanDestoryObject_ ? 0 : score.GetLevelCombo();
        score.AddLevelScore(FloorToInt(mBaseScore_ * (static_cast<float>(combo) * kComboBonus + 1.f)));
    }
    score.AddLevelCombo(1);
    UI_Manager::Refresh("RefreshScore");
}

void Enemy::GiveRewards() {
    if (mDropExpCount_ > 0) SkillItem::Drop(GetNode().Position());
    // An ordinary enemy makes this one call with (true, true). A boss passes (false, true) here
    // and (true, false) in DoBossShakeAndKill, so its drops come in two parts.
    if (mIsUseDoDropLogic_) Manager<EnemyDrops>().DoDropLogicBy(*this, !mIsBoss(), true);
    if (mCheckStageSkill_ && !mIsSceneCanDestoryObject_) KillSkills::DoCheckStageSkillLogic(GetNode().Position());
    LeaveRemains();
    if (mPilotSkillEnergyDropPossible_) ChargePilotSkill();
    KillSkills::StartTimedBonuses();
    BattleScore& score = Manager<BattleScore>();
    score.SetKillEnemyCountInWave(score.KillEnemyCountInWave() + 1);
}

void Enemy::LeaveRemains() {
    if (mDeadReplaceShowObject_) {
        Instantiate(*mDeadReplaceShowObject_, GetNode().Parent())->SetLocalPosition(GetNode().LocalPosition());
    }
    for (const Handle<Enemy>& part : mDeadLinkPartEnemyList_) {
        if (part) part->SetHp(0);
    }
}

void Enemy::RemoveBody(bool fallsOff) {
    if (!mIsSceneCanDestoryObject_) ++Running<BattleTally>().mKillMonsterCountInBattle_;
    // A falling wreck is handed to Wreckage::FallOff, and the return skips the boom mark, the
    // callback and Destroy. It is frozen and loses its colliders first, so that it neither moves
    // by itself nor takes hits on the way down.
    if (fallsOff) {
        mIsFreezeMoveAction(true);
        SetCollidersEnable(false);
        return Wreckage::FallOff(GetNode());
    }

    if (mAddBoomMark_) Wreckage::AddBoomMarkObject(GetNode().Position(), mBoomMarkSize_);
    if (mIsSceneCanDestoryObject_) {
        SetCollidersEnable(false);
        if (!mAnimator_) return;
        mAnimator_->Play(mSceneCanDestoryObjectDeadChangeAniStateName_);
        // Destroy is left to CheckSceneCanDestoryObjectLogic, which Update calls, so that the
        // state just played can be seen to its end.
        mCheckSceneCanDestoryObjectDestory_ = true;
    } else {
        if (mHomelandEnemyDestoryCallback_) mHomelandEnemyDestoryCallback_();
        GetNode().Destroy();
    }
}

void Enemy::CheckSceneCanDestoryObjectLogic(float dt) {
    if (!mCheckSceneCanDestoryObjectDestory_ || !EnemyAnimatorController::HasPlayedOut(mAnimator_)) return;
    // The timer starts once the animation has played out, so a delay of 0.5 means half a second
    // after its end, not after the death.
    mCheckSceneCanDestoryObjectDestoryTimer_ += dt;
    if (mCheckSceneCanDestoryObjectDestoryTimer_ >= mSceneCanDestoryObjectDelayDestoryTime_) GetNode().Destroy();
}

void Enemy::BeginBossDeath() {
    if (const auto ring = BulletClearObject::PlaceAt(GetNode().Position()))
        ring->Execute(BulletClearObject::kOwnDuration);
    LoopMapEnemyGenerateSystem::Current()->DestroyAllActiveEnemies();
    BattleScore& score = Manager<BattleScore>();
    score.AddLevelCombo(1);
    // DoDeadLogic has already stopped the live time, so GetRemainScore gives the score as it stood
    // at the moment of death.
    score.ChangeLevelBossScore(GetRemainScore());
    score.ChangeLevelBossKillCount(1);
    if (mForceKillOtherEnemy_ || BattleFacts::IsBossMode()) KillOtherEnemies();

    SetCollidersEnable(false);
    UI_Manager::Refresh("Start_BossKill_Animation", ToText(kBossShowSeconds));
    if (mShowBossDeadAnimation_ && mEnemyAnimatorController_) {
        mEnemyAnimatorController_->PlayAnimation(mBossDeadAnimationIndex_);
    } else {
        mIsFreezeMoveAction(true);
    }
    // After the freeze, which would hold the shake too.
    StartRoutine(DoBossShakeAndKill());
    if (mCallReadyInitNextScrollMapOrEndScrollMap_ && BattleFacts::IsScrollMapStage()) LeaveScrollMap();
    Wreckage::ExplodeBoss(GetNode(), kBossShowSeconds);
    if (BattleFacts::IsTrialField()) UI_Manager::Refresh("HideBossScore");
}

void Enemy::KillOtherEnemies() {
    // With two bosses, the death of the first finds the other with 1 HP or more and stops here;
    // the death of the last one clears the field.
    if (IsAnyBossOfWaveStanding()) return;
    const AreaHit field = AreaHit::OfEnemies(GetNode().Position(), kWholeField);
    for (const Handle<AttackerAndAttackable>& other : field.Targets()) other->SetHp(0);
}

void Enemy::LeaveScrollMap() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    const int linkedStage = battle.CurrentStage()->mLinkedDataID_;
    // A negative link means that no map follows, so the level is complete and the mode ends. Zero
    // and above is taken as the next stage's ID.
    if (linkedStage < 0) {
        Manager<BattleScore>().SetLevelComplete(true);
        Manager<ScrollMapMode>().EndTheScrollMapMode(kScrollMapEndSeconds);
    } else {
        battle.SetCurrentActivityModeType(linkedStage, false);
        Manager<MapChange>().LinkToNextScrollMap(kScrollMapLinkSeconds);
    }
}

void Enemy::DisarmBoss() {
    SetPauseAdditionScript(true);
    if (mEmitterGroup_) {
        // The list is moved out before the loop, so the group no longer holds emitters that are
        // about to be destroyed, and the loop runs over a list that nothing else changes.
        for (const Handle<BulletEmitter>& emitter : std::exchange(mEmitterGroup_->mBulletEmitterObjects_, {})) {
            if (emitter) emitter->GetNode().Destroy();
        }
    }
    ++Running<BattleTally>().mKillBossCountInBattle_;
}

Routine Enemy::DoBossShakeAndKill() {
    // The old tweens are killed before the shake starts, since killing the node's tweens
    // afterwards could stop the shake as well.
    Tweens::On(GetNode()).Kill();
    Tweens::WithId(GetNode()).Kill();
    mAI_Use_MoveSequence_.Kill();
    mAI_Use_RotateSequence_.Kill();
    if (mShowShakeEffectWhenBossDead_) Tween(this).ShakeRotation(GetNode(), Vec3(kBossShakeDegrees), kBossShowSeconds);
    co_await Seconds(kBossGoneSeconds);

    mDelayCallOnDeadTime_ = 0.f;
    BattleObject::SetDead(true);
    if (mIsUseDoDropLogic_) Manager<EnemyDrops>().DoDropLogicBy(*this, true, false);
    if (!CheckAdditionTag(AdditionTag::eDontDropExp) && !BattleFacts::IsHomelandMode())
        Manager<BattleExperience>().DropExp(*this, true);
    // The campaign's bosses drop the timed boxes, which the settlement books on the server.
    if (Manager<CurrentBattle>().IsMode(GameModeType::eNormalMode)) Manager<BonusDrops>().DropBox(*this, true);
    // The drops above take the enemy itself, so they come before Destroy. What follows goes
    // through managers and no longer touches it.
    GetNode().Destroy();
    if (BattleFacts::IsPvpStage()) Manager<PvpWaves>().DropPvpSkill();
}

bool Enemy::DoCheckYPosDestoryLogic() {
    // At exactly mCheckYPos_ the enemy stays. A result of true tells Update to stop, as the node
    // has been destroyed.
    if (!mCheckYPosDestory_ || GetNode().Position().y >= mCheckYPos_) return false;
    ForceDestoryEnemy(mCheckYPosDestoryClearCombo_);
    return true;
}

void Enemy::ForceDestoryEnemy(bool clearCombo) {
    PoolStoreHpBar();
    // A wreck that is still falling has told its wave; a boss that is still exploding has not.
    const bool announced = std::exchange(mHasRunDeadLogic_, true) && !mIsBoss();
    // An enemy that was still alive is announced here too, so its death callbacks are not lost
    // although nothing is scored.
    if (!announced) BattleObject::SetDead(true);
    if (clearCombo) {
        Manager<BattleScore>().SetLevelCombo(0);
        Manager<BattleScore>().SetLevelPerfectKill(false);
        UI_Manager::Refresh("RefreshScore");
    }
    GetNode().Destroy();
}

void Enemy::SetHomelandEnemyDestoryCallback(std::function<void()> callback) {
    if (callback) mHomelandEnemyDestoryCallback_ = std::move(callback);
}
