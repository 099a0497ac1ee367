/*
 * Sets an enemy up when it is created and changes its strength, weapons and AI later on. Creation
 * finds the parts first and then reads the row named by the EnemyInfomation, which yields score,
 * name, hit points, attack and AI. Changes of attack go through overrides that hand the value on
 * to the emitter group, so the group has to be found before the row is read. The AI is added here
 * but left switched off for the arrival code to start.
 */
#include "battle/enemies/Enemy.h"

#include "battle/ai/AIMachine.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"
#include "battle/enemies/EnemyStats.h"
#include "battle/enemies/arrival/EnemyCreateMachine.h"
#include "battle/enemies/display/EnemyAnimatorController.h"
#include "battle/enemies/weapons/BulletEmitterBindDatas.h"
#include "battle/field/PromoteFileld.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/PooledEffect.h"
#include "battle/objects/ShotsAhead.h"
#include "battle/player/strikes/ExplosionBuff.h"
#include "data/Tables.h"
#include "data/scene/EnemyInfomation.h"
#include "data/stages/StageData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/data/Register.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/localization/Localizer.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/BossRegistry.h"
#include "tables/Enemy.h"

namespace {

/// Of an enemy that has no row.
constexpr int kPlainHp = 500;

/// The same column in another table that is laid out like the enemies'.
template <class Kind>
Column<Kind> In(int table, Column<Kind> column) {
    return {{DataSet::eMain, table}, column.index};
}

}  // namespace

bool Enemy::mIsBoss() const {
    return mInfo_ && mInfo_->IsBoss();
}

void Enemy::OnCreate() {
    mInfo_ = GetComponent<EnemyInfomation>();
    BattleObject::OnCreate();
    if (mIsBoss()) DropAnchorsOfNestedEnemies();
    FindParts();
    if (const auto binds = GetComponentInChildren<BulletEmitterBindDatas>()) {
        binds->DoCheckBulletEmitterBindDataLogic(GetNode(), mEmitterGroup_);
    }

    // One point is the score of an enemy without a row. ReadRecord replaces it, and a positive
    // mOverrideScore_ beats both.
    mBaseScore_ = 1.f;
    mInfo_ ? ReadRecord() : SetFullHp(kPlainHp);
    if (mOverrideScore_ > 0) mBaseScore_ = static_cast<float>(mOverrideScore_);
    mIsCanOneKill_ = !mIsBoss() && mCanBeOntHitKill_;
    // This has an effect although the value stays the same: the override passes it to the emitter
    // group, which the paths without InitBaseEnemyProperties have not done yet.
    SetAttackValue(GetAttackValue());
    if (mIsSceneCanDestoryObject_) mAnimator_ = FindLastAnimator();
}

void Enemy::OnDestroy() {
    PoolStoreHpBar();
    PooledEffect::Store(std::exchange(mSpecialParticle_, {}));
}

void Enemy::DropAnchorsOfNestedEnemies() {
    for (Handle<Node>& anchor : mFxPosTranforms_) {
        // Foreign anchors are emptied and not erased, so the others keep their indexes.
        if (anchor->GetComponentInParent<Enemy>() != this) anchor = nullptr;
    }
}

void Enemy::FindParts() {
    mEnemyAnimatorController_ = GetComponentInChildren<EnemyAnimatorController>();
    mBodyMotion_.Find(GetNode());
    mTimelineDirector_ = GetComponentInChildren<TimelineDirector>();
    mHpPos_ = TransformExtension::GetChildByName(GetNode(), "EnemyHP_Pos");
    mEmitterGroup_ = GetComponentInChildren<BulletEmitterGroup>();
    // A prefab only names its weapons.
    if (mEmitterGroup_ && mEmitterGroup_->GetEmitterCount() == 0) {
        mEmitterGroup_->CreateBulletEmitterFromBulletEmitterGroupAsset();
    }
    if (mEmitterGroup_ && mEmitterGroup_->mBulletEmitterGroupAsset_) {
        KeepShotsAhead(*mEmitterGroup_->mBulletEmitterGroupAsset_);
    }
}

// Later matches overwrite earlier ones, so the last animator that has a controller wins. The
// result is null when there is none.
Handle<Animator> Enemy::FindLastAnimator() const {
    Handle<Animator> last;
    for (const Handle<Animator>& animator : GetNode().GetComponentsInChildren<Animator>()) {
        if (animator->Controller()) last = animator;
    }
    return last;
}

// A creation machine leaves early with plain hit points and takes no attack, AI or hit sounds from
// the row. The other kinds go on to InitBaseEnemyProperties, which reads the table given by
// mGameDataGroup.
void Enemy::ReadRecord() {
    const int kind = mInfo_->mType;
    const int row = mInfo_->mGameDataIndex;
    if (mIsBoss() || kind == EnemyInfomation::eLinkedLaser || kind == EnemyInfomation::eExplosionBuff) {
        mCanShowFallOffEffect_ = false;
    }
    if (mIsBoss()) Manager<BossRegistry>().RegisterBoss(this);
    mBaseScore_ = static_cast<float>(Cell(tables::Enemy::Score, row));
    mName_ = Localizer::Get(Cell(tables::Enemy::Name, row));

    if (kind == EnemyInfomation::eCreationMachine) {
        SetFullHp(kPlainHp);
        if (GetComponent<EnemyCreateMachine>()) return;
        GetNode().AddComponent<EnemyCreateMachine>()->InitWith(mInfo_->mBulletGroup, mInfo_->mSize);
        return;
    }
    if (kind == EnemyInfomation::ePromotionField) mPromoteFileld_ = GetComponentInChildren<PromoteFileld>();
    if (mPromoteFileld_) mPromoteFileld_->InitWith(row, this);
    if (kind == EnemyInfomation::eExplosionBuff) {
        if (const auto charge = GetComponentInChildren<ExplosionBuff>()) charge->InitWith(mInfo_->mGameDataIndex, this);
    }
    InitBaseEnemyProperties(mInfo_->mGameDataGroup, row);
}

void Enemy::InitBaseEnemyProperties(int table, int row) {
    // The cell holds paths separated by bars. One that fails to load is left out of the list.
    for (const std::string& path : SplitWords(Cell(In(table, tables::Enemy::HitSounds), row), "|")) {
        if (auto sound = Assets::Load<AudioClip>(path)) mBeAtkSoundList_.push_back(std::move(sound));
    }

    EnemyScaling scaling = EnemyScaling::OfBattle(mIsBoss());
    scaling.own = {mHpAdjustPercent_, mAtkAdjustPercent_};
    EnemyStats stats =
        scaling.Apply(Cell(In(table, tables::Enemy::Hp), row), Cell(In(table, tables::Enemy::Attack), row));
    // Kept as the base for ChangeAtkValue, even on ball stages, where the attack in force becomes
    // 1.
    mOriginAttackVal_ = stats.attack;
    if (const auto plane = BattleFacts::Plane(); plane && scaling.stage && BattleFacts::IsBallStage()) {
        // Here strength is counted in hits of the ball.
        const float percents = static_cast<float>(scaling.stage->hp) * static_cast<float>(mHpAdjustPercent_);
        // Both factors are percentages, hence the 0.0001. With a plane attack of 50, a stage value
        // of 300 and an own adjustment of 100, percents is 30000 and the enemy gets 150 hit
        // points, which is three hits' worth.
        stats.hp = ToInt(plane->GetAttackValue() * percents * 0.0001f);
    }
    SetFullHp(stats.hp);
    SetAttackValue(BattleFacts::IsBallStage() ? 1.f : stats.attack);

    // A negative number means no AI. Otherwise the machine is switched off straight away, so that
    // it does not act before the entrance.
    if (const int ai = Cell(In(table, tables::Enemy::Ai), row); ai >= 0) {
        AddAI(ai);
        SetAIEnabled(false);
    }
    ScaleEmitters();
}

// Covers only the emitters that exist at this moment, so it has to run again after new ones are
// created. The size is a percentage: 150 gives a ratio of 1.5.
void Enemy::ScaleEmitters() {
    if (!mInfo_) return;
    for (const auto& emitter : GetNode().GetComponentsInChildren<BulletEmitter>()) {
        emitter->mScaleRatio_ = static_cast<float>(mInfo_->mSize) * 0.01f;
    }
}

void Enemy::SetFullHp(int hp) {
    SetMaxHp(hp);
    SetHp(hp);
}

// Starts from the maximum and not from what is left, so a hurt enemy is refilled. With a maximum
// of 400 and an attack of 25, the arguments 50 and 150 give 200 hit points and an attack of 37, as
// 37.5 is truncated. That attack is also the new base for ChangeAtkValue. Repeated calls compound:
// 50 twice leaves a quarter.
void Enemy::ReInitHpAndAtkVal(int hp, int atk) {
    mHpAdjustPercent_ = hp;
    mAtkAdjustPercent_ = atk;
    SetFullHp(ToInt(static_cast<float>(hp) / 100.f * static_cast<float>(GetMaxHp())));
    mOriginAttackVal_ = std::trunc(GetAttackValue() * static_cast<float>(atk) / 100.f);
    SetAttackValue(mOriginAttackVal_);
}

// Percentages are taken from the base attack, so they add up and do not compound. From a base of
// 40, two calls with 10 give 44 and then 48.
void Enemy::ChangeAtkValue(int percent) {
    SetAttackValue(GetAttackValue() + mOriginAttackVal_ * static_cast<float>(percent) * 0.01f);
}

// This and the next two overrides keep the emitter group in step with the enemy. The check covers
// enemies without weapons and calls made before FindParts.
void Enemy::SetAttackValue(float v) {
    BattleObject::SetAttackValue(v);
    if (mEmitterGroup_) mEmitterGroup_->SetAttackValue(v);
}

void Enemy::SetAttackChangeValue(float v) {
    BattleObject::SetAttackChangeValue(v);
    if (mEmitterGroup_) mEmitterGroup_->SetAttackChangeValue(v);
}

void Enemy::SetBeAttackChangeValue(float v) {
    BattleObject::SetBeAttackChangeValue(v);
    if (mEmitterGroup_) mEmitterGroup_->SetBeAttackChangeValue(v);
}

// An argument of zero or less leaves that value as it is, and a part that no longer exists is
// passed over.
void Enemy::SetPartAttribute(int atk, int hp) {
    for (const Handle<Enemy>& part : mDeadLinkPartEnemyList_) {
        if (part && atk > 0) part->SetAttackValue(static_cast<float>(atk));
        if (part && hp > 0) part->SetFullHp(hp);
    }
}

// Nothing changes, not even mIsCrazy_, when there is no group or the asset fails to load.
void Enemy::ChangeBulletEmitterGroup(const std::string& path) {
    const auto asset = mEmitterGroup_ ? Assets::Load<BulletEmitterGroupAsset>(path) : nullptr;
    if (!asset) return;
    KeepShotsAhead(*asset);
    mEmitterGroup_->mBulletEmitterGroupAsset_ = asset;
    mEmitterGroup_->CreateBulletEmitterFromBulletEmitterGroupAsset();
    // The emitters have just been created again, so the group is handed the attack once more and
    // ScaleEmitters runs below.
    mEmitterGroup_->SetAttackValue(GetAttackValue());
    mIsCrazy_ = true;
    ScaleEmitters();
}

void Enemy::ChangeEnemyAI(int aiIndex) {
    if (aiIndex < 0) return;
    if (mAiCom_) {
        Log::Warning(
            "<color=#ff0000>当前AIDataIndex是</color><color=#00FF7F>{0}</color>，"
            "<color=#ff0000>将转换为</color><color=#00FF7F>{1}</color>",
            mAiCom_->GetAIDataIndex(), aiIndex);
        // Removed before AddAI, so that the node does not carry two machines. Unlike at set-up,
        // the new one is not switched off afterwards.
        mAiCom_->DestroyComponentNow();
    }
    AddAI(aiIndex);
}

void Enemy::AddAI(int aiIndex) {
    mAiCom_ = GetNode().AddComponent<AIMachine>();
    mAiCom_->InitByAIIndex(aiIndex);
}

void Enemy::SetAIEnabled(bool enabled) {
    if (mAiCom_) mAiCom_->SetEnabled(enabled);
}

void Enemy::Reset() {
    mAvailableBullets.clear();
    BattleObject::Reset();
}

// A bullet is listed once however often it is reported, so AvailableBullets() holds no duplicates.
void Enemy::RecordBullet(Handle<AttackerAndAttackable> bullet) {
    if (std::ranges::find(mAvailableBullets, bullet) == mAvailableBullets.end()) mAvailableBullets.push_back(bullet);
}

void Enemy::unRecordBullet(Handle<AttackerAndAttackable> bullet) {
    std::erase(mAvailableBullets, bullet);
}

REGISTER_ENUM(EnemySettings::EnemyActiveType, eNormal, eActiveZone, eAfterParticleByTimeLine, eDirect, eDirectWithAI);
REGISTER_CLASS(Enemy, BattleObject, mEnemyActiveType_, mEnemyActiveAddNode_, mHpAdjustPercent_, mAtkAdjustPercent_,
               mOverrideScore_, mDebufIgnoreList_, mCanBeOntHitKill_, mDefendEnemyColliderEffect_, mCheckYPosDestory_,
               mCheckYPosDestoryClearCombo_, mCheckYPos_, mIsUseDoDropLogic_, mGoldDropPossible_,
               mGoldControlDropCount_, mGoldControlDropRandomCount_, mDropExpCount_, mPilotSkillEnergyDropPossible_,
               mCheckStageSkill_, mCanShowFallOffEffect_, mAddBoomMark_, mBoomMarkSize_, mDeadReplaceShowObject_,
               mDeadLinkPartEnemyList_, mForceKillOtherEnemy_, mShowShakeEffectWhenBossDead_, mShowBossDeadAnimation_,
               mBossDeadAnimationIndex_, mCallReadyInitNextScrollMapOrEndScrollMap_, mIsSceneCanDestoryObject_,
               mSceneCanDestoryObjectDeadChangeAniStateName_, mSceneCanDestoryObjectDelayDestoryTime_, mIsDelayDead_,
               mDelayTime_);
REGISTER_METHODS(Enemy, ControlBehaviourTree, ControlAllBulletEmitter, ControlAISystem, ControlAllColliders,
                 ControlIgnoreAttack, ControlUpdateLiveTime, ShowBossWarning, SetIsDelayDead, SetDalayTime,
                 SetDelayDeadTime);
