#pragma once

#include "framework/Prelude.h"

/// Puts a copy of an effect beside its own node when it is created.
class ParticleLoader final : public Component {
public:
    Handle<Node> mParticle;
    Vec3 mLocalPosition{0.f};
    /// Euler angles.
    Vec3 mRotate{0.f};
    Vec3 mLocalScale{0.f};

private:
    void OnCreate() override;
};
