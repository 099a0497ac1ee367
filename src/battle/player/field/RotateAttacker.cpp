/*
 * Deals a hit when the ball touches something with a BeAttackTrigger, hides the ball and plays a
 * burst, then shows the ball again after mHideSec. mUpdateTag links the two halves: OnTriggerEnter
 * sets it and Update clears it, and while it is set further touches do nothing.
 */
#include "battle/player/field/RotateAttacker.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "engine/core/data/Register.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/effects/ParticleSystemExtend.h"

REGISTER_CLASS(RotateAttacker, AttackerAndAttackable, mBallOobj, mHideEffect, mHideSec);

void RotateAttacker::OnCreate() {
    if (!mHideEffect) return;
    mEffectScale = mHideEffect->GetNode().LocalScale();
    const auto events = mHideEffect->GetComponent<ParticleSystemExtend>();
    if (!events) return;
    // The burst is detached for each hit; once its particles have stopped it returns to the ball's
    // centre, ready for the next.
    events->OnParticleSystemStoppedCallback.Add(this, [this] {
        Node& burst = mHideEffect->GetNode();
        burst.SetParent(GetNode());
        burst.SetLocalPosition(Vec3(0.f));
        burst.SetLocalScale(mEffectScale);
    });
}

void RotateAttacker::OnTriggerEnter(Collider2D& other) {
    const auto relay = other.GetComponent<BeAttackTrigger>();
    if (mUpdateTag || !relay) return;
    mUpdateTag = true;
    mHideInterval = 0.f;
    relay->BeAttack(this);

    if (mBallOobj) mBallOobj->SetActive(false);
    if (!mHideEffect) return;
    // The burst stays where the hit was.
    Node& burst = mHideEffect->GetNode();
    // Left attached, the burst would go on circling with the ball.
    burst.SetParent(nullptr);
    burst.SetLocalScale(mEffectScale);
    burst.SetActive(true);
    mHideEffect->Play();
}

void RotateAttacker::Update() {
    if (!mUpdateTag) return;
    mHideInterval += Time::Delta();
    if (mHideInterval <= mHideSec) return;
    mUpdateTag = false;
    if (mBallOobj) mBallOobj->SetActive(true);
}
