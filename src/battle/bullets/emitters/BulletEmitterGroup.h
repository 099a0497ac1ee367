#pragma once

#include <memory>
#include <ranges>
#include <vector>

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"

/// One weapon: the emitters of a BulletEmitterGroupAsset, on child nodes. It hands its values down to them, and is the
/// root attacker of all that they fire. An owner sets the asset, builds the emitters, and then sets the values.
class BulletEmitterGroup : public AttackerAndAttackable {
public:
    enum class LinkedObjectChangeState { eDestory, eUnEnable };

    /// A run of hits on one target.
    struct AttackRecord {
        Handle<AttackerAndAttackable> mAttacker;
        Handle<AttackerAndAttackable> mTarget;
        float mLastAttackTime = 0.f;
        float mAttackStartTime = 0.f;
        /// The share of the full bonus that the run has earned.
        float mCumulativeIncreaseFactor = 0.f;
    };

    /// A longer pause, in seconds, ends a run.
    static constexpr float CumulativeMaxInterval = 2.f;
    /// Seconds over which the bonus grows.
    static constexpr float CumulativeMaxTime = 7.f;

    void CreateBulletEmitterFromBulletEmitterGroupAsset();
    void CreateBehaviourTreeModel();
    /// Starts the weapon over and forgets its owner. Emitters that are made anew here get no behaviour trees.
    void Reset(bool recreateAllEmitter);
    using AttackerAndAttackable::Reset;
    /// What it does by itself before its first frame; for a weapon that has been given another asset.
    void Start() { OnStart(); }
    /// Switches one emitter on, and starts it over.
    void ResetEmitter(int emitterIndex);

    int GetEmitterCount() const { return static_cast<int>(mBulletEmitterObjects_.size()); }
    /// Empty for an index out of range, and for an emitter that has destroyed itself.
    Handle<BulletEmitter> GetEmitterByIndex(int index) const;
    /// Those that still exist, as references.
    auto Emitters() const {
        return mBulletEmitterObjects_ | std::views::filter(&Handle<BulletEmitter>::Get) |
               std::views::transform(&Handle<BulletEmitter>::operator*);
    }

    bool Actived() const { return mIsActived_; }
    void SetActived(bool actived);
    bool IsPauseEmitters() const { return mIsPauseEmitters_; }
    void SetPauseAllEmitters(bool isPause);
    /// Silences the emitters, and pauses them too.
    bool IsPauseEmit() const { return mIsPauseEmitterEmit_; }
    void SetPauseEmit(bool isPause);
    bool IsFreezeMove() const { return mIsFreezeMove_; }
    void SetFreezeMove(bool freeze);
    /// Holds what turns, moves and steers the weapon and its emitters.
    void SetPauseAdditionScript(bool isPause);

    void UpdateFSMTimers();
    void DoMoveLogic(float deltaTime);
    /// The weapon's end: OnDead fires once, and the linked object goes.
    void DoLinkedObjectChangeStateLogic();

    // These go to the present emitters alone.
    void SetBulletCountOneWaveChangeValue(int v);
    void SetBulletCountEachWaveChangeValue(int v);
    void SetEmitIntervalTimeEachWaveChangePercentValue(float v);

    // These are kept here too. Bullets that are in flight keep their old values.
    void SetSpeedFactor(float v) override;
    void SetAttackValue(float v) override;
    void SetAttackChangeValue(float v) override;
    void SetCritChanceValue(float v) override;
    void SetCritAttackChangeValue(float v) override;
    void SetDodgeChanceValue(float v) override;
    void SetOneKillChanceValue(float v) override;
    void SetLowHpOneKillChanceValue(float v) override;
    void SetMissileAttackChangeValue(float v) override;
    void SetAttackedDropCoinChangeValue(float v) override;
    void SetAttackedDropCoinChangeValueOfSage(float v) override;
    void SetOneKillChanceValueAndLowHpValue(float rate, int hp) override;
    void AddBufCreatorByType(BufCreator bc) override;
    void SetBufCreatorByType(BufCreator bc) override;
    void RemoveBufCreatorByType(int v) override;
    void RemoveAllBufCreator() override;
    void RemoveBufEffectorByType(int v) override;
    void RemoveAllBufEffector() override;

    /// The full bonus, as a fraction, for staying on one target.
    void SetCumulativeReduceHurtPercentValue(float v);
    float GetCumulativeReduceHurtPercentValue() override { return mCumulativeDamagePercentValue_; }
    void UpdateLastAttackTarget(Handle<AttackerAndAttackable> attacker,
                                Handle<AttackerAndAttackable> attackable) override;
    float GetCumulativeIncreasePercent(Handle<AttackerAndAttackable> attacker,
                                       Handle<AttackerAndAttackable> attackable) override;

    void SetAttackFamily(Handle<AttackerAndAttackable> family) { mAttackFamily = family; }
    /// Unless it was set: the target of a BeAttackTrigger near by, or else the weapon itself.
    Handle<AttackerAndAttackable> GetAttackFamily() override;
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override;

    /// The first T on or below one of that many nodes upwards, beginning with its own (`cu`) or with its parent.
    template <class T>
    Handle<T> GetComponentInParentAbove(int ancentors, bool cu) const {
        Handle<Node> node = cu ? Handle<Node>(GetNode()) : GetNode().Parent();
        for (; node && ancentors > 0; node = node->Parent(), --ancentors) {
            if (const Handle<T> found = node->GetComponentInChildren<T>()) return found;
        }
        return {};
    }

    std::shared_ptr<BulletEmitterGroupAsset> mBulletEmitterGroupAsset_;
    /// In the order of the asset's entries.
    std::vector<Handle<BulletEmitter>> mBulletEmitterObjects_;
    bool mCreateAllEmitterWhenAwake_ = false;
    Handle<Node> mDeadOrLiveTimeEndLinkedObject_;
    LinkedObjectChangeState mLinkedObjectChangeStateType_ = LinkedObjectChangeState::eDestory;
    Handle<BEG_BE_FaceToTarget> mFaceCom_;

    /// Stops the weapon's own clocks, but not its movement.
    bool mPauseByFirstStart_ = false;
    /// Units in a sixtieth of a second, and degrees clockwise from the right.
    float mMoveSpeed_ = 0.f;
    float mMoveAngle_ = 0.f;

    // For behaviour trees: seconds and frames since the reset, and frame counters of their own.
    float mDeltaTimer_ = 0.f;
    int mTimer_ = 0;
    std::vector<int> mFSMTimers;

    float mLiveTimer_ = 0.f;
    float mLiveTime_ = 0.f;

private:
    void OnCreate() override { Reset(mCreateAllEmitterWhenAwake_); }
    void OnStart() override;
    void Update() override;

    void TakeLifeFromAsset();
    void DestroyEmitters();
    void RecreateBareEmitters();
    void AddEmitter(std::string name, const BullerEmitterAssetExtend& entry);
    void SwitchOffWaitingEmitters();
    void End();

    bool mHasLifeFromAsset_ = false;
    bool mIsActived_ = true;
    bool mIsPauseEmitters_ = false;
    bool mIsPauseEmitterEmit_ = false;
    bool mIsFreezeMove_ = false;
    Handle<AttackerAndAttackable> mAttackFamily;

    float mCumulativeDamagePercentValue_ = 0.f;
    /// By root attacker. Absent until there is a bonus to earn.
    std::optional<OrderedMap<Handle<AttackerAndAttackable>, AttackRecord>> mLastAttackTargetDict;
};
