/*
 * Moves a cube step by step under gravity, drag and a level floor, and puts it to sleep once it
 * has lain still. Forces and torques change the velocities at once and wake it; Update then
 * integrates them, counts the time at rest, and at the end turns the cube flat. While it sleeps,
 * Update does nothing.
 */
#include "engine/physics/Rigidbody3D.h"

#include <array>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"

namespace engine {
namespace {

constexpr float kSleepAfterSeconds = 0.5f;

}  // namespace

void Rigidbody3D::WakeUp() {
    mSleeping_ = false;
    // Were the count kept, a cube woken by a weak push would fall asleep again in its very next
    // update.
    mStillSeconds_ = 0.f;
}

void Rigidbody3D::AddForce(Vec3 force) {
    WakeUp();
    mVelocity_ += force / mMass_ * Time::kStep;
}

void Rigidbody3D::AddTorque(Vec3 torque) {
    WakeUp();
    mAngularVelocity_ += torque / mMass_ * Time::kStep;
}

void Rigidbody3D::AddExplosionForce(float force, Vec3 position, float radius) {
    const Vec3 away = GetNode().Position() - position;
    const float distance = glm::length(away);
    if (radius <= 0.f || distance >= radius) return;
    // At the very centre the push goes straight up.
    const Vec3 direction = distance > 0.f ? away / distance : kUp;
    // Falls off evenly: a force of 10 with radius 4 pushes with 7.5 at distance 1.
    AddForce(direction * force * (1.f - distance / radius));
}

bool Rigidbody3D::OnFloor() const {
    return GetNode().Position().y - mHalfSize_ <= mFloorY_ + 1e-3f;
}

void Rigidbody3D::Update() {
    if (mSleeping_) return;
    Integrate(Time::kStep);
    const bool still = glm::length(mVelocity_) < mSleepSpeed_ && glm::length(mAngularVelocity_) < mSleepSpeed_;
    // One fast step, or one off the floor, starts the count again, so the top of a bounce is not
    // taken for rest.
    mStillSeconds_ = still && OnFloor() ? mStillSeconds_ + Time::kStep : 0.f;
    if (mStillSeconds_ >= kSleepAfterSeconds) {
        SettleFlat();
        mVelocity_ = mAngularVelocity_ = Vec3(0.f);
        mSleeping_ = true;
    }
}

void Rigidbody3D::Integrate(float seconds) {
    Node& node = GetNode();
    mVelocity_ += mGravity_ * seconds;
    // Capped at 1, so that a strong drag stops the cube but never turns it back.
    mVelocity_ *= 1.f - std::min(1.f, mDrag_ * seconds);
    mAngularVelocity_ *= 1.f - std::min(1.f, mAngularDrag_ * seconds);
    if (const float spin = glm::length(mAngularVelocity_); spin > mMaxAngularVelocity_)
        mAngularVelocity_ *= mMaxAngularVelocity_ / spin;

    Vec3 position = node.Position() + mVelocity_ * seconds;
    if (position.y - mHalfSize_ < mFloorY_) {
        position.y = mFloorY_ + mHalfSize_;
        // With a bounce of 0.3, a fall at 4 leaves at 1.2. One at 0.4 would leave at 0.12, which
        // is below the default sleep speed of 0.15 and becomes 0 further down.
        if (mVelocity_.y < 0.f) mVelocity_.y = -mVelocity_.y * mBounce_;
        mVelocity_.x *= mFloorGrip_;
        mVelocity_.z *= mFloorGrip_;
        mAngularVelocity_ *= mFloorGrip_;
        // A slow bounce is no bounce.
        if (mVelocity_.y < mSleepSpeed_) mVelocity_.y = 0.f;
    }
    node.SetPosition(position);
    // Without spin there is no axis to divide out.
    if (const float spin = glm::length(mAngularVelocity_); spin > 0.f) {
        const Quat turn = glm::angleAxis(spin * seconds, mAngularVelocity_ / spin);
        node.SetRotation(glm::normalize(turn * node.Rotation()));
    }
}

void Rigidbody3D::SettleFlat() {
    Node& node = GetNode();
    const Quat rotation = node.Rotation();
    const std::array<Vec3, 6> faces{kUp, -kUp, kRight, -kRight, kForward, -kForward};
    Vec3 upmost = kUp;
    // Below any possible height, so the first face is always taken.
    float best = -2.f;
    for (const Vec3& face : faces) {
        const float height = glm::dot(rotation * face, kUp);
        if (height > best) {
            best = height;
            upmost = rotation * face;
        }
    }
    const Vec3 from = glm::normalize(upmost);
    const Vec3 axis = glm::cross(from, kUp);
    const float sine = glm::length(axis);
    // The face already points up, and the cross product is too short to give an axis. The upmost
    // of six faces never points down, so a tiny sine can't mean upside down.
    if (sine < 1e-6f) return;
    const float angle = std::atan2(sine, glm::dot(from, kUp));
    node.SetRotation(glm::normalize(glm::angleAxis(angle, axis / sine) * rotation));
}

}  // namespace engine

// The velocities and the sleep state are not listed here; only the settings are.
REGISTER_CLASS(engine::Rigidbody3D, engine::Component, mMass_, mHalfSize_, mFloorY_, mGravity_, mBounce_, mFloorGrip_,
               mDrag_, mAngularDrag_, mMaxAngularVelocity_, mSleepSpeed_);
