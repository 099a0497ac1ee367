/*
 * Takes an orb from its free drift through the pull to the plane to a short stay there, after
 * which Linger stores it. Init sets the trail and sprite back, because Collect and Arrive change
 * them and a stored orb can be used again.
 */
#include "battle/field/ExpObject.h"

#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/render/renderers/TrailRenderer.h"

namespace {

constexpr float kLingerSeconds = 0.5f;
constexpr float kTrailSeconds = 0.2f;
constexpr float kDegreesPerFrame = 0.5f;

}  // namespace

void ExpObject::Init() {
    Launch(0.f, kLingerSeconds);
    mTrail_->SetEnabled(false);
    mTrail_->seconds = kTrailSeconds;
    mSprite_->SetEnabled(true);
}

void ExpObject::Collect() {
    DriftingPickup::Collect();
    mTrail_->SetEnabled(true);
}

void ExpObject::Update() {
    // The spin goes by frames, so without this test the orb would keep turning in a paused game.
    if (Time::Delta() == 0.f) return;
    if (mCurrentState_ == State::mFreeMove) {
        SlowDown();
        Drift();
        GetNode().SetLocalRotation(GetNode().LocalRotation() * AngleAxis(kDegreesPerFrame * mRotateDir_, kForward));
    } else if (mCurrentState_ == State::mCollected) {
        Linger();
    } else if (PullToPlane()) {
        Arrive();
    }
}

void ExpObject::Arrive() {
    // Fades the trail over the same 0.5 s that Linger waits.
    Tween(this).Value(mTrail_->seconds, 0.f, kLingerSeconds, [this](float seconds) { mTrail_->seconds = seconds; });
    mSprite_->SetEnabled(false);
    ChangeState(State::mCollected);
}

REGISTER_CLASS(ExpObject, DriftingPickup, mTrail_, mSprite_);
