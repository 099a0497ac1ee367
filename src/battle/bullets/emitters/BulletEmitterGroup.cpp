/*
 * Builds a weapon's emitters on child nodes, runs its clocks and movement, and ends it by time or
 * by damage. Creation goes through Reset, which takes life from the asset if there is one; OnStart
 * then makes up what that reset had to leave out. Update moves the weapon before it counts time,
 * and DoBeAttackLogic takes the hits; both can lead to End, which switches the emitters off and
 * reports the death until Reset revives the weapon. Emitters are stored in the order of the
 * asset's entries, and other methods find them by that index.
 */
#include "battle/bullets/emitters/BulletEmitterGroup.h"

#include "battle/bullets/emitters/BEG_BE_FaceToTarget.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/behaviour/BehaviourOwner.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PlaceFromPool.h"

namespace {

constexpr int kOwnerSearchDepth = 3;
/// The first second of a run earns nothing.
constexpr float kCumulativeWarmUp = 1.f;

using LiveType = BulletEmitterGroupAsset::BulletEmitterGroupLiveType;

// An empty tree returns before the component is added, so a node without behaviour gets no owner,
// and one that already has a tree keeps it.
void RunOnce(Node& node, const std::shared_ptr<const BehaviourTree>& tree) {
    if (!tree) return;
    const Handle<BehaviourTreeOwner> owner = node.GetOrAddComponent<BehaviourTreeOwner>();
    owner->SetTree(tree);
    owner->SetRepeat(false);
}

/// Resuming also levels an emitter that its owner's pitching left tilted.
void SetPaused(BulletEmitter& emitter, bool isPause) {
    if (isPause) return emitter.Pause();
    emitter.Resume();
    const Vec3 angles = emitter.GetNode().Euler();
    if (angles.x != 0.f) emitter.GetNode().SetEuler({0.f, angles.y, angles.z});
}

}  // namespace

void BulletEmitterGroup::CreateBulletEmitterFromBulletEmitterGroupAsset() {
    if (!mBulletEmitterGroupAsset_) return;
    DestroyEmitters();
    CreateBehaviourTreeModel();
    for (const BullerEmitterAssetExtend& entry : mBulletEmitterGroupAsset_->mAllEmitters_) {
        // The count before adding is the index of the new emitter: the second entry gets 1, and an
        // asset named Fan gives the node name 1_Fan.
        const int index = GetEmitterCount();
        const auto& asset = entry.mBulletEmitterAsset_;
        AddEmitter(asset ? fmt::format("{0}_{1}", index, asset->Name()) : fmt::format("Emitter{0}", index), entry);
        RunOnce(mBulletEmitterObjects_.back()->GetNode(), entry.mBehaviourTreeData_);
    }
    mBulletEmitterGroupAsset_->AfterCreateEmitter(this);
}

void BulletEmitterGroup::CreateBehaviourTreeModel() {
    if (mBulletEmitterGroupAsset_) RunOnce(GetNode(), mBulletEmitterGroupAsset_->mBehaviourTreeData_);
}

void BulletEmitterGroup::DestroyEmitters() {
    for (BulletEmitter& emitter : Emitters()) emitter.GetNode().Destroy();
    // Emitters() skips handles whose emitter is gone, but their slots remain until this clear.
    // Without it, new emitters would be appended behind stale ones and their indices would no
    // longer match the entries.
    mBulletEmitterObjects_.clear();
}

// The asset must be set, as it is used unchecked; both callers test it first.
void BulletEmitterGroup::RecreateBareEmitters() {
    DestroyEmitters();
    for (const BullerEmitterAssetExtend& entry : mBulletEmitterGroupAsset_->mAllEmitters_) {
        AddEmitter(fmt::format("Emitter{0}", GetEmitterCount()), entry);
    }
}

void BulletEmitterGroup::AddEmitter(std::string name, const BullerEmitterAssetExtend& entry) {
    const Handle<Node> node = Node::Create(std::move(name), GetNode());
    node->SetLocalPosition(entry.mOffset_);
    const Handle<BulletEmitter> emitter = node->AddComponent<BulletEmitter>();
    emitter->mBulletEmitterGroup_ = this;
    emitter->SetBulletEmitterAsset(entry.mBulletEmitterAsset_);
    mBulletEmitterObjects_.push_back(emitter);
}

void BulletEmitterGroup::Reset(bool recreateAllEmitter) {
    // Its end had switched the emitters off.
    if (std::exchange(mIsDead_, false)) {
        SetActived(true);
        // Must follow SetActived(true), which switches on every emitter, including those whose
        // entry says to wait.
        SwitchOffWaitingEmitters();
    }
    mDeltaTimer_ = mLiveTimer_ = 0.f;
    mTimer_ = 0;
    mFSMTimers.clear();
    // Refills hit points and life time. Without an asset mHasLifeFromAsset_ stays as it was, which
    // is how OnStart knows that life is still to be taken.
    if (mBulletEmitterGroupAsset_) TakeLifeFromAsset();
    // The next GetAttackFamily searches again, so an owner that sets a family has to do it after
    // the reset.
    mAttackFamily = nullptr;

    if (!recreateAllEmitter) {
        for (BulletEmitter& emitter : Emitters()) emitter.Reset(true);
    } else if (mBulletEmitterGroupAsset_) {
        RecreateBareEmitters();
    }
}

void BulletEmitterGroup::TakeLifeFromAsset() {
    mLiveTime_ = mBulletEmitterGroupAsset_->mLiveTime_;
    mHp_ = mMaxHp_ = mBulletEmitterGroupAsset_->mMaxHp_;
    mHasLifeFromAsset_ = true;
}

void BulletEmitterGroup::ResetEmitter(int emitterIndex) {
    const Handle<BulletEmitter> emitter = GetEmitterByIndex(emitterIndex);
    if (!emitter) return;
    emitter->SetActived(true);
    emitter->Reset(true);
}

Handle<BulletEmitter> BulletEmitterGroup::GetEmitterByIndex(int index) const {
    return index >= 0 && index < GetEmitterCount() ? mBulletEmitterObjects_[index] : nullptr;
}

void BulletEmitterGroup::OnStart() {
    if (!mBulletEmitterGroupAsset_) return;
    // A weapon that is added in code gets its asset only after its first reset.
    if (!mHasLifeFromAsset_) {
        TakeLifeFromAsset();
        // Emitters that the owner has already built are kept; only an empty weapon is filled here.
        if (mCreateAllEmitterWhenAwake_ && mBulletEmitterObjects_.empty()) RecreateBareEmitters();
    }
    SwitchOffWaitingEmitters();
    if (mBulletEmitterGroupAsset_->mEnableFollowMode_) {
        mFaceCom_ = GetNode().GetOrAddComponent<BEG_BE_FaceToTarget>();
        mFaceCom_->mFollowChangeAngleRate_ = mBulletEmitterGroupAsset_->mFollowChangeAngleRate_;
        mFaceCom_->mFollowLayer_ = mBulletEmitterGroupAsset_->mFollowLayer_;
    }
}

void BulletEmitterGroup::SwitchOffWaitingEmitters() {
    // The test on IsEmitterExist bounds the loop by the asset, and GetEmitterByIndex returns empty
    // where the weapon has fewer emitters or one is gone.
    for (int i = 0; mBulletEmitterGroupAsset_ && mBulletEmitterGroupAsset_->IsEmitterExist(i); ++i) {
        const Handle<BulletEmitter> emitter = GetEmitterByIndex(i);
        if (emitter && mBulletEmitterGroupAsset_->mAllEmitters_[i].mIsInactiveDefault_) emitter->SetActived(false);
    }
}

void BulletEmitterGroup::SetActived(bool actived) {
    mIsActived_ = actived;
    for (BulletEmitter& emitter : Emitters()) emitter.SetActived(actived);
}

void BulletEmitterGroup::SetPauseAllEmitters(bool isPause) {
    // The exchange stores the new state and yields the old one, so a repeated call neither pauses
    // nor resumes anything twice.
    if (std::exchange(mIsPauseEmitters_, isPause) == isPause) return;
    for (BulletEmitter& emitter : Emitters()) SetPaused(emitter, isPause);
}

void BulletEmitterGroup::SetPauseEmit(bool isPause) {
    if (std::exchange(mIsPauseEmitterEmit_, isPause) == isPause) return;
    for (BulletEmitter& emitter : Emitters()) {
        emitter.mIsPauseEmit = isPause;
        SetPaused(emitter, isPause);
    }
}

void BulletEmitterGroup::SetFreezeMove(bool freeze) {
    mIsFreezeMove_ = freeze;
    SetPauseAdditionScript(freeze);
}

void BulletEmitterGroup::SetPauseAdditionScript(bool isPause) {
    // Comes before the test for emitters, so turning towards a target stops and starts even on a
    // weapon that has none.
    if (mFaceCom_) mFaceCom_->SetEnabled(!isPause);
    if (Emitters().empty()) return;
    for (BulletEmitter& emitter : Emitters()) emitter.SetPauseAdditionScript(isPause);
    const Tweens tweens = Tweens::On(GetNode());
    isPause ? tweens.Pause() : tweens.Resume();
}

void BulletEmitterGroup::Update() {
    DoMoveLogic(Time::Delta());
    if (mPauseByFirstStart_) return;
    UpdateFSMTimers();
    mDeltaTimer_ += Time::Delta();

    if (!mBulletEmitterGroupAsset_ || mBulletEmitterGroupAsset_->mLiveType_ != LiveType::eTime) return;
    mLiveTimer_ += Time::Delta();
    // A life time of 0 never ends the weapon. The timer stays past the limit until a reset, so End
    // can be called again on later frames.
    if (mLiveTime_ > 0.f && mLiveTimer_ >= mLiveTime_) End();
}

void BulletEmitterGroup::UpdateFSMTimers() {
    ++mTimer_;
    for (int& timer : mFSMTimers) ++timer;
}

void BulletEmitterGroup::DoMoveLogic(float deltaTime) {
    if (mMoveSpeed_ == 0.f || mIsFreezeMove_) return;
    // Subtracting from 360 turns clockwise degrees into the counterclockwise ones that cos and sin
    // expect: 90 becomes 270, which points down.
    const float radians = (360.f - mMoveAngle_) * kDegToRad;
    const Vec3 step = Vec3(std::cos(radians), std::sin(radians), 0.f) * mMoveSpeed_;
    // The speed is per sixtieth of a second, so 0.1 moves the weapon 6 units in a second at any
    // frame rate.
    GetNode().SetPosition(GetNode().Position() + step * deltaTime * float{Time::kFramesPerSecond});
}

void BulletEmitterGroup::DoBeAttackLogic(Handle<AttackerAndAttackable> data) {
    if (!mBulletEmitterGroupAsset_ || mBulletEmitterGroupAsset_->mLiveType_ != LiveType::eHp) return;
    // With 10 points, hits of 4 leave 6, 2 and then -2, and the third one ends the weapon.
    mHp_ -= ToInt(data->GetAttackValue());
    if (mHp_ > 0) return;
    PlaceFromPool(mBulletEmitterGroupAsset_->mDeadEffectPrefabObj_, GetNode().Position());
    End();
}

void BulletEmitterGroup::End() {
    SetActived(false);
    DoLinkedObjectChangeStateLogic();
}

void BulletEmitterGroup::DoLinkedObjectChangeStateLogic() {
    // The flag is set before OnDead runs, so neither a repeated End nor a call from within OnDead
    // reports the death twice. The linked object is handled outside this guard.
    if (!std::exchange(mIsDead_, true)) OnDead(GetNode());
    if (!mDeadOrLiveTimeEndLinkedObject_) return;
    if (mLinkedObjectChangeStateType_ == LinkedObjectChangeState::eUnEnable) {
        mDeadOrLiveTimeEndLinkedObject_->SetActive(false);
    } else {
        mDeadOrLiveTimeEndLinkedObject_->Destroy();
    }
}

Handle<AttackerAndAttackable> BulletEmitterGroup::GetAttackFamily() {
    if (!mAttackFamily) {
        const auto relay = GetComponentInParentAbove<BeAttackTrigger>(kOwnerSearchDepth, true);
        // With no relay the weapon itself is cached. A relay without a target leaves the cache
        // empty, so the next call searches again.
        mAttackFamily = relay ? relay->mTaget_ : this;
    }
    // A relay may get its target later.
    return mAttackFamily ? mAttackFamily : this;
}

void BulletEmitterGroup::SetCumulativeReduceHurtPercentValue(float v) {
    mCumulativeDamagePercentValue_ = v;
    // The records stay when the bonus returns to 0; GetCumulativeIncreasePercent then multiplies
    // by 0.
    if (v > 0.f && !mLastAttackTargetDict) mLastAttackTargetDict.emplace();
}

void BulletEmitterGroup::UpdateLastAttackTarget(Handle<AttackerAndAttackable> attacker,
                                                Handle<AttackerAndAttackable> attackable) {
    if (!mLastAttackTargetDict) return;
    const Handle<AttackerAndAttackable> root = attacker->GetRootAttacker();
    const auto now = static_cast<float>(Time::Now());
    AttackRecord& record = (*mLastAttackTargetDict)[root];
    // A change of target or a pause of more than 2 seconds starts a new run with a factor of 0; a
    // pause of exactly 2 seconds still continues it.
    if (record.mTarget != attackable || now - record.mLastAttackTime > CumulativeMaxInterval) {
        record = {.mAttacker = root, .mTarget = attackable, .mLastAttackTime = now, .mAttackStartTime = now};
        return;
    }
    record.mLastAttackTime = now;
    // Hits that go on for 4.5 seconds give (4.5 - 1) / 7 = 0.5, and the full bonus comes after 8
    // seconds. In the first second the value is negative and is clamped to 0.
    record.mCumulativeIncreaseFactor = Clamp01((now - record.mAttackStartTime - kCumulativeWarmUp) / CumulativeMaxTime);
}

float BulletEmitterGroup::GetCumulativeIncreasePercent(Handle<AttackerAndAttackable> attacker,
                                                       Handle<AttackerAndAttackable> attackable) {
    const AttackRecord* record =
        mLastAttackTargetDict ? mLastAttackTargetDict->TryGet(attacker->GetRootAttacker()) : nullptr;
    if (!record || record->mTarget != attackable) return 0.f;
    // A full bonus of 0.2 at a factor of 0.5 gives 0.1. The factor is the one that the last
    // recorded hit left.
    return GetCumulativeReduceHurtPercentValue() * record->mCumulativeIncreaseFactor;
}

REGISTER_ENUM(BulletEmitterGroup::LinkedObjectChangeState, eDestory, eUnEnable);
REGISTER_CLASS(BulletEmitterGroup, AttackerAndAttackable, mBulletEmitterGroupAsset_, mBulletEmitterObjects_,
               mCreateAllEmitterWhenAwake_, mDeadOrLiveTimeEndLinkedObject_, mLinkedObjectChangeStateType_,
               mPauseByFirstStart_, mMoveSpeed_, mMoveAngle_);
