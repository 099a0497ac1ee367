/*
 * Runs the pilot's skills on the plane. For most of them a Set method stores the time, shows the
 * battle state and attaches an effect, and the matching Do method then counts down by the frame
 * and cleans up at the end. The explosion and the release of absorbed damage instead wait for a
 * cue in their particle effect, which clears bullets and hits enemies in one blast. Bonuses from
 * the roster raise damage, the second hull and the gold. The last methods show and hide the
 * skill's button.
 */
#include "battle/player/pilot/PlayerPilotSkills.h"

#include <array>
#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/BulletBase.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/buffs/BattleStates.h"
#include "battle/player/health/PlayerHpbar.h"
#include "battle/player/pilot/BulletGold.h"
#include "battle/player/pilot/PilotSkillBtn.h"
#include "battle/player/pilot/PilotSkillHpBar.h"
#include "battle/player/pilot/PilotSkillMissleAutoStore.h"
#include "battle/player/stats/Perks.h"
#include "battle/player/strikes/AbsorbBulletsTrigger.h"
#include "battle/player/strikes/Blast.h"
#include "battle/player/strikes/BulletClearObject.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "framework/effects/ParticleSystemExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GamePause.h"
#include "game/state/Roster.h"
#include "game/state/battle/WaveValues.h"

using enum PilotExtraABType;

namespace {

constexpr float kMissileInterval = 0.017f;
/// Of the play area's height: how far below it the missiles start, and how far a skill reaches.
constexpr float kLaunchDepth = 0.1f;
constexpr float kReach = 0.75f;

constexpr int kMostEnemies = 40;
constexpr int kMostBullets = 200;
constexpr int kFramesPerGoldSweep = 20;
/// For an absorbed blast that comes to nothing.
constexpr int kFallbackBlast = 10000;
constexpr float kFreezeSeconds = 0.1f;
constexpr float kThawSeconds = 2.5f;
constexpr Vec3 kOutOfSight{2000.f, 2000.f, 0.f};

int PilotBonus(PilotExtraABType type) {
    return Running<Roster>().GetPilotAttributeVal(type);
}

float AreaHeight() {
    return Manager<CurrentBattle>().mMaxScreenY_ - Manager<CurrentBattle>().mMinScreenY_;
}

void EndSkill(BattleStateType kind, Handle<Node>& effect) {
    // Takes the caller's field by reference and empties it, so that the next use of the skill
    // attaches a new effect.
    if (effect) std::exchange(effect, nullptr)->Destroy();
    HideBattleState(kind);
}

}  // namespace

bool PlayerPilotSkills::CountDown(float& time, float dt) const {
    if (time <= 0.f || !Self().mIsPlayerCanControl_) return false;
    time -= dt;
    return true;
}

void PlayerPilotSkills::SetPilotSkillAtomicExplosion(int atk, const std::string& effectPath) {
    const Handle<Node> prefab = effectPath.empty() ? nullptr : Assets::LoadPrefab(effectPath);
    // The effect is not attached to the plane, unlike the one in AbsorbDmg.
    if (prefab) BlastOnCue(Instantiate(*prefab), "fx_yuanzibaopo_End", atk);
}

void PlayerPilotSkills::AbsorbDmg(int atk, const std::string& effectPath) {
    // Only the blast lets time run again, so without one there is no pause.
    if (BlastOnCue(Self().AttachEffect(effectPath), "fx_hongxi_bao", atk < 1 ? kFallbackBlast : atk)) {
        Manager<GamePause>().PauseGame(true, kFreezeSeconds, Ease::eOutSine);
        UI_Manager::Refresh("UseAirDistortion");
    }
}

// Returns whether a blast is now waiting for the cue. The buttons are disabled only once the event
// component is found, because it is the cue that enables them again.
bool PlayerPilotSkills::BlastOnCue(Handle<Node> effect, const std::string& cue, int atk) {
    const auto events = effect ? effect->GetComponent<ParticleSystemExtend>() : nullptr;
    if (!events) return false;

    UI_Manager::Refresh("UI_InGame_Active_Btn", "NoActive");
    events->AddTriggerAction(cue, [plane = Handle<Player>(Self()), effect, atk] {
        // The position is read when the cue comes, so the blast strikes where the effect is by
        // then. The plane is held by handle, as it may be gone.
        if (plane) plane->PilotSkillClearBulletsAndHurtEnemy(atk, effect->Position());
        UI_Manager::Refresh("UI_InGame_Active_Btn", "Active");
    });
    return true;
}

void PlayerPilotSkills::PilotSkillClearBulletsAndHurtEnemy(int atk, Vec3 position) {
    // Lets time run again over 2.5 seconds, for the pause that AbsorbDmg began.
    Manager<GamePause>().PauseGame(false, kThawSeconds, Ease::eInSine);
    if (const auto ring = BulletClearObject::PlaceAt(position)) {
        // The game's time is still easing back to its normal pace, so the ring does not follow it.
        ring->mScaleTime = false;
        ring->Execute(BulletClearObject::kOwnDuration);
    }
    // The radius is three quarters of the play area's height, so 7.5 for a height of 10, and at
    // most 40 enemies are hit.
    Blast{.attack = static_cast<float>(atk)}.HitEnemiesAround(position, AreaHeight() * kReach, kMostEnemies);
}

void PlayerPilotSkills::SetPilotSkillMissle(float time, int atkRate) {
    mPilotSkillMissleTime = time;
    mPilotSkillMissleAtkRate = atkRate;
    mPilotSkillMissleCheckTimer_ = 0.f;
}

// This timer does not go through CountDown, so the barrage goes on while the plane cannot be
// controlled.
void PlayerPilotSkills::DoPilotSkillMissleLogic(float dt) {
    if (mPilotSkillMissleTime <= 0.f) return;
    mPilotSkillMissleTime -= dt;
    mPilotSkillMissleCheckTimer_ += dt;
    // Rounding up launches the first missile in the first frame and leaves the timer at or below
    // 0, as a debt for the next. A frame of 0.016 launches one and leaves -0.001; a frame of 0.05
    // launches three and also leaves -0.001. The rate thus stays the same at any frame rate.
    const int due = CeilToInt(mPilotSkillMissleCheckTimer_ / kMissileInterval);
    mPilotSkillMissleCheckTimer_ -= due * kMissileInterval;
    for (int i = 0; i < due; ++i) CreatePilotSkillMissle();
}

void PlayerPilotSkills::CreatePilotSkillMissle() {
    const Handle<Node> prototype = PooledEffect::Prototype("GPO_CopilotSkill_1");
    // Both components are used below without a test, so the prototype is checked before a launcher
    // is placed.
    if (!prototype || !prototype->GetComponent<BulletEmitter>() ||
        !prototype->GetComponent<PilotSkillMissleAutoStore>())
        return;

    const auto& area = Manager<CurrentBattle>();
    // Picks one of a hundred evenly spaced places across the area's width.
    const float x = Lerp(area.mMaxLeftScreenX_, area.mMaxRightScreenX_, Random::Range(0, 100) * 0.01f);
    const Handle<Node> launcher =
        PooledEffect::Place(prototype, {x, area.mMinScreenY_ - kLaunchDepth * AreaHeight(), 0.f});

    const float attack = Self().GetAttackValue() * mPilotSkillMissleAtkRate * 0.01f;
    const auto emitter = launcher->GetComponent<BulletEmitter>();
    emitter->Reset(true);
    // An attack of 200 at a rate of 50 gives 100, and a damage bonus of 20 makes it 120. A
    // negative bonus counts as 0.
    emitter->SetAttackValue(attack + attack * std::max(PilotBonus(eSkillDmg), 0) * 0.01f);
    // Comes after the emitter's reset, because it waits for that emitter to become inactive before
    // it stores the launcher.
    launcher->GetComponent<PilotSkillMissleAutoStore>()->Reset();
}

void PlayerPilotSkills::SetPilotSkillAnotherHp(int hpRate, float time, const std::string& effectPath) {
    Player& plane = Self();
    // The bar is made at the first use and then kept, so later uses only switch it on and fill it
    // again. If it cannot be made, the skill does nothing.
    if (!mPsHpBar) {
        const Handle<Node> bar = plane.AttachEffect("ScenePrefab/BattleSceneShow/PilotSkillHpBar");
        mPsHpBar = bar ? bar->GetComponent<PilotSkillHpBar>() : nullptr;
        if (!mPsHpBar) return;
    }
    mPsHpBar->GetNode().SetActive(true);
    const Handle<Node> realBar = plane.mHpBar_ ? &plane.mHpBar_->GetNode() : nullptr;
    // The real bar is moved away and stays active; SkillHpBarOver moves it back when the second
    // hull ends.
    if (realBar) realBar->SetLocalPosition(kOutOfSight);

    // Built on the base maximum: 1001 HP at a rate of 30 gives 300.3, and a defense bonus of 20
    // makes it 360.36, rounded up to 361.
    const int maxHp = CeilToInt((PilotBonus(eSkillDefense) * 0.01f + 1.f) * (plane.mBaseMaxHp_ * hpRate * 0.01f));
    mPsHpBar->SetData(maxHp, time, realBar);
    plane.AttachEffect(effectPath);
}

// False when the second hull is not up, which tells the caller that nothing has taken the change.
bool PlayerPilotSkills::ChangeExtraHp(int hp) {
    if (!mPsHpBar || !mPsHpBar->GetNode().IsActiveSelf()) return false;
    mPsHpBar->ChangeHp(hp);
    return true;
}

void PlayerPilotSkills::SetPilotSkillRecoverHp(float time, int hp, const std::string& effectPath) {
    mPilotSkillRecoverHpTime = time;
    mPilotSkillRecoverHp = hp;
    ShowBattleState(BattleStateType::ePilotSkill3, time);
    // Using the skill again while it runs restarts the time and keeps the effect that is already
    // there.
    if (!mPilotSkillRecoverHpParticleObj) mPilotSkillRecoverHpParticleObj = Self().AttachEffect(effectPath);
}

void PlayerPilotSkills::DoPilotSkillRecoverHpLogic(float dt) {
    if (!CountDown(mPilotSkillRecoverHpTime, dt)) return;
    mPilotSkillRecoverHpTempTime += dt;
    // The heal is tested before the end of the skill, so a full second that is reached in the last
    // frame still heals.
    if (mPilotSkillRecoverHpTempTime >= 1.f) {
        mPilotSkillRecoverHpTempTime = 0.f;
        Self().ChangeHp(mPilotSkillRecoverHp);
    }
    if (mPilotSkillRecoverHpTime <= 0.f) EndSkill(BattleStateType::ePilotSkill3, mPilotSkillRecoverHpParticleObj);
}

void PlayerPilotSkills::SetPilotSkillNeverDie(float time, const std::string& effectPath) {
    mPilotSkillNeverDieTime = time;
    ShowBattleState(BattleStateType::ePilotSkill4, time);
    if (!mPilotSkillNeverDieParticleObj) mPilotSkillNeverDieParticleObj = Self().AttachEffect(effectPath);
}

void PlayerPilotSkills::DoPilotSkillNeverDieLogic(float dt) {
    // CountDown has to be the first operand, since it is what lowers the time that the second one
    // tests.
    if (CountDown(mPilotSkillNeverDieTime, dt) && mPilotSkillNeverDieTime <= 0.f) {
        EndSkill(BattleStateType::ePilotSkill4, mPilotSkillNeverDieParticleObj);
    }
}

void PlayerPilotSkills::SetPilotSkillBulletsToGold(int second, const std::string& effectPath) {
    ShowBattleState(BattleStateType::ePilotSkill5, static_cast<float>(second));
    // One more, so that the first frame sweeps.
    mPilotSkillBulletsToGoldFrameCount = second * Time::kFramesPerSecond + 1;
    Self().AttachEffect(effectPath);
}

// Counts frames, not seconds. At 60 frames a second, 3 seconds store 181: the first frame lowers
// it to 180, a multiple of 20, and sweeps, and further sweeps follow at 160, 140 and so on down to
// 0, ten in all. The sweep at 0 still runs before the battle state is hidden.
void PlayerPilotSkills::DoPilotSkillBulletsToGoldLogic() {
    int& frames = mPilotSkillBulletsToGoldFrameCount;
    if (frames < 1) return;
    if (Self().mIsPlayerCanControl_) --frames;
    if (frames % kFramesPerGoldSweep == 0) BulletsToGold();
    if (frames == 0) HideBattleState(BattleStateType::ePilotSkill5);
}

void PlayerPilotSkills::BulletsToGold() {
    LayerBits layers = 0;
    for (const char* name : {"EnemyNormalBullet", "EnemyCanCollideBullet", "EnemyBulletOnly"}) {
        layers |= MaskOfLayer(LayerNumber::Parse(name));
    }
    // The circle sits on the middle of the play area, and its radius of three quarters of the
    // height reaches past the top and bottom edges.
    const Vec2 center(0.f, Manager<CurrentBattle>().mMinScreenY_ + AreaHeight() / 2);
    std::array<Handle<Collider2D>, kMostBullets> found;
    // One sweep finds at most 200 colliders; bullets beyond that have to wait for a later sweep.
    const int count = Physics2D::OverlapCircle(center, AreaHeight() * kReach, layers, found);

    // Any positive coin bonus doubles the price; its size does not matter.
    const int gold = GoldPerBullet(Running<WaveValues>().mStageGoldValue_) * (PilotBonus(eSkillCoin) > 0 ? 2 : 1);
    for (const Handle<Collider2D>& collider : std::span(found).first(count)) {
        const auto bullet = collider ? collider->GetComponent<BulletBase>() : nullptr;
        // TurnIntoGold marks the bullet dead, so one that was found through two colliders pays
        // only once.
        if (bullet && !bullet->IsDead()) TurnIntoGold(*bullet, gold);
    }
}

void PlayerPilotSkills::SetPilotSkillAbsorbDmg(float time, int rate, const std::string& effectPath,
                                               const std::string& endEffectPath) {
    // Does not depend on the effect: if that cannot be attached, the plane is still invincible
    // until the time runs out.
    Self().SetInvincible(true, false);
    mPilotSkillAbsorbDmgTime = time;
    mPilotSkillAbsorbDmgRate = rate;
    mPilotSkillAbsorbDmgEndEffectPath = endEffectPath;
    ShowBattleState(BattleStateType::ePilotSkill6, time);
    // A second use while the field is up extends the skill but does not reset the field, so the
    // damage gathered so far is kept.
    if (mPilotSkillAbsorbDmgParticleObj) return;

    mPilotSkillAbsorbDmgParticleObj = Self().AttachEffect(effectPath);
    if (!mPilotSkillAbsorbDmgParticleObj) return;
    UI_Manager::Refresh("UseAirDistortion", "true");
    if (const auto field = mPilotSkillAbsorbDmgParticleObj->GetComponent<AbsorbBulletsTrigger>()) field->Reset();
}

void PlayerPilotSkills::DoPilotSkillAbsorbDmgLogic(float dt) {
    if (!CountDown(mPilotSkillAbsorbDmgTime, dt) || mPilotSkillAbsorbDmgTime > 0.f) return;
    Self().SetInvincible(false, false);
    // The gathered damage is read from the effect's node, so this has to come before EndSkill
    // destroys it.
    if (mPilotSkillAbsorbDmgParticleObj) ReleaseAbsorbed();
    EndSkill(BattleStateType::ePilotSkill6, mPilotSkillAbsorbDmgParticleObj);
}

void PlayerPilotSkills::ReleaseAbsorbed() {
    const auto field = mPilotSkillAbsorbDmgParticleObj->GetComponent<AbsorbBulletsTrigger>();
    if (!field) return;
    // With an attack of 1000, 5000 absorbed and a rate of 50, this gathers 1000 + 2500 = 3500. A
    // damage bonus of 20 then raises the blast to 4200.
    const int gathered = FloorToInt(Self().GetAttackValue() + field->GetAbsorbDmg() * 0.01f * mPilotSkillAbsorbDmgRate);
    AbsorbDmg(FloorToInt(gathered * 0.01f * (PilotBonus(eSkillDmg) + 100)), mPilotSkillAbsorbDmgEndEffectPath);
}

Handle<Node> PlayerPilotSkills::EnabledSkillButton() const {
    return mPilotSkillBtn_ && mPilotSkillBtn_->BtnEnabled() ? &mPilotSkillBtn_->GetNode() : nullptr;
}

void PlayerPilotSkills::HidePilotSkillBtn() {
    constexpr float kShrinkSeconds = 0.2f;
    // The tween and its callback work on a copy of the handle, not on this facet's field, which
    // may change in the meantime.
    const Handle<PilotSkillBtn> button = mPilotSkillBtn_;
    if (!button || !button->GetNode().IsActiveSelf()) return;
    Tween(button).Scale(button->GetNode(), 0.f, kShrinkSeconds).SetEase(Ease::eInSine).OnComplete([button] {
        button->GetNode().SetActive(false);
        button->HideLine();
    });
}

// Hides the button at once, without the shrinking of HidePilotSkillBtn, and leaves one that is not
// valid for this battle alone.
void PlayerPilotSkills::HideSkillButton() {
    if (!mPilotSkillBtn_ || !mPilotSkillBtn_->IsValid()) return;
    mPilotSkillBtn_->GetNode().SetActive(false);
    mPilotSkillBtn_->HideLine();
}

void PlayerPilotSkills::RestoreSkillButton() {
    // The button comes back only if the player's chosen mode is the one that follows the plane.
    const bool inUse = Manager<CurrentBattle>().GetPilotSkillMode() == PilotSkillMode::eFollowPlayer;
    if (inUse && mPilotSkillBtn_ && mPilotSkillBtn_->IsValid()) mPilotSkillBtn_->GetNode().SetActive(true);
}
