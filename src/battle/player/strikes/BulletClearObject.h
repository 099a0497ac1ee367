#pragma once

#include <unordered_map>
#include <vector>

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
    /// What a node at the top of the scene is to the ring, which a node stays for its life.
    enum class Kind { eEmitter, eEmitterGroup, eBullet, eOther };

    float Radius() const;
    void Sweep();
    Kind KindOf(const Handle<Node>& node);

    /// Learnt as the ring grows, so that each frame of its growth looks at the scene's components only once.
    std::unordered_map<Handle<Node>, Kind> mKinds_;
    /// The pool's bullets of a frame's sweep, kept for the next so that a sweep allocates nothing.
    std::vector<Handle<Node>> mTaken_;
};
