/*
 * Flies a pick-up to the plane and heals it once on arrival, then stores the node for reuse. Each
 * frame aims at the plane's present position, so the pick-up follows a plane that moves. OnEnable
 * resets what a flight has changed, since the same object flies again.
 */
#include "battle/player/strikes/FlyHpRecoveryObject.h"

#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/Talents.h"
#include "game/state/stats/PlayerStats.h"

REGISTER_CLASS(FlyHpRecoveryObject, Component, mCollectSpeed_);

namespace {

constexpr float kAcceleration = 0.7f;
constexpr float kSquaredReach = 0.001f;

/// A new plane is healed by the base amount, and a stronger one by a share of its further hit points.
constexpr int kBaseHeal = 200;
constexpr int kBaseMaxHp = 600;
constexpr float kShareOfFurtherHp = 0.05f;

int HealAmount() {
    if (Manager<CurrentBattle>().IsBallActivity()) return 1;
    const PlayerStats& stats = Running<PlayerStats>();
    const float amount = (stats.GetPlayerBaseMaxHp() - kBaseMaxHp) * kShareOfFurtherHp + kBaseHeal +
                         Running<Talents>().GetTalentChangeVal(TalentType::eRisePropRecovery);
    return ToInt(amount * (stats.GetPlayerBaseDropRecoveryRiseValue() + 1.f +
                           stats.GetPlayerHpRecoverRisePercentInBattleScene() * 0.01f));
}

}  // namespace

void FlyHpRecoveryObject::OnEnable() {
    mCollect_ = false;
    // Update raises the speed, so without this a reused pick-up would start at its last pace.
    mCollectSpeed_ = mStartSpeed_;
}

void FlyHpRecoveryObject::Update() {
    const Handle<Player> plane = Player::Current();
    if (mCollect_ || !plane) return;

    mCollectSpeed_ += Time::Delta() * kAcceleration * Time::Scale();
    const Vec3 goal = plane->GetNode().Position();
    // At a speed of 0.25, 8 units become 6. The clamp stops it from overshooting, and from a speed
    // of 1 on it arrives at once.
    const Vec3 wayLeft = (goal - GetNode().Position()) * (1.f - Clamp01(mCollectSpeed_));
    GetNode().SetPosition(goal - wayLeft);
    if (SquaredLength(wayLeft) > kSquaredReach) return;

    mCollect_ = true;
    plane->RecoveryHp(HealAmount(), true);
    Manager<GameSounds>().PlaySoundsFramePath("Sounds/recovery");
    PooledEffect::Store(GetNode());
}
