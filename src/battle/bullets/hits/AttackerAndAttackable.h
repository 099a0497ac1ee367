#pragma once

#include <utility>
#include <vector>

#include "battle/bullets/hits/Buffs.h"
#include "engine/core/base/SmallList.h"
#include "framework/Prelude.h"

/// The base of everything that fights, with both sides of a hit: the values that its hits carry, and its own hit
/// points and buffs. A hit is a call of the target's DoBeAttackLogic, which reads the attacker through its getters.
///
/// Attack data flows down, from an owner through its weapons to their bullets. Bookkeeping flows up, to the root
/// attacker (the weapon) and the attack family (its owner).
class AttackerAndAttackable : public Component {
public:
    using OnDeadDelegate = Event<Handle<Node>>;
    /// Each node once, in the order of their coming. Most bullets hit one target and exclude none, and a contact reads
    /// both lists, so the first few stay inside the bullet.
    using NodeSet = SmallList<Handle<Node>, 2>;

    /// The tag of ChangeHp.
    struct HpChangeTag {
        enum : int { eNone, eBufFire };
    };
    enum class AdditionTag { eDontDropExp };

    /// An attacker with this mTagID_ passes all of its target's damage reductions but the one against bosses.
    static constexpr int kIgnoreReduceHurtTag = 99;

    virtual Handle<AttackerAndAttackable> GetRootAttacker() { return this; }
    virtual Handle<AttackerAndAttackable> GetAttackFamily() { return this; }
    virtual bool IsBossFamily() const { return false; }
    /// An attack family hears of each of its bullets as it is fired and as it goes.
    virtual void RecordBullet(Handle<AttackerAndAttackable> bullet) {}
    virtual void unRecordBullet(Handle<AttackerAndAttackable> bullet) {}

    bool IsBulletObject() const { return mIsBulletObject_; }
    bool IsLaserObject() const { return mIsLayerObject_; }
    /// Whether it lies on a bullet layer.
    bool IsBulletAttacker() const;
    /// Whether what it hurts with lies on the layer of the player's or the enemies' bodies.
    bool IsObjectAttacker() const;

    /// Makes it as good as new, but with an attack value of 0. The low-hp kill chance, the missile bonus, the factor
    /// on damage taken and the addition tags stay.
    virtual void Reset();

    // Life.

    bool IsDead() const { return mIsDead_; }
    virtual void SetDead(bool dead) { mIsDead_ = dead; }
    virtual void SetHp(int v) { mHp_ = v; }
    virtual int GetHp() const { return mHp_; }
    virtual void ChangeHp(int v, int tag = HpChangeTag::eNone) { mHp_ += v; }
    virtual void SetMaxHp(int v) { mMaxHp_ = v; }
    virtual int GetMaxHp() const { return mMaxHp_; }

    // The values of a hit.

    /// All that a hit carries but its buffs and tags.
    virtual void CopyAttackDataFrom(Handle<AttackerAndAttackable> data);
    virtual void SetSpeedFactor(float v) { mSpeedFactor_ = v; }
    virtual float GetSpeedFactor() const { return mSpeedFactor_; }
    virtual void SetAttackValue(float v) { mAttackVal_ = v; }
    virtual float GetAttackValue() const { return mAttackVal_; }
    virtual void SetAttackChangeValue(float v) { mAttackChangeVal_ = v; }
    virtual float GetAttackChangeValue() const { return mAttackChangeVal_; }
    virtual void SetBeAttackChangeValue(float v) { mBeAttackChangeValue_ = v; }
    virtual float GetBeAttackChangeValue() const { return mBeAttackChangeValue_; }
    virtual void SetCritChanceValue(float v) { mCritChanceVal_ = v; }
    virtual float GetCritChanceValue() const { return mCritChanceVal_; }
    virtual void SetCritAttackChangeValue(float v) { mCritAttackChangeVal_ = v; }
    virtual float GetCritAttackChangeValue() const { return mCritAttackChangeVal_; }
    virtual void SetDodgeChanceValue(float v) { mDodgeChanceVal_ = v; }
    virtual float GetDodgeChanceValue() const { return mDodgeChanceVal_; }
    virtual void SetOneKillChanceValue(float v) { mOneKillChanceVal_ = v; }
    virtual float GetOneKillChanceValue() const { return mOneKillChanceVal_; }
    virtual void SetLowHpOneKillChanceValue(float v) { mLowHpOneKillChanceVal = v; }
    virtual float GetLowHpOneKillChanceValue() const { return mLowHpOneKillChanceVal; }
    virtual void SetMissileAttackChangeValue(float v) { mMissileAttackChangeValue_ = v; }
    virtual float GetMissileAttackChangeValue() const { return mMissileAttackChangeValue_; }
    virtual void SetAttackedDropCoinChangeValue(float v) { mAttackedDropCoinChangeValue_ = v; }
    virtual float GetAttackedDropCoinChangeValue() const { return mAttackedDropCoinChangeValue_; }
    virtual void SetAttackedDropCoinChangeValueOfSage(float v) { mAttackedDropCoinChangeValueOfSage_ = v; }
    virtual float GetAttackedDropCoinChangeValueOfSage() const { return mAttackedDropCoinChangeValueOfSage_; }
    virtual void SetOneKillChanceValueAndLowHpValue(float rate, int hp);
    virtual std::pair<float, int> GetOneKillChanceValueAndLowHpValue() const {
        return {mOneKillChanceValByLowHp_, mOneKillLowHpVal_};
    }

    void AddAdditionTag(AdditionTag tag) { mAddtionTag |= 1 << static_cast<int>(tag); }
    bool CheckAdditionTag(AdditionTag tag) const { return mAddtionTag & 1 << static_cast<int>(tag); }

    // Being hit. The reduce-hurt values are added to a hit's damage or to its ratio, so a reduction is negative.

    /// Here it only lets the attacker's weapon note the hit.
    virtual void DoBeAttackLogic(Handle<AttackerAndAttackable> data);
    virtual float CalculateFinalCostHp(float costHp, float ratio);
    virtual float GetBossReduceHurtPercentValue() const { return 0.f; }
    virtual int GetReduceHurtValue() const { return 0; }
    virtual float GetReduceHurtPercentValue() const { return 0.f; }
    virtual int GetBulletAttackerReduceHurtValue() const { return 0; }
    virtual float GetBulletAttackerReduceHurtPercentValue() const { return 0.f; }
    virtual int GetObjectAttackerReduceHurtValue() const { return 0; }
    virtual float GetObjectAttackerReduceHurtPercentValue() const { return 0.f; }

    // The bonus for staying on one target. The root attacker keeps it.

    virtual void UpdateLastAttackTarget(Handle<AttackerAndAttackable> attacker,
                                        Handle<AttackerAndAttackable> attackable);
    virtual float GetCumulativeIncreasePercent(Handle<AttackerAndAttackable> attacker,
                                               Handle<AttackerAndAttackable> attackable);
    virtual float GetCumulativeReduceHurtPercentValue();

    // Buffs that its hits hand on. Without `clearFirst`, a copy keeps the kinds that are here already.

    virtual void CopyBufCreatorDataFrom(Handle<AttackerAndAttackable> data, bool clearFirst);
    virtual void AddBufCreatorByType(BufCreator bc) { mBufCreatorSaver_.Set(bc.mType_, bc); }
    virtual void SetBufCreatorByType(BufCreator bc) { mBufCreatorSaver_.Set(bc.mType_, bc); }
    virtual void RemoveBufCreatorByType(int v) { mBufCreatorSaver_.Remove(v); }
    virtual void RemoveAllBufCreator() { mBufCreatorSaver_.Clear(); }
    /// Walk a copy if the walk can add or remove any.
    const BuffMap<BufCreator>& GetBufCreatorEnumerator() const { return mBufCreatorSaver_; }
    /// Throws for a kind that is not there.
    BufCreator GetBufCreatorByType(int t) const { return mBufCreatorSaver_.At(t); }
    bool IsTypeOfBufCreatorExist(int t) const { return mBufCreatorSaver_.Has(t); }
    int GetBufCreatorCount() const { return mBufCreatorSaver_.Count(); }

    // Buffs that run on it.

    virtual void CopyBufEffectorDataFrom(Handle<AttackerAndAttackable> data, bool clearFirst);
    /// Starts the attacker's buffs; one that is running already is not refreshed.
    virtual void BufEffectFromCreator(Handle<AttackerAndAttackable> data);
    virtual bool AddBufEffectorByType(int v, BufEffector be);
    virtual void SetBufEffectorByType(BufEffector bc) { mBufEffectorSaver_.Set(bc.mType_, bc); }
    virtual void RemoveBufEffectorByType(int v) { mBufEffectorSaver_.Remove(v); }
    /// Goes through RemoveBufEffectorByType for each, so that their visible effects go too.
    virtual void RemoveAllBufEffector();
    /// Walk a copy if the walk can add or remove any.
    const BuffMap<BufEffector>& GetBufEffectorEnumerator() const { return mBufEffectorSaver_; }
    /// Throws for a kind that is not there.
    BufEffector GetBufEffectorByType(int v) const { return mBufEffectorSaver_.At(v); }
    bool HasBufEffectorByType(int v) const { return mBufEffectorSaver_.Has(v); }
    bool IsTypeOfBufEffectorExist(int v) const { return HasBufEffectorByType(v); }
    int GetBufEffectorCount() const { return mBufEffectorSaver_.Count(); }

    // What it has hit, and what it must not.

    const NodeSet& attackedObjects() const { return mAttakedObjectSet_; }
    void AddExcludeAttackObject(Handle<Node> object);
    void AddExcludeAttackObjects(const NodeSet& objects);
    bool IsExcluded(Handle<Node> object) const;

    /// Fired by the subclasses as they die. The listeners of both events last until the next Reset.
    OnDeadDelegate OnDead;
    Event<> OnReset;

    int mHp_ = 0;
    int mMaxHp_ = 0;
    int mTagID_ = 0;
    int mAddtionTag = 0;
    bool IsInSceneView = false;

protected:
    friend Reflect<AttackerAndAttackable>;

    void AddAttackedObject(Handle<Node> object);
    /// Fires OnReset and drops its listeners.
    void AnnounceReset();

    bool mIsBulletObject_ = false;
    /// Set by lasers.
    bool mIsLayerObject_ = false;
    bool mIsDead_ = false;

    // Chances are fractions.
    float mAttackVal_ = 1.f;
    /// A multiplier; a negative one cancels an ordinary hit.
    float mAttackChangeVal_ = 1.f;
    float mCritChanceVal_ = 0.f;
    float mCritAttackChangeVal_ = 0.f;
    float mDodgeChanceVal_ = 0.f;
    /// To kill outright a target at full hit points.
    float mOneKillChanceVal_ = 0.f;
    /// The same at or below mOneKillLowHpVal_ percent of them.
    float mOneKillChanceValByLowHp_ = 0.f;
    int mOneKillLowHpVal_ = 0;
    /// The same below 30 percent.
    float mLowHpOneKillChanceVal = 0.f;
    float mMissileAttackChangeValue_ = 0.f;
    float mAttackedDropCoinChangeValue_ = 0.f;
    float mAttackedDropCoinChangeValueOfSage_ = 0.f;
    float mSpeedFactor_ = 1.f;
    /// A multiplier on the damage that this object takes.
    float mBeAttackChangeValue_ = 1.f;

    BuffMap<BufCreator> mBufCreatorSaver_;
    BuffMap<BufEffector> mBufEffectorSaver_;

private:
    /// Empty when this object is its own root.
    Handle<AttackerAndAttackable> OtherRoot();

    static inline PerRun<std::vector<int>> sTempList_;

    NodeSet mAttakedObjectSet_;
    NodeSet mExcludeAttackObjectSet_;
};
