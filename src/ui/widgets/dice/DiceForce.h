#pragma once

#include <functional>

#include "engine/animation/tween/Tween.h"
#include "engine/physics/Rigidbody3D.h"
#include "framework/Prelude.h"

/// Throws the die of the dice board with a random spin and a push or a burst, and tells the face that comes up once
/// it has come to rest. The faces' colliders lie on nodes named "Top", "Bottom", "Left", "Right", "Front", "Behind".
class DiceForce final : public Component {
public:
    /// How a throw moves the die.
    enum class ForceType { eForce = 0, eExplosion = 1 };

    void SetSleepingCallback(std::function<void(int)> action) { mSleepingAction_ = std::move(action); }
    /// The burst comes from the die's position plus the offset.
    void DoDiceThrowLogic(Vec3 offset);
    /// Back where the die first came to rest.
    void ResetDiceObjectPos();
    /// 1 to 6 by the face that a ray down onto the die's centre meets, or -1 when it meets none.
    int DiceRayCast() const;
    /// Turns the die at rest the least way that puts that face on top, for a roll that the server made.
    void ShowFace(int face);

    Handle<Node> mDiceObject_;
    Vec3 mTorque_{0.f};
    /// The least and the most that a throw adds on each axis.
    Vec2 mTorqueRandomValue_{0.f};
    int mIflictionForceType_ = static_cast<int>(ForceType::eForce);
    Vec2 mForceRandomValue_{0.f};
    Vec3 mForce_{0.f};
    float mExplosionForce_ = 0.f;
    float mExplosionRadius_ = 0.f;

    Vec3 mDiceObjectStartPos_{0.f};
    bool mIsAssign_ = false;
    bool mStartThrow_ = false;

private:
    void OnStart() override;
    void Update() override;
    Vec3 RandomIn(Vec2 range) const;

    Handle<Rigidbody3D> mRd_;
    std::function<void(int)> mSleepingAction_;
    Tween mThrowSound_;
};

/// Shows only the faces of the die that are turned towards the model camera. Its views draw no depth, and a cube's
/// faces that look at the camera never cover one another, so these are all that it needs to draw. A face is a child
/// of the die, named as DiceForce reads it, with its picture below it; it looks out from the die's centre.
class DieFaces final : public Component {
public:
    /// The die whose faces these are; its node when empty.
    Handle<Node> mDie_;

private:
    void OnStart() override;
    void LateUpdate() override;

    Handle<Node> mCamera_;
};
