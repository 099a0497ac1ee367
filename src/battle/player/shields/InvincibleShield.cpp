/*
 * Swallows normal bullets that touch the bubble, and destroys its node once the burst effect has
 * stopped.
 */
#include "battle/player/shields/InvincibleShield.h"

#include "battle/bullets/normal/NormalBullet.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/effects/ParticleSystemExtend.h"

REGISTER_CLASS(InvincibleShield, Component, mHoldPS_, mExplodePS_, mPS_Extend_);

void InvincibleShield::OnCreate() {
    ShowHolding();
    if (mPS_Extend_) mPS_Extend_->OnParticleSystemStoppedCallback.Add(this, [this] { GetNode().Destroy(); });
}

void InvincibleShield::OnTriggerEnter(Collider2D& other) {
    if (const auto bullet = other.GetComponent<NormalBullet>()) bullet->ReturnToPool();
}

void InvincibleShield::SheildEnlargeIn() {
    // From() grows to the scale the node has now, so a running growth is finished first.
    Tweens::On(GetNode()).Complete();
    Tween(this).Scale(GetNode(), 0.f, kGrowSeconds).From().SetEase(Ease::eOutSine);
}

void InvincibleShield::SetInvincibleTime(float time) {
    constexpr float kBurstSeconds = 0.5f;
    // The wait leaves half a second for the burst: 3 seconds wait 2.5, while 0.4 is waited in
    // full.
    StartRoutine(WaitToExplode(time > kBurstSeconds ? time - kBurstSeconds : time));
}

Routine InvincibleShield::WaitToExplode(float time) {
    co_await Seconds(time);
    SheildExplode();
}
