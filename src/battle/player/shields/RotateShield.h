#pragma once

#include "framework/Prelude.h"

/// Two plates that circle the plane. Bullets spend themselves on their colliders.
class RotateShield final : public Component {
public:
    Handle<Node> mRootNode_, mShield1_, mShield2_;
    /// Degrees a second, clockwise.
    float mRotateSpeed_ = 0.f;

private:
    void OnCreate() override;
    void Update() override;
    void SlideOut(Handle<Node> plate, float y);
};
