/*
 * Looks up the player once at start and turns its node about z toward it; without a target it
 * stays still.
 */
#include "battle/field/homeland/HL_AimPlayer.h"

#include <cmath>

#include "battle/player/Player.h"
#include "engine/core/data/Register.h"

void HL_AimPlayer::OnStart() {
    if (const Handle<Player> player = Player::Current()) mTarget_ = Handle<Node>(&player->GetNode());
}

void HL_AimPlayer::Update() {
    if (!mTarget_) return;
    const Vec3 toTarget = mTarget_->Position() - GetNode().Position();
    if (toTarget.x == 0.f && toTarget.y == 0.f) return;
    const Vec3 d = Normalized(toTarget);
    // A target straight below gives -90 + 90 = 0, so the turn is measured from pointing down.
    const float wanted = std::atan2(d.y, d.x) * kRadToDeg + 90.f;
    Vec3 euler = GetNode().Euler();
    // The shortest way round, a share of it each frame.
    euler.z += DeltaAngle(euler.z, wanted) * std::min(1.f, mRotateRate_ * Time::Delta());
    GetNode().SetEuler(euler);
}

REGISTER_CLASS(HL_AimPlayer, Component, mRotateRate_);
