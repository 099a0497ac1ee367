/*
 * Slows the plane while it is nearer than mRadius_, by writing rates that PlayerSteering reads as
 * it moves the plane. Zones may overlap: the one entered last sets the rate, and mSlowMoveCounter_
 * holds back the return to 1 until the last is left.
 */
#include "battle/player/control/PlayerSlowMoveTrigger.h"

#include "battle/player/Player.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(PlayerSlowMoveTrigger, Component, mSlowRate_, mRadius_, mRevertRate_);

namespace {

constexpr float kInstantApproach = 70.f;

}  // namespace

void PlayerSlowMoveTrigger::Update() {
    const Handle<Player> plane = Player::Current();
    if (!plane) return;

    if (SquaredLength(plane->mCurTransform_->Position() - GetNode().Position()) >= mRadius_ * mRadius_) {
        Release();
    } else if (!std::exchange(mEffectting_, true)) {
        plane->mSlowMoveRate_ = mSlowRate_;
        plane->mSlowRevertRate_ = kInstantApproach;
        ++plane->mSlowMoveCounter_;
    }
}

void PlayerSlowMoveTrigger::Release() {
    // Update calls this in each frame outside the zone; the flag lets one entry be counted down
    // only once.
    if (!std::exchange(mEffectting_, false)) return;
    const Handle<Player> plane = Player::Current();
    if (!plane) return;

    plane->mSlowMoveCounter_ = std::max(plane->mSlowMoveCounter_ - 1, 0);
    if (plane->mSlowMoveCounter_ > 0) return;
    plane->mSlowMoveRate_ = 1.f;
    plane->mSlowRevertRate_ = mRevertRate_;
}
