#pragma once

#include <memory>
#include <string_view>

#include "framework/Prelude.h"

class AttackerAndAttackable;

/// What an emitter asks of its bullet asset for one bullet.
struct BulletRequest {
    Handle<AttackerAndAttackable> emitter;
    /// Whose attack data and buffs the bullet carries.
    Handle<AttackerAndAttackable> creator;
    Vec3 position{0.f};
    Vec3 localPosition{0.f};
    Handle<Node> localNode;
    Vec3 normal = kUp;
    Quat rotation = kNoRotation;
    int layer = 0;
    float scaleRatio = 1.f;
};

/// What an emitter fires: a kind of bullet or laser. It is a record inside the emitter's asset, always held by a
/// shared pointer.
class BulletBaseAsset : public std::enable_shared_from_this<BulletBaseAsset> {
public:
    virtual ~BulletBaseAsset() = default;

    virtual std::string_view GetTypeString() const { return "BulletBaseAsset"; }
    virtual std::shared_ptr<BulletBaseAsset> Clone() const { return nullptr; }
    /// Takes the values of another asset of its own kind.
    virtual void Clone(const BulletBaseAsset& otherData) {}

    // For beams, which stay with their emitter. The root is the emitter's node.
    virtual void SetAttackValue(float value, Handle<Node> root) {}
    virtual void PauseEmit(Handle<Node> root) {}
    virtual void ResumeEmit(Handle<Node> root) {}

    /// The new bullet's node, or an empty handle.
    virtual Handle<Node> GetBullet(const BulletRequest& request) { return {}; }
    /// Whether an emitter that is reset gets its spent waves back.
    virtual bool IsResetEmitCountWhenEmitterReset() const { return true; }
};
