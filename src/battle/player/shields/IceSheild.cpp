/*
 * Keeps one ice shield for reuse: a break starts the burst and the plane's shock wave, and
 * ResetSheild raises the same node again.
 */
#include "battle/player/shields/IceSheild.h"

#include "battle/player/Player.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/effects/ParticleSystemExtend.h"

REGISTER_CLASS(IceSheild, AttackerAndAttackable, mHoldPS_, mExplodePS_);

void IceSheild::OnCreate() {
    if (const auto events = mExplodePS_ ? mExplodePS_->GetComponent<ParticleSystemExtend>() : nullptr) {
        // The node is switched off only when the burst has stopped, since doing so in HideSheild
        // would cut the effect short.
        events->OnParticleSystemStoppedCallback.Add(this, [this] { GetNode().SetActive(false); });
    }
    ResetSheild();
}

void IceSheild::ResetSheild() {
    constexpr float kGlowScale = 0.2f;
    IsActive = true;
    GetNode().SetActive(true);
    ShowHolding();
    if (!mHoldPS_) return;
    mHoldPS_->GetNode().SetLocalScale(Vec3(0.f));
    Tween(this).Scale(mHoldPS_->GetNode(), kGlowScale, kGrowSeconds).SetEase(Ease::eOutBounce);
}

void IceSheild::HideSheild() {
    IsActive = false;
    ShowBursting();
    if (const Handle<Player> plane = Player::Current()) plane->IceSheildBoom();
}
