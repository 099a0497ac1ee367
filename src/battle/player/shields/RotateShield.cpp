/*
 * Unfolds two plates to opposite sides of a root node, then turns that root each frame; the root
 * is required, but either plate may be missing.
 */
#include "battle/player/shields/RotateShield.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(RotateShield, Component, mRootNode_, mShield1_, mShield2_, mRotateSpeed_);

namespace {

constexpr float kRadius = 0.32f;
constexpr float kLift = -0.1f;
constexpr float kUnfoldSeconds = 0.8f;

}  // namespace

void RotateShield::OnCreate() {
    SlideOut(mShield1_, kRadius);
    SlideOut(mShield2_, -kRadius);
    mRootNode_->SetLocalScale(Vec3(0.f));
    Tween(this).Scale(mRootNode_, 1.f, kUnfoldSeconds);
}

void RotateShield::SlideOut(Handle<Node> plate, float y) {
    if (!plate) return;
    plate->SetLocalPosition(Vec3(0.f));
    Tween(this).MoveLocal(plate, {0.f, y, kLift}, kUnfoldSeconds);
}

void RotateShield::Update() {
    // The minus sign makes a positive speed clockwise: 90 degrees a second turns 1.8 in a
    // 0.02-second frame.
    mRootNode_->SetLocalRotation(mRootNode_->LocalRotation() * AngleAxis(-mRotateSpeed_ * Time::Delta(), kForward));
}
