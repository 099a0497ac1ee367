#pragma once

#include "engine/core/base/Curve.h"
#include "framework/Prelude.h"

/// A ring that grows, and takes away the enemies' bullets and the loose emitters that it passes.
class BulletClearObject final : public Component {
public:
    static constexpr float kOwnDuration = -1.f;

    /// A pooled ring that waits for Execute. Empty without the prototype.
    static Handle<BulletClearObject> PlaceAt(Vec3 position);
    void Execute(float tempDuration);

    /// What grows. Its circle collider gives the radius.
    Handle<Node> mColliderObject_;
    Vec3 mScaleValue_{5.f};
    float mDuration_ = 1.f;
    Curve mScaleCurve_;
    /// Off, it grows in real time.
    bool mScaleTime = true;

private:
    float Radius() const;
    void Sweep() const;
};
