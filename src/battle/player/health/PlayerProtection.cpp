/*
 * Keeps the plane from being hurt in two ways: a timer that counts down, with an optional blink,
 * and a dodge that switches the body collider off for the length of a barrel roll. The two time
 * methods must be given the passing seconds; one runs the protection down, the other counts up
 * until dodging is possible again. Both ways act on the same collider, which the model supplies
 * and which may be absent.
 */
#include "battle/player/health/PlayerProtection.h"

#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "engine/animation/tween/Tween.h"
#include "engine/physics/Collider2D.h"
#include "game/state/stats/EquipmentBonuses.h"

namespace {

/// The model fades out or in this many times a second.
constexpr float kFadesPerSecond = 8.f;
/// The highest roll, of 0 to 99, that can be a dodge.
constexpr int kHighestDodgeRoll = 90;
constexpr float kBarrelRollSeconds = 0.5f;

}  // namespace

// Splits the time into eighths of a second and fades down in the even ones, up in the odd ones. At
// 0.2 seconds, 1.6 eighths, the alpha is 0.6; at 0.1 it is 0.2. The last eighth is an even one, so
// the blink ends opaque.
float PlayerProtection::BlinkAlpha(float secondsLeft) {
    const float fade = std::fmod(secondsLeft, 1.f / kFadesPerSecond) * kFadesPerSecond;
    return FloorToInt(secondsLeft * kFadesPerSecond) % 2 == 1 ? fade : 1.f - fade;
}

void PlayerProtection::SetBeAttackProtectTimer(float time, bool showBeAttackEffect) {
    mBeAttackProtectTimer_ = time;
    mShowBeAttackEffect_ = showBeAttackEffect;
}

void PlayerProtection::SetCannotBeAttack(bool canNot, bool showEffect) {
    // Taking a frame's time from the largest float leaves it unchanged, so the countdown never
    // gets to the end.
    SetBeAttackProtectTimer(canNot ? std::numeric_limits<float>::max() : 0.f, showEffect);
}

void PlayerProtection::SetCannotBeAttack(bool canNot) {
    SetCannotBeAttack(canNot, false);
    if (!canNot && Self().mColliderCom_) DisableBeAttackEffect();
}

void PlayerProtection::DisableBeAttackEffect() {
    // The shield relies on the same protection, so neither the timer nor the collider may be
    // touched while it is up.
    if (Self().mInvincibleShieldObject_) return;
    mBeAttackProtectTimer_ = 0.f;
    SetBodyColliderEnabled(true);
    Self().SetModelColor(kWhite);
}

void PlayerProtection::DoBeAttackProtectTimeLogic(float dt) {
    if (!IsInBeAttackProtectState()) return;
    mBeAttackProtectTimer_ -= dt;
    // Asked again after the subtraction: the step that crosses zero switches the collider on and
    // restores full alpha.
    const bool goesOn = IsInBeAttackProtectState();
    if (!goesOn) SetBodyColliderEnabled(true);
    if (mShowBeAttackEffect_) Self().SetModelColor(kWhite.WithAlpha(goesOn ? BlinkAlpha(mBeAttackProtectTimer_) : 1.f));
}

void PlayerProtection::SetBodyColliderEnabled(bool enabled) {
    if (Self().mColliderCom_) Self().mColliderCom_->SetEnabled(enabled);
}

void PlayerProtection::SetPlayerDodgeVal(float value) {
    Self().SetDodgeChanceValue(value);
}

// A roll of 0 to 99 dodges up to and including the chance in percent, so 0.25 dodges on 0 to 25.
// With the cap, rolls of 91 and above are hits however high the chance. A success blocks further
// dodges until DoIgnoreCheckDodgeTimeLogic lifts the block.
bool PlayerProtection::RollDodge() {
    if (mIgnoreCheckDodge) return false;
    const int chance = FloorToInt(Self().GetDodgeChanceValue() * 100.f);
    if (chance < 1 || Random::Range(0, 100) > std::min(chance, kHighestDodgeRoll)) return false;
    mIgnoreCheckDodge = true;
    mIgnoreCheckDodgeTimer_ = 0.f;
    return true;
}

void PlayerProtection::DoIgnoreCheckDodgeTimeLogic(float dt) {
    if (!mIgnoreCheckDodge) return;
    mIgnoreCheckDodgeTimer_ += dt;
    if (mIgnoreCheckDodgeTimer_ <= mCheckIgnoreDodgeMaxTime_) return;
    mIgnoreCheckDodge = false;
    mIgnoreCheckDodgeTimer_ = 0.f;
}

void PlayerProtection::StartDodge() {
    Player& plane = Self();
    mIsDodgeEffectRunning_ = true;
    SetBodyColliderEnabled(false);
    // A full turn either way, relative to the present rotation, so the model ends as it began.
    const float turn = Random::Range(0, 2) == 0 ? 360.f : -360.f;
    if (const Handle<Node> model = plane.PlaneModel()) {
        Tween(&plane).RotateLocal(model, kUp * turn, kBarrelRollSeconds).Relative();
    }
    // Not the tween's end, which never comes if the model is swapped meanwhile.
    plane.CallAfter(Seconds(kBarrelRollSeconds), [this] {
        mIsDodgeEffectRunning_ = false;
        SetBodyColliderEnabled(true);
    });

    using enum ExtraSkillType;
    if (const auto bonus = Running<EquipmentBonuses>().GetExtraAdditionChangeValTuple(eExtraAttackTimerAfterDodge)) {
        plane.SetLimitTimeAtkUpAfterDodge(*bonus);
    }
    if (const int seconds = perks::Extra(eExtraCritTimerAfterDodge); seconds > 0) {
        plane.SetLimitTimeCritAfterDodge(static_cast<float>(seconds));
    }
}
