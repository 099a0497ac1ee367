/*
 * Turns enemy bullets back and shows the shield's cycle on a ring. The plane sets the state:
 * holding enables the collider, bursting leaves it as it is, and the end of the burst effect
 * closes it through the callback added in OnCreate. DoBeAttackLogic passes a bullet that can be
 * rebounded to TurnRound, then plays the sound and the wobble.
 */
#include "battle/player/shields/ReboundShield.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/player/Player.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/data/Register.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/effects/ParticleSystemExtend.h"
#include "framework/sound/SoundManager.h"

REGISTER_CLASS(ReboundShield, AttackerAndAttackable, mShowBounceEffect_, mHoldPS_, mExplodePS_, mPS_Extend_,
               mSound_ShieldShow_, mSound_ShieldTimeOut_, mSound_ReboundBullet_, mCircleBar_, mCircleFill_);

namespace {

constexpr float kReboundSpeed = 3.f;
constexpr float kWobbleScale = 0.7f;

// The opacity of the ring, and of its fill.
constexpr Vec2 kHoldingAlpha{1.f, 0.8f};
constexpr Vec2 kChargingAlpha{0.3f, 0.5f};

void Play(const std::shared_ptr<AudioClip>& clip) {
    if (clip) SoundManager::GetInstance()->PlaySound(clip);
}

void TurnRound(NormalBullet& bullet, const Player& plane) {
    // The bullet leaves straight away from the plane's centre, whatever its old course: one caught
    // directly to the right of the plane flies off to the right.
    const float angle = Aim::AngleOf(bullet.GetNode().Position() - plane.GetNode().Position());
    bullet.SetCollideTimer(bullet.GetCollideTimer() - 1);
    bullet.SetNormal(Aim::Direction(angle));
    bullet.GetNode().SetRotation(Aim::Rotation(angle));
    bullet.mTimer_ = 0.f;
    bullet.mCurrentSpeed_ = kReboundSpeed;
    bullet.mEnableFollowMode_ = bullet.mUseLockPointByObject_ = bullet.mIsSpeedNeedChange_ = false;

    bullet.SetLayer(BattleLayer::ePlayerNormalBullet);
    bullet.SetAttackValue(plane.GetAttackValue());
    bullet.mHadRebound_ = true;
}

}  // namespace

void ReboundShield::OnCreate() {
    mCollider_ = GetComponent<Collider2D>();
    if (mPS_Extend_) mPS_Extend_->OnParticleSystemStoppedCallback.Add(this, [this] { SetState(ReboundState::eClose); });
}

void ReboundShield::SetState(ReboundState state) {
    if (mCollider_ && state != ReboundState::eExplode) mCollider_->SetEnabled(state != ReboundState::eClose);
    switch (state) {
        case ReboundState::eClose:
            // Only the two effects are hidden; the node stays active, so the ring can go on
            // showing the recharge.
            return ShowNothing();
        case ReboundState::eHold:
            Play(mSound_ShieldShow_);
            ShowHolding();
            GrowFrom(0.f, Ease::eOutSine);
            return SetRingAlpha(kHoldingAlpha.x, kHoldingAlpha.y);
        case ReboundState::eExplode:
            Play(mSound_ShieldTimeOut_);
            ShowBursting();
            return SetRingAlpha(kChargingAlpha.x, kChargingAlpha.y);
        case ReboundState::eHoldAlways:
            // The collider has been enabled above; effects, ring and scale stay as they were.
            return;
    }
}

void ReboundShield::SetRingAlpha(float bar, float fill) {
    if (mCircleBar_) mCircleBar_->color.a = bar;
    if (mCircleFill_) mCircleFill_->color.a = fill;
}

void ReboundShield::GrowFrom(float scale, Ease ease) {
    // A bullet may arrive during a growth, so the old tween is killed before a second one drives
    // the same scale.
    Tweens::On(GetNode()).Kill();
    GetNode().SetLocalScale(Vec3(scale));
    Tween(this).Scale(GetNode(), 1.f, kGrowSeconds).SetEase(ease);
}

void ReboundShield::SetPercent(float fTime, float tTime) {
    // With 2 of 5 seconds passed the angle is 144 degrees; a length of zero is skipped, as it
    // cannot be divided by.
    if (mCircleFill_ && tTime > 0.f) mCircleFill_->Properties().SetFloat("_Angle", fTime / tTime * 360.f);
}

void ReboundShield::DoBeAttackLogic(Handle<AttackerAndAttackable> atkObj) {
    const auto bullet = atkObj.As<NormalBullet>();
    const Handle<Player> plane = Player::Current();
    if (!bullet || !bullet->mEffectByReboundBullet_ || !plane) return;

    TurnRound(*bullet, *plane);
    if (!mShowBounceEffect_) return;
    Play(mSound_ReboundBullet_);
    GrowFrom(kWobbleScale, Ease::eOutBounce);
}
