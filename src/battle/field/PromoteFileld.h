#pragma once

#include "framework/Prelude.h"

class Enemy;

/// The aura of an enemy of kind 7, which heals, protects, strengthens or keeps alive the others of its wave that are
/// within its circle. The carrier's AI switches it; while it is off, those inside keep what they have.
class PromoteFileld final : public Component {
public:
    enum class PromotionType { kHpRecovery, kProtect, kAtkUp, KDelayDead };
    enum class EffectMode { kFirst, kDuration };

    /// `row` is the carrier's in the table Enemy. Without a link from there to an aura, the field never acts.
    void InitWith(int row, Handle<Enemy> owner);
    bool ActiveEffect() const { return mActiveEffect_; }
    void ActiveEffect(bool active);
    EffectMode Mode() const { return mMode_; }

    // For an enemy that the field does not track. InEffect also leaves a lasting effect where the enemy is.
    void Effect(Handle<Enemy> enemy);
    void InEffect(Handle<Enemy> enemy);
    void OutEffect(Handle<Enemy> enemy);

    /// The carrier's models: the healer, the strengthener, the protector, and the one that delays deaths.
    std::vector<Handle<Node>> PromoteModelGameObjectsArray_;
    Handle<Node> mFieldPrefab_;
    /// Shown on the enemies inside. The protecting and the strengthening field bring their own.
    Handle<Node> mEffectDurationPrefab_;
    /// Seconds for which an enemy inside outlives its last hit point.
    float mDelayDeadTime = 0.f;

private:
    struct LastingEffect {
        Handle<Node> node;
        ListenerId deathListener;
    };

    void Update() override;
    void OnDestroy() override;

    void Dress();
    void TrackMembers();
    void Enter(Handle<Enemy> enemy);
    void Leave(Handle<Enemy> enemy);
    void RemoveEffect(Enemy& enemy);
    void DropLastingEffect(Handle<Node> body);
    void MoveLastingEffects();

    Handle<Node> mFieldObject_;
    PromotionType mType_ = PromotionType::kHpRecovery;
    EffectMode mMode_ = EffectMode::kFirst;
    float mEffectIntervalTime_ = 0.f;
    float mEffectIntervalTimer_ = 0.f;
    /// 0.3 is 30 %.
    float mPromoteValue_ = 0.f;
    /// Squared, and negative until it has been set up.
    float mRaduis2_ = -1.f;
    Handle<Enemy> mOwner_;
    /// By their nodes.
    OrderedMap<Handle<Node>, Handle<Enemy>> mInRangeEnemiesSaver_;
    OrderedMap<Handle<Enemy>, float> mEnemyOriginValueDic_;
    OrderedMap<Handle<Node>, LastingEffect> mInRangeEnemyObjectDurationEffectSaver_;
    bool mActiveEffect_ = false;
};
