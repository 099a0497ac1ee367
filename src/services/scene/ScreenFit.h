#pragma once

#include "engine/render/Camera.h"
#include "framework/Prelude.h"

/// Widens a camera's view on a screen taller than the design shape, and then tells the cameras that copy it.
class CameraAdjust final : public Component {
public:
    /// The height that the design width gives on that screen, rounded half to even, over the design height.
    static float Factor(int screenWidth, int screenHeight, int designWidth, int designHeight);
    void RefreshAdjust();

    int mDesignWidth_ = 720;
    int mDesignHeight_ = 1280;
    float mDefaultFOV = 40.f;
    float mDefaultOrthographicSize = 2.f;

private:
    void OnCreate() override;
};

/// Stretches a skeleton along x or y to fill a screen whose shape differs from the design's.
class SkelAdapter final : public Component {
public:
    static Vec3 Adapted(Vec3 scale, int screenWidth, int screenHeight, int designX, int designY, bool adaptX,
                        bool adaptY);

    int DesignX = 720;
    int DesignY = 1280;
    bool AdaptX = true;
    bool AdaptY = true;

private:
    void OnStart() override;
};

/// Holds the node's local rotation, whatever turns it, at every step.
class RotationLock final : public Component {
public:
    /// Euler angles in degrees.
    void LockRotation(Vec3 degrees) { mLockRotation = FromEuler(degrees); }

    Handle<Node> mTransform;
    Quat mLockRotation = kNoRotation;

private:
    void LateUpdate() override;
};

/// Where a node stays relative to another: its creator sets the target and the offset, and reads them.
class PositionLock final : public Component {
public:
    Vec3 mLockOffset_{0.f};
    Handle<Node> mLockTransform;
    Handle<Node> mTransformCom_;
    Vec3 mPrePos_{0.f};

private:
    void OnStart() override;
};

/// Gives the camera of a camera rig, which the rig moves for a scene of its own, the main camera's field of view, so
/// that a cut to it keeps the picture's scale.
class VirtualCameraSyncFOV final : public Component {
public:
    bool mSyncFOV_ = true;

private:
    void OnStart() override;
};
