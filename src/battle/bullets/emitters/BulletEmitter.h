#pragma once

#include <memory>
#include <string>

#include "battle/bullets/emitters/BulletEmitterAsset.h"
#include "battle/bullets/hits/AttackerAndAttackable.h"

namespace engine {
class Animator;
class BehaviourTreeOwner;
class StateMachineOwner;
}  // namespace engine
class BEG_BE_FaceToTarget;
class BulletEmitterGroup;

/// Fires the pattern of a BulletEmitterAsset, with its own attack data and buffs on every bullet. It sets itself up as
/// it starts, so whoever adds one can still give it its asset and values in the same frame.
class BulletEmitter : public AttackerAndAttackable {
public:
    enum class RotateAxis { X, Y, Z };

    /// The prototype, which is shared and never written.
    const std::shared_ptr<BulletEmitterAsset>& BulletEmitterAsset_() const { return mBulletEmitterAsset_; }
    void SetBulletEmitterAsset(std::shared_ptr<BulletEmitterAsset> asset);
    void RefreshRunningBulletEmitterAsset();

    /// Starts the pattern over with a fresh running copy. Unlike the base's Reset, it keeps the attack data.
    void Reset(bool resetActive);
    using AttackerAndAttackable::Reset;
    /// Ends the emitter, by switching it off or destroying its node.
    void DoDestoryLogic();

    void Pause();
    void Resume();
    /// Holds what turns, moves and steers the emitter.
    void SetPauseAdditionScript(bool isPause);

    /// Off once it has ended.
    bool ActivedSelf() const { return mIsActivedSelf_; }
    void SetActivedSelf(bool actived) { mIsActivedSelf_ = actived; }
    /// The switch of its group.
    bool Actived() const { return mIsActived_; }
    void SetActived(bool actived) { mIsActived_ = actived; }
    /// Seconds since the start delay ended.
    float MainTimer() const { return mMainTimer_; }

    /// Until the next reset.
    void SetDestoryType(DestoryType type) { mDestoryType_ = type; }
    // These three take effect with the next reset.
    void SetOverrideEmitAngle(bool use, float angle);
    void setCreateByBulletDie() { mIsCreateByBulletDie_ = true; }
    void SetForceDestory() { mIsCreateByBulletDie_ = true; }

    /// From now on bullets are steered to the node, or released while there is none.
    void SetCrosshairLuckTargetTrans(Handle<Node> target);
    /// Extra bullets in each volley.
    void SetBulletCountOneWaveChangeValue(int v) { mBulletCountOneWaveChangeValue_ = v; }
    /// Extra volleys in each wave.
    void SetBulletCountEachWaveChangeValue(int v) { mEmitBulletCountInWaveChangeValue = v; }
    /// A factor on the pause between waves, unless the asset locks that.
    void SetEmitIntervalTimeEachWaveChangePercentValue(float v);
    float EmitIntervalTimePercentValue() const { return mEmitIntervalTimeEachWaveChangePercentValue_; }

    Handle<AttackerAndAttackable> GetRootAttacker() override;
    Handle<AttackerAndAttackable> GetAttackFamily() override;
    void SetAttackValue(float v) override;
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override;

    std::shared_ptr<BulletEmitterAsset> mBulletEmitterAsset_;
    /// Its private copy, for tasks and skills to change. Each reset replaces it.
    std::shared_ptr<BulletEmitterAsset> mRunningBulletEmitterAsset_;
    Handle<BulletEmitterGroup> mBulletEmitterGroup_;
    /// When set, these two answer in place of the group.
    Handle<AttackerAndAttackable> mRootAttacker;
    Handle<AttackerAndAttackable> mAttackFamily;

    /// After each bullet that is asked for.
    Event<> BulletEmitCallBack_;
    /// After every fifth volley.
    Event<> BulletEmitOneWaveCallBack_;

    /// Holds everything still.
    bool mPauseByFirstStart_ = false;
    /// The pattern runs on, but fires nothing.
    bool mIsPauseEmit = false;
    bool mSoundMute_ = false;
    bool mIsAffectedByFireFocus_ = true;
    /// Whether an emitter that a bullet made destroys itself as it ends.
    bool mIsDestroyWhenReset = true;
    float mScaleRatio_ = 1.f;

    /// Made by a bullet that a shield had turned back, so its own bullets go on that bullet's layer.
    bool mHadRebound_ = false;
    int mReboundLayer_ = 0;

    /// A barrel that turns to the emit angle.
    Handle<Node> ShowObject_;
    RotateAxis mShowObjectRotateAsxis_ = RotateAxis::Y;
    /// Set by enemies' bindings; the turn does not add it.
    float mShowObjectRotateOffset_ = 0.f;
    float mShowObjectRotateRateValue_ = 1.f;

    /// Plays a state with each volley.
    Handle<Animator> mBindAnimator_;
    int mBindAniLayerIndex_ = 0;
    std::string mBindAniEmitStateName_;

    Handle<BehaviourTreeOwner> mBehaviourTreeOwner_;
    Handle<StateMachineOwner> mFSMCom_;
    Handle<BEG_BE_FaceToTarget> mFaceCom_;

private:
    /// The fan of one volley.
    struct Volley {
        int count;
        float firstAngle;
        float spacing;
        Vec3 offset;
        float radius;
    };

    void OnStart() override;
    void Update() override;

    void RestartPattern(bool resetActive);
    void FaceTargets();
    void AddAssetBuffs();

    void TurnShownObject();
    void MoveOntoLockTarget();
    void AdvanceWaves();
    bool HasSpentItsWaves() const;
    void BeginWave();
    void DrawEmitAngle();
    Volley LayOutVolley(int count);
    void FireVolley();
    bool HasTargetInReach() const;
    void FireBullet(const BulletRequest& request);
    void CountVolley();
    void PlaySound(const std::shared_ptr<AudioClip>& clip) const;
    void ShowEffect(Handle<Node> prefab);

    bool mIsActivedSelf_ = false;
    bool mIsActived_ = true;
    bool mIsInitReset_ = false;
    bool mIsCreateByBulletDie_ = false;
    DestoryType mDestoryType_ = DestoryType::eInactive;
    float mLiveTime_ = 0.f;
    float mMainTimer_ = 0.f;

    // What is left of the start delay, of the pause after a wave and of that after a volley.
    float mDelayTimer_ = 0.f;
    float mBulletCreateWaveTimer_ = 0.f;
    float mBulletCreateTimer_ = 0.f;

    /// Waves begun, and allowed.
    int mEmitCounter_ = 0;
    int mEmitCount_ = 0;
    /// Volleys left in this wave.
    int mEmitBulletCountInWave_ = 0;
    bool mNeedRefreshWaveData_ = true;
    /// Volleys since BulletEmitOneWaveCallBack_ fired.
    int mLaunchWaveCount_ = 0;

    int mBulletCountOneWaveChangeValue_ = 0;
    int mEmitBulletCountInWaveChangeValue = 0;
    float mEmitIntervalTimeEachWaveChangePercentValue_ = 1.f;

    /// The emit angle less a right angle.
    float mEmitAngleInWave_ = 0.f;
    /// The node's angles as the wave began.
    Vec3 mLockedCurAngle_{0.f};
    bool mUseOverrideEmitangle_ = false;
    float mOverrideEmitAngle_ = 0.f;

    Handle<Node> mLockedPositionTargetTrans_;
    Handle<Node> mCrosshairLuckTargetTrans_;
    bool mIsCrosshairLuckTarget = false;
};
