#pragma once

#include "engine/core/base/Geometry.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// A cube that falls, tumbles and comes to rest on a level floor, for the few things that are thrown and must land
/// on a face, such as a die. Forces act over one step. It sleeps once it has stayed slow on the floor for half a
/// second, settled flat on its nearest face, and wakes when a force or torque is added.
class Rigidbody3D final : public Component {
public:
    void AddForce(Vec3 force);
    void AddTorque(Vec3 torque);
    /// A push away from the point, strongest there and none beyond the radius.
    void AddExplosionForce(float force, Vec3 position, float radius);

    bool IsSleeping() const { return mSleeping_; }
    void WakeUp();
    Vec3 Velocity() const { return mVelocity_; }
    Vec3 AngularVelocity() const { return mAngularVelocity_; }
    /// Radians per second.
    void SetMaxAngularVelocity(float radians) { mMaxAngularVelocity_ = radians; }

private:
    friend Reflect<Rigidbody3D>;

    void Update() override;
    void Integrate(float seconds);
    bool OnFloor() const;
    /// Turns the least way that leaves the face nearest to up lying flat.
    void SettleFlat();

    float mMass_ = 1.f;
    /// Half the cube's edge, in world units.
    float mHalfSize_ = 0.5f;
    float mFloorY_ = 0.f;
    Vec3 mGravity_{0.f, -9.81f, 0.f};
    /// How much of its speed a bounce keeps, and how much of its sliding and spin each touch of the floor keeps.
    float mBounce_ = 0.3f;
    float mFloorGrip_ = 0.9f;
    float mDrag_ = 0.05f;
    float mAngularDrag_ = 0.5f;
    float mMaxAngularVelocity_ = 7.f;
    /// Slower than this, in units and radians per second, counts as still.
    float mSleepSpeed_ = 0.15f;

    Vec3 mVelocity_{0.f};
    Vec3 mAngularVelocity_{0.f};
    /// Awake at first, so that it falls to the floor before it rests.
    bool mSleeping_ = false;
    float mStillSeconds_ = 0.f;
};

}  // namespace engine
