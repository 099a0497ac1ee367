/*
 * Builds the player's plane, steps its systems each frame and wraps the way BattleObject takes
 * hits. Init is a coroutine that waits for models to load, so the plane may be gone whenever it
 * resumes. Update hands one frame time to controls, buffs, shields and pilot skills.
 * DoBeAttackLogic turns some hits away, passes the others to the base class and reads the dodge
 * flag that comes back to choose the reaction. OnCreate enters the plane in the current battle,
 * where Current() finds it.
 */
#include "battle/player/Player.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/objects/FloatingText.h"
#include "battle/player/health/PlayerHpbar.h"
#include "battle/player/pilot/PilotSkillBtn.h"
#include "battle/player/stats/Executor.h"
#include "battle/player/stats/Perks.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/skills/StageSkill.h"
#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerSettings.h"

REGISTER_CLASS(Player, BattleObject, mHonorRoadEventType_, mTimeScaleBack_, mPosY_, mPlayerStayPosZ_, mMoveSpeed_,
               mRotateSpeed_, mBeAtkShakeDuration_, mBeAtkShakePositionOffset_, mBeAtkShakeRotationStrength_,
               mAddWingmanLv, mLeftWingmanOffset_, mRightWingmanOffset_, mWingmanFollowRate_, mAddWingmanOffset_,
               mHpBar_, mPilotSkillBtn_, _ExPlanePosList);

namespace {

/// In a deep slow motion, auras and executors stand still.
constexpr float kShortestAuraFrame = 0.01f;

}  // namespace

Handle<Player> Player::Current() {
    return HasManager() ? Manager<CurrentBattle>().mPlayer_ : nullptr;
}

void Player::OnCreate() {
    BattleObject::OnCreate();
    mCurTransform_ = GetNode();
    mDestPos_ = GetNode().Position();
    controlWaiteTime = static_cast<float>(Random::Range(1, 3));
    RegisterToGameManager();
}

void Player::RegisterToGameManager() {
    Manager<CurrentBattle>().mPlayer_ = this;
}

Routine Player::Init() {
    _isWorldBoss = Manager<CurrentBattle>().CurrentStageKind() == ActivityType::eWorldBoss;
    const bool inTrialField = Manager<CurrentBattle>().IsTrialFieldActivity();

    // First, since the base values depend on the events.
    LoadHonorRoadEvents();
    // A world boss battle skips this and brings its planes in further down.
    if (!_isWorldBoss) co_await (inTrialField ? BuildTrialPlane() : BuildOwnPlane());
    // The plane may have been destroyed during the wait, and its members must not be touched then.
    if (!Handle<Player>(this)) co_return;
    // The event gives a percentage and the dodge chance is a fraction: 5 adds 0.05.
    mDodgeChanceVal_ += HonorRoadPercent(HonorRoadEventType::eDodgeRate) * 0.01f;

    mControlMode_ = Manager<CurrentBattle>().mPlayerControlMode_;
    mDestPos_ = mCurTransform_->Position();
    RefreshPlayerData(true, true);
    mVibrate_ = Running<PlayerSettings>().mVibrateTag_;
    SetEmitterPause(true);

    if (_isWorldBoss) {
        co_await InitAllPlaneInWorldBoss();
    } else if (!inTrialField) {
        InitEquipmentSkill();
    }
    ListenForJamming();
    UI_Manager::Refresh("UI_InGame_ModeStay_AddPilotSkillEnergy", "1");
}

Routine Player::BuildOwnPlane() {
    // Made before the first wait, as a handle can tell afterwards that the plane is gone, where
    // `this` would just dangle.
    const Handle<Player> plane = this;
    co_await InitPlayerModel();
    if (!plane) co_return;
    InitPlayerEmitter();
    // A raid brings its wingmen in later.
    if (!Manager<CurrentBattle>().IsMode(GameModeType::eHomelandMode)) co_await InitPlayerWingmanEmitterAndModel();
    if (!plane) co_return;
    InitPlayerBaseData();
    InitPlayerFxEffect();
    InitReduceHurtValues();
}

Routine Player::BuildTrialPlane() {
    co_await InitPlayerModelInTrialFieldMode();
    InitPlayerEmitterInTrialFieldMode();
    InitPlayerBaseDataInTrialFieldMode();
}

void Player::Update() {
    const float dt = Time::Delta();
    DoIgnoreCheckDodgeTimeLogic(dt);
    DoBeAttackProtectTimeLogic(dt);
    DoSyncBulletReflectLogic();
    DoPlayerControlLogic();
    DoWingmanLogic(dt);
    DoFieldLogic(dt);
    DoRotateAttackerLogic(dt);
    if (dt > kShortestAuraFrame) {
        DoEquipBufLogic();
        DoExecuteLogic();
    }
    DoBufLogic(dt);
    DoReboundShieldLogic(dt);
    DoRotateSheildLogic();
    DoCrosshairLogic();
    DoZoneShowLockLogic(dt);
    DoPvpLogic(dt);
    DoHomeLandPvp(dt);
    DoLimitTimeLogic(dt);
    DoPilotSkillMissleLogic(dt);
    DoPilotSkillRecoverHpLogic(dt);
    DoPilotSkillNeverDieLogic(dt);
    DoPilotSkillBulletsToGoldLogic();
    DoPilotSkillAbsorbDmgLogic(dt);
}

void Player::SetVisible() {
    // Only switches the health bar off; the plane itself is left as it is.
    if (mHpBar_) mHpBar_->GetNode().SetActive(false);
}

void Player::SetDead(bool dead) {
    // Done before the base class announces the death, so that no refresh event reaches the plane
    // from then on.
    UI_Manager::GetInstance()->UnRegisterRefreshEvent(mCurTransform_);
    BattleObject::SetDead(dead);
}

void Player::SetAttackValue(float v) {
    BattleObject::SetAttackValue(v);
    // Shots take their attack from the emitter groups, so a change has to be passed on. Either
    // group may be missing.
    if (mMainEmitterGroup_) mMainEmitterGroup_->SetAttackValue(v);
    if (mSideEmitterGroup_) mSideEmitterGroup_->SetAttackValue(v);
}

float Player::CalculateFinalCostHp(float costHp, float ratio) {
    // Only the ratio is adjusted for health; DamageRoll has already added the flat reduction to
    // the cost.
    return BattleObject::CalculateFinalCostHp(costHp, ReduceByHealth(ratio));
}

void Player::DoBeAttackLogic(Handle<AttackerAndAttackable> data) {
    // Hits turned away here never reach the base class, so they show no text and do not count for
    // the AI.
    if (!data || mHp_ < 1 || IsInBeAttackProtectState()) return;
    // A rebound shield that is not recharging stops bullets only; a ramming body still gets
    // through.
    if (data->IsBulletObject() && mReboundBullet_ && !isReboundRecharge_) return;

    // Asked first: what the hit sets off may pool or reuse the attacker.
    const Handle<AttackerAndAttackable> root = data->GetRootAttacker();
    const Handle<AttackerAndAttackable> rammer = root && root->IsObjectAttacker() ? root : nullptr;

    // Runs before the hit is settled, so a hit that is then dodged sets it off too.
    if (const auto fury = std::dynamic_pointer_cast<Executor>(perks::Skill(StageSkillType::eAtkUpByHurt)))
        fury->Execute(*this);
    // The base class returns early for an immune plane without touching this flag. An old dodge
    // would then be taken for a new one below.
    mIsDodgeOneAtkTime_ = false;
    BattleObject::DoBeAttackLogic(data);

    // While a dodge is still playing, a hit neither starts another nor causes a reaction.
    if (mIsDodgeEffectRunning_) return;
    if (mIsDodgeOneAtkTime_) {
        StartDodge();
    } else {
        ReactToHit(rammer);
    }
}

bool Player::AddBufEffectorByType(int type, BufEffector be) {
    if (!BattleObject::AddBufEffectorByType(type, be)) return false;
    // Follows the base class, which has recorded the buff by now.
    FollowBuff(type, true);
    return true;
}

void Player::RemoveBufEffectorByType(int type) {
    BattleObject::RemoveBufEffectorByType(type);
    FollowBuff(type, false);
}

void Player::ShowHpReduceText(int v) {
    const bool countsHits = Manager<CurrentBattle>().IsActivity(ActivityType::eBall);
    // In the ball activity a hit of 250 shows as 1, and 0 stays 0. Unlike the base class, this
    // does not ask whether damage numbers are switched on.
    FloatingText::ShowPlaneHurt(GetNode(), countsHits ? Clamp(v, -1, 1) : v);
}
