#pragma once

#include <cfloat>
#include <memory>
#include <vector>

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/BulletBase.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class BeAttackTriggerBullet;
class BulletEmitter;
class BulletEmitterAsset;
class NormalBulletAsset;

/// A pooled projectile. NormalBulletAsset::GetBullet fires one; it flies, hits what it touches, and goes back to its
/// pool when it dies or leaves the screen. Its sources are split into set-up, flight, and contacts with death.
class NormalBullet : public BulletBase, public TriggerListener {
public:
    enum class SequencePlayType { eCircle, eNotCircle };

    /// A child, and the seconds after the bullet's death at which it is hidden.
    struct GameObjectHideData {
        Handle<Node> Key;
        float Value = 0.f;
    };

    /// Goes back to the start of its flight.
    void Init();
    /// Forgets its whole last life; Reset alone forgets only what any attacker does.
    void ResetForReuse();
    void InitBy(Handle<Node> creator, std::shared_ptr<NormalBulletAsset> asset);
    /// Also enables its collider.
    void SetLayer(int layer);

    /// A paused bullet neither moves nor ages.
    void Pause() { isPauseLogic_ = true; }
    void Resume() { isPauseLogic_ = false; }
    /// A bullet that was not fired as a homing one gets a short, sharp turn to the target.
    void SetFollowTransfrom(bool enableFollow, Handle<Node> tf);

    void SetNormal(Vec3 normal) { mNormal_ = normal; }
    Vec3 GetNormal() const { return mNormal_; }
    void SetIgnoreOutScreenTimer(float seconds) { mIgnoreOutScreenTimer_ = seconds; }
    /// Contacts so far.
    int GetCollideTimer() const { return mCollideTimer_; }
    void SetCollideTimer(int contacts) { mCollideTimer_ = contacts; }
    float GetLiveTime() const { return mLiveTime_; }
    void SetLiveTime(float seconds) { mLiveTime_ = seconds; }

    virtual void Tick();
    void TriggerEnter2D(Collider2D& other);
    void SetDead(bool dead, BulletDeadTriggerType type);
    void SetDead(bool dead) override;
    /// Takes it away with none of the steps of a death.
    void ReturnToPool();
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override;
    void CopyAttackDataFrom(Handle<AttackerAndAttackable> data) override;
    Handle<AttackerAndAttackable> GetRootAttacker() override;
    Handle<AttackerAndAttackable> GetAttackFamily() override;

    // What every frame of a plain flight reads lies together, as thousands of bullets must fit the cache.
    Vec3 mNormal_{0.f};
    float mCurrentSpeed_ = 0.f;
    float mEndSpeed_ = 0.f;
    float mAccSpeed_ = 0.f;
    float mAccTime_ = 0.f;
    float mAccTimer_ = 0.f;
    /// Seconds flown.
    float mTimer_ = 0.f;
    float mLiveTime_ = 0.f;
    float mIgnoreOutScreenTimer_ = 0.f;
    int mTickCounter = 0;
    bool isPauseLogic_ = false;
    /// Dead, and waiting for its trail to fade.
    bool mDelayDestory_ = false;
    bool mIsSpeedNeedChange_ = false;
    bool mEnableFollowMode_ = false;
    bool mUseRotateMode_ = false;
    bool mUseLockPointByObject_ = false;
    bool mUseScreenReboundMode_ = false;
    bool mFixedTimeReturn_ = false;
    bool mCreateBulletEmitterWhenAlive_ = false;
    // The prefab sets these three.
    bool mUseSequenceSpriteMode_ = false;
    bool mUseForceNormal_ = false;
    bool mIsUseMoveToFixedZPos_ = false;
    // Read by every step of the flight as well, though only returning and bouncing bullets use them: the compiler
    // loads them without waiting for the switches, and one far away costs a miss of the cache for every bullet.
    /// Bounces left.
    int mScreenReboundTime_ = 0;
    bool mScreenReboundReturnMode_ = false;
    float mFixedTime_ = 0.f;

private:
    float mFixedTimer_ = 0.f;
    // What a contact reads, on the line of the collider and of the layers it passes over.
    /// Counts its reuses, so that code which called out can tell whether this is still the same bullet.
    uint32_t mLife_ = 0;
    int mCollideTimer_ = 0;

public:
    int mVaildCollideTime_ = 0;
    // The rest of what the prefab sets.
    /// Its own by default. One on a child reports to the bullet all the same.
    Handle<Collider2D> mColliderCom_;
    CollisionLayer mExcludeCollisionLayerMask_{};
    LayerNumber mLockObjectSearchLayerMask_ = BattleLayer::ePlayer;
    /// Whether a rebound shield may turn it back.
    bool mEffectByReboundBullet_ = true;
    Vec3 mForceNormal_{0.f};
    float mMoveFixedZPos_ = 0.f;
    float mMoveFixedZPosRate_ = 0.f;
    bool mUseCustomSpriteNode_ = false;
    Handle<SpriteRenderer> mSpriteRendererCom_;
    std::vector<std::shared_ptr<Sprite>> mSequenceSprites_;
    /// Seconds for each sprite; the last counts for all further ones.
    std::vector<float> mSequenceTimes_;
    SequencePlayType mSequencePlayType_ = SequencePlayType::eCircle;
    /// Once dead, it hides its children one by one and goes back to the pool later.
    bool mUseSeparateDestoryMode_ = false;
    float mMainNodeDelayDestoryTime_ = 0.f;
    std::vector<GameObjectHideData> mChildNodeHideTimeDic_;

    // This life. NormalBulletAsset describes the fields of the same names.
    std::shared_ptr<NormalBulletAsset> mAsset_;
    Handle<AttackerAndAttackable> mEmitter_;
    Handle<Node> mCreatorTrans_;
    /// Fires in its first frame.
    Event<> FirstTickDelegate;
    float mStartSpeed_ = 0.f;
    float mScaleRatio_ = 1.f;
    float mAtkPercent_ = 1.f;
    bool mIgnoreParentAtkPercent_ = false;
    /// Turned back by a shield: its death leaves nothing behind.
    bool mHadRebound_ = false;

    LayerSet mFollowLayer_;
    float mFollowDelayTime_ = 0.f;
    float mFollowTime_ = 0.f;
    float mFollowChangeAngleRate_ = 0.f;
    bool mChangeTargetWhenCollide_ = false;

    BulletReboundSideType mScreenReboundSideType_{};
    float mScreenReboundRetrunRate_ = 0.f;
    float mScreenReboundDmgFactor_ = 0.3f;

    RotateDirection mRotateDirection_ = RotateDirection::eACW;
    float mRotateRadius = 0.f;
    float mRotateSpeed_ = 0.f;

    BulletDeadTriggerType mCreateDeadEffectPrefabType_{};
    Handle<Node> mDeadEffectPrefab_;
    bool mUsePoolObjectToCreateDeadEffect_ = true;
    BulletDeadTriggerType mDeadCreateBulletEmitterType_{};
    std::vector<std::shared_ptr<BulletEmitterAsset>> mDeadCreateBulletEmitterAssetList_;
    bool mDeadCreateBulletEmitterUsePassedAngle_ = false;
    float mDeadCreateBulletEmitterPassedAngleOffsetValue_ = 0.f;
    float mDeadCreateBulletEmitterPassedAngleRandomValue_ = 0.f;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    const void* HotInUpdate() const override { return &mNormal_; }
    void OnTriggerEnter(Collider2D& other) override { TriggerEnter2D(other); }
    bool HearsOnlyEnters() const final { return true; }

    void DrawSpeeds(const NormalBulletAsset& asset);
    void CopySteering(const NormalBulletAsset& asset);
    void CopyDeath(const NormalBulletAsset& asset);
    void DrawNextDropDelay();
    void BeginCircling();
    void LockNearestPoint();
    void PrepareRelay();
    void Face(Vec3 direction);

    void AdvanceSprites(float dt);
    void Linger(float dt);
    void Home(float dt);
    bool FindHomingTarget();
    void StepSpeed(float dt);
    void DropEmitters(float dt);
    /// False when it has reached its creator, and died.
    bool Move(float dt, float distance);
    Vec3 Circle(float dt);
    bool FlyBack(float distance);
    void GlideInDepth(float dt);
    void ArriveAtLockPoint(float distance);

    void Bounce(BulletReboundSideType side);
    void Strike(Collider2D& other);
    void SettleContact(Handle<AttackerAndAttackable> other);
    void ShowDeadEffect();
    void CreateDeathEmitters();
    BulletEmitter& CreateEmitter(std::string name, const std::shared_ptr<BulletEmitterAsset>& asset);
    void Arm(BulletEmitter& emitter);
    void PassAngleTo(BulletEmitter& emitter) const;

    float mDelayDestoryTimer_ = 0.f;
    Handle<BeAttackTriggerBullet> mBeAttackTriggerBullet_;

    int mSequenceSpriteIndex_ = 0;
    float mSequenceRunningTimer_ = 0.f;

    bool mEnableFollowModeWhenInit_ = false;
    float mFollowTimer_ = 0.f;
    Handle<Node> mFollowTransform_;
    Handle<Collider2D> mFollowCollider2D_;

    float mRotateMovedAngleVal_ = 0.f;
    float mRotateCirclePerimeter = 0.f;

    Vec3 mTargetPoint{0.f};
    /// Squared.
    float mPreFrameDis_ = FLT_MAX;

    float mCreateBulletEmitterWhenAliveTimer_ = 0.f;
    float mCreateBulletEmitterWhenAliveCheckTimer_ = 0.f;
    int mCreateBulletEmitterWhenAliveCountChecker_ = 0;
};
