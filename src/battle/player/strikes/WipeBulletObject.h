#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class AudioClip;
}
class Player;

/// A ring round the plane. A bullet that grazes it flies on, and sets off a strike on a random enemy.
class WipeBulletObject final : public AttackerAndAttackable, public TriggerListener {
public:
    void DoBeAttackLogic(Handle<AttackerAndAttackable> atkObj) override;

    /// The effects at the plane and at the victim. They return to their pools by themselves.
    Handle<Node> mWipeBeginPrefab_, mWipeEndPrefab_;
    std::shared_ptr<AudioClip> mWipeAudioClip_;
    /// Seconds between two strikes.
    float mIgnoreContinueEffectTime_ = 0.5f;

private:
    void OnCreate() override;
    void Update() override;
    void OnTriggerEnter(Collider2D& other) override;
    void ShowStrike(Vec3 victim);

    Handle<Player> mPlayer_;
    float mIgnoreContinueEffectTimer_ = 0.f;
    bool mIsIgnoreContinueEffect_ = false;
};
