/*
 * Holds the state behind both sides of a hit and the default behaviour that subclasses build on.
 * Attack values and buff creators are copied from object to object, and BufEffectFromCreator turns
 * an attacker's creators into effectors on the one that was hit. DoBeAttackLogic takes no hit
 * points here; it tells the attacker, which passes the news to its root through OtherRoot. After
 * Reset the attack value is 0, so attack data has to be set or copied again before the next hit.
 */
#include "battle/bullets/hits/AttackerAndAttackable.h"

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/hits/AttackTrigger.h"
#include "engine/core/data/Register.h"

namespace {

/// All reductions together still let a twentieth of a hit through.
constexpr float kLowestDamageRatio = -0.95f;

bool IsIn(const AttackerAndAttackable::NodeSet& set, Handle<Node> node) {
    return std::find(set.begin(), set.end(), node) != set.end();
}

}  // namespace

// Both ends count. The test relies on the bullet layers being numbered in one run between these
// two.
bool AttackerAndAttackable::IsBulletAttacker() const {
    const int layer = GetNode().Layer();
    return layer >= BattleLayer::ePlayerNormalBullet && layer <= BattleLayer::eEnemyCanCollideBullet;
}

// The node that carries the AttackTrigger may lie on another layer than this one, and then its
// layer decides. This node's own layer counts only when no trigger is found.
bool AttackerAndAttackable::IsObjectAttacker() const {
    const Handle<AttackTrigger> trigger = GetComponentInChildren<AttackTrigger>();
    const int layer = (trigger ? trigger->GetNode() : GetNode()).Layer();
    return layer == BattleLayer::ePlayer || layer == BattleLayer::eEnemy;
}

void AttackerAndAttackable::Reset() {
    mTagID_ = mMaxHp_ = mHp_ = 0;
    mAttackVal_ = 0.f;
    mAttackChangeVal_ = mSpeedFactor_ = 1.f;
    mCritChanceVal_ = mCritAttackChangeVal_ = mDodgeChanceVal_ = 0.f;
    mOneKillChanceVal_ = mOneKillChanceValByLowHp_ = 0.f;
    mOneKillLowHpVal_ = 0;
    mAttackedDropCoinChangeValue_ = mAttackedDropCoinChangeValueOfSage_ = 0.f;
    mBufCreatorSaver_.Clear();
    mBufEffectorSaver_.Clear();
    OnDead.Clear();
    mIsDead_ = false;
    mAttakedObjectSet_.clear();
    mExcludeAttackObjectSet_.clear();
    // Comes last, so that listeners find the values already reset and may set new ones that stay.
    AnnounceReset();
}

void AttackerAndAttackable::AnnounceReset() {
    // The listeners are moved out before they are called. One that subscribes again during the
    // call lands in the emptied event and waits for the next reset.
    const Event<> once = std::move(OnReset);
    once();
}

// Reads the fields and not the getters, so what an override would work out is not copied. The
// handle must be set. Hit points and the factor on damage taken stay, as they belong to the
// receiver.
void AttackerAndAttackable::CopyAttackDataFrom(Handle<AttackerAndAttackable> data) {
    const AttackerAndAttackable& from = *data;
    mAttackVal_ = from.mAttackVal_;
    mAttackChangeVal_ = from.mAttackChangeVal_;
    mCritChanceVal_ = from.mCritChanceVal_;
    mCritAttackChangeVal_ = from.mCritAttackChangeVal_;
    mDodgeChanceVal_ = from.mDodgeChanceVal_;
    mOneKillChanceVal_ = from.mOneKillChanceVal_;
    mOneKillChanceValByLowHp_ = from.mOneKillChanceValByLowHp_;
    mOneKillLowHpVal_ = from.mOneKillLowHpVal_;
    mLowHpOneKillChanceVal = from.mLowHpOneKillChanceVal;
    mMissileAttackChangeValue_ = from.mMissileAttackChangeValue_;
    mAttackedDropCoinChangeValue_ = from.mAttackedDropCoinChangeValue_;
    mAttackedDropCoinChangeValueOfSage_ = from.mAttackedDropCoinChangeValueOfSage_;
    mSpeedFactor_ = from.mSpeedFactor_;
}

void AttackerAndAttackable::SetOneKillChanceValueAndLowHpValue(float rate, int hp) {
    mOneKillChanceValByLowHp_ = rate;
    mOneKillLowHpVal_ = hp;
}

void AttackerAndAttackable::DoBeAttackLogic(Handle<AttackerAndAttackable> data) {
    if (data) data->UpdateLastAttackTarget(data, this);
}

// A cost of 100 with a ratio of 0.5 becomes 150. With a ratio of -1.2, the ratio is raised to
// -0.95 and about 5 remains, so reductions cannot turn a hit into healing. Increases have no upper
// limit.
float AttackerAndAttackable::CalculateFinalCostHp(float costHp, float ratio) {
    return costHp * (1.f + std::max(ratio, kLowestDamageRatio));
}

// GetRootAttacker returns the object itself by default. Without this check, the three methods
// below would call themselves without end.
Handle<AttackerAndAttackable> AttackerAndAttackable::OtherRoot() {
    const Handle<AttackerAndAttackable> root = GetRootAttacker();
    return root.Get() == this ? nullptr : root;
}

void AttackerAndAttackable::UpdateLastAttackTarget(Handle<AttackerAndAttackable> attacker,
                                                   Handle<AttackerAndAttackable> attackable) {
    if (const auto root = OtherRoot()) root->UpdateLastAttackTarget(attacker, attackable);
}

// The question climbs from root to root until one overrides the answer or is its own root, which
// gives 0.
float AttackerAndAttackable::GetCumulativeIncreasePercent(Handle<AttackerAndAttackable> attacker,
                                                          Handle<AttackerAndAttackable> attackable) {
    const auto root = OtherRoot();
    return root ? root->GetCumulativeIncreasePercent(attacker, attackable) : 0.f;
}

float AttackerAndAttackable::GetCumulativeReduceHurtPercentValue() {
    const auto root = OtherRoot();
    return root ? root->GetCumulativeReduceHurtPercentValue() : 0.f;
}

void AttackerAndAttackable::CopyBufCreatorDataFrom(Handle<AttackerAndAttackable> data, bool clearFirst) {
    // The source must be another object here, or its creators would be gone before the merge.
    if (clearFirst) mBufCreatorSaver_.Clear();
    mBufCreatorSaver_.Merge(data->mBufCreatorSaver_);
}

void AttackerAndAttackable::CopyBufEffectorDataFrom(Handle<AttackerAndAttackable> data, bool clearFirst) {
    if (clearFirst) mBufEffectorSaver_.Clear();
    mBufEffectorSaver_.Merge(data->mBufEffectorSaver_);
}

// A target that already burns keeps its fire with the time it has run, while ice from the same
// attacker starts with its timer at 0.
void AttackerAndAttackable::BufEffectFromCreator(Handle<AttackerAndAttackable> data) {
    for (const auto& [type, creator] : data->mBufCreatorSaver_) {
        if (!mBufEffectorSaver_.Has(type)) mBufEffectorSaver_.Set(type, BufEffector::InitBy(creator));
    }
}

bool AttackerAndAttackable::AddBufEffectorByType(int v, BufEffector be) {
    // Unlike BufEffectFromCreator, this replaces a running buff of the same kind, its timer
    // included.
    mBufEffectorSaver_.Set(v, be);
    return true;
}

void AttackerAndAttackable::RemoveAllBufEffector() {
    // The list is borrowed, so that a removal may come back here.
    std::vector<int> types = std::move(*sTempList_);
    types.clear();
    // The kinds are copied first, because each removal erases from the list that this loop walks.
    for (const auto& [type, effector] : mBufEffectorSaver_) types.push_back(type);
    for (const int type : types) RemoveBufEffectorByType(type);
    // Drops whatever an overridden removal left behind or added.
    mBufEffectorSaver_.Clear();
    *sTempList_ = std::move(types);
}

void AttackerAndAttackable::AddAttackedObject(Handle<Node> object) {
    if (!IsIn(mAttakedObjectSet_, object)) mAttakedObjectSet_.push_back(object);
}

void AttackerAndAttackable::AddExcludeAttackObject(Handle<Node> object) {
    if (!IsExcluded(object)) mExcludeAttackObjectSet_.push_back(object);
}

void AttackerAndAttackable::AddExcludeAttackObjects(const NodeSet& objects) {
    for (const Handle<Node>& object : objects) AddExcludeAttackObject(object);
}

bool AttackerAndAttackable::IsExcluded(Handle<Node> object) const {
    return IsIn(mExcludeAttackObjectSet_, object);
}

REGISTER_CLASS(AttackerAndAttackable, Component, mHp_, mMaxHp_, mTagID_, mAttackVal_, mAttackChangeVal_,
               mCritChanceVal_, mCritAttackChangeVal_, mDodgeChanceVal_, mSpeedFactor_, mBeAttackChangeValue_);
