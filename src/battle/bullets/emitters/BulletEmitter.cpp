/*
 * Runs a firing pattern as a countdown over frames: a start delay, then waves of volleys with
 * pauses between them, until the waves, the time or the hit points run out. A reset clones the
 * shared asset into a running copy, and the angles, counts and pauses are drawn from that copy. In
 * a frame at most one volley is fired, laid out as a fan and handed bullet by bullet to the bullet
 * asset. A hit can reset the emitter in the middle of a volley, so code after a shot must read the
 * running copy again.
 */
#include "battle/bullets/emitters/BulletEmitter.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/emitters/BEG_BE_FaceToTarget.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/behaviour/BehaviourOwner.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PlaceFromPool.h"
#include "framework/pools/PoolManager.h"
#include "framework/sound/SoundManager.h"

namespace {

// DrawEmitAngle takes this off the emit angle and LayOutVolley adds it back, so a change on one
// side alone would turn the whole fan.
constexpr float kRightAngle = 90.f;
constexpr int kVolleysPerCallback = 5;

using LiveType = BulletEmitterAsset::BulletEmitterLiveType;

BulletBaseAsset* BulletAssetOf(const std::shared_ptr<BulletEmitterAsset>& asset) {
    return asset ? asset->mBulletAsset_.get() : nullptr;
}

}  // namespace

void BulletEmitter::SetBulletEmitterAsset(std::shared_ptr<BulletEmitterAsset> asset) {
    mBulletEmitterAsset_ = std::move(asset);
    // Only the copy is renewed here. Counters, timers and hit points keep their values until
    // Reset.
    RefreshRunningBulletEmitterAsset();
}

void BulletEmitter::RefreshRunningBulletEmitterAsset() {
    mRunningBulletEmitterAsset_ = mBulletEmitterAsset_ ? mBulletEmitterAsset_->Clone() : nullptr;
}

void BulletEmitter::OnStart() {
    mIsActivedSelf_ = true;
    mBehaviourTreeOwner_ = GetComponent<BehaviourTreeOwner>();
    // The behaviour tree is looked up before this, so the first reset restarts it, while the
    // handle of the state machine is filled in only afterwards. An emitter that was reset before
    // it started is not reset again.
    if (!mIsInitReset_) Reset(true);
    if (mBulletEmitterAsset_) {
        if (mBulletEmitterAsset_->mEnableFollowMode_) FaceTargets();
        mIsAffectedByFireFocus_ = mBulletEmitterAsset_->mIsAffectedByFireFocus_;
        AddAssetBuffs();
    }
    mFSMCom_ = GetComponent<StateMachineOwner>();
}

void BulletEmitter::FaceTargets() {
    mFaceCom_ = GetNode().GetOrAddComponent<BEG_BE_FaceToTarget>();
    mFaceCom_->mFollowChangeAngleRate_ = mBulletEmitterAsset_->mFollowChangeAngleRate_;
    mFaceCom_->mFollowLayer_ = mBulletEmitterAsset_->mFollowLayer_;
    // At once, so that the first volley is aimed too.
    mFaceCom_->Update();
}

void BulletEmitter::AddAssetBuffs() {
    for (const auto& buff : mBulletEmitterAsset_->mBulletEmitterBufCreatorDatas_) {
        if (buff.mBufType_ == BulletEmitterAsset::BufType::eNone) continue;
        AddBufCreatorByType({.mType_ = static_cast<int>(buff.mBufType_),
                             .mAttackValue_ = GetAttackValue() * buff.mAttackChangeValue_,
                             .mAttackChangeValue_ = buff.mAttackChangeValue_,
                             .mEffectHoldTime_ = buff.mEffectHoldTime_,
                             .mEffectTriggerDamageInterval_ = buff.mEffectTriggerDamageInterval_});
    }
}

void BulletEmitter::Reset(bool resetActive) {
    mIsInitReset_ = true;
    if (mBulletEmitterAsset_) RestartPattern(resetActive);
    AnnounceReset();
}

void BulletEmitter::RestartPattern(bool resetActive) {
    if (mBehaviourTreeOwner_) mBehaviourTreeOwner_->RestartBehaviour();
    if (mFSMCom_) mFSMCom_->RestartBehaviour();
    if (resetActive) mIsActivedSelf_ = true;
    mHp_ = mMaxHp_ = mBulletEmitterAsset_->mMaxHp_;
    const bool isThrowaway = mIsCreateByBulletDie_ && mIsDestroyWhenReset;
    mDestoryType_ = isThrowaway ? DestoryType::eDestory : mBulletEmitterAsset_->mDestoryType_;
    mMainTimer_ = mBulletCreateWaveTimer_ = mBulletCreateTimer_ = 0.f;

    // The old copy is asked before it is replaced below. If its bullet keeps the count, waves
    // already begun still count against the new limit.
    const BulletBaseAsset* bullet =
        BulletAssetOf(mRunningBulletEmitterAsset_ ? mRunningBulletEmitterAsset_ : mBulletEmitterAsset_);
    if (!bullet || bullet->IsResetEmitCountWhenEmitterReset()) mEmitCounter_ = 0;
    mNeedRefreshWaveData_ = true;

    RefreshRunningBulletEmitterAsset();
    BulletEmitterAsset& running = *mRunningBulletEmitterAsset_;
    mLiveTime_ = running.GetLiveTime();
    mDelayTimer_ = running.GetDelayTime();
    mEmitCount_ = running.GetEmitCount();
    DrawEmitAngle();
    // Written into the copy, so the next draw starts from it and still adds the spread. If the
    // asset uses an angle list, GetEmitAngle picks from that instead.
    if (mUseOverrideEmitangle_) running.mEmitAngle_ = mOverrideEmitAngle_;
}

void BulletEmitter::DoDestoryLogic() {
    if (mDestoryType_ == DestoryType::eInactive) mIsActivedSelf_ = false;
    if (mDestoryType_ == DestoryType::eDestory) GetNode().Destroy();
}

void BulletEmitter::Pause() {
    SetEnabled(false);
    if (BulletBaseAsset* bullet = BulletAssetOf(mBulletEmitterAsset_)) bullet->PauseEmit(GetNode());
}

void BulletEmitter::Resume() {
    SetEnabled(true);
    if (BulletBaseAsset* bullet = BulletAssetOf(mBulletEmitterAsset_)) bullet->ResumeEmit(GetNode());
}

void BulletEmitter::SetPauseAdditionScript(bool isPause) {
    if (mFaceCom_) mFaceCom_->SetEnabled(!isPause);
    if (mFSMCom_) mFSMCom_->SetEnabled(!isPause);
    for (const Tweens& tweens : {Tweens::WithId(GetNode()), Tweens::On(GetNode())}) {
        isPause ? tweens.Pause() : tweens.Resume();
    }
    if (mBehaviourTreeOwner_) isPause ? mBehaviourTreeOwner_->PauseBehaviour() : mBehaviourTreeOwner_->StartBehaviour();
}

void BulletEmitter::SetOverrideEmitAngle(bool use, float angle) {
    mUseOverrideEmitangle_ = use;
    mOverrideEmitAngle_ = angle;
}

void BulletEmitter::SetCrosshairLuckTargetTrans(Handle<Node> target) {
    mCrosshairLuckTargetTrans_ = target;
    mIsCrosshairLuckTarget = true;
}

void BulletEmitter::SetEmitIntervalTimeEachWaveChangePercentValue(float v) {
    if (mRunningBulletEmitterAsset_ && mRunningBulletEmitterAsset_->mRunningEmitTimeLock_) return;
    mEmitIntervalTimeEachWaveChangePercentValue_ = v;
}

Handle<AttackerAndAttackable> BulletEmitter::GetRootAttacker() {
    if (mRootAttacker) return mRootAttacker;
    return mBulletEmitterGroup_ ? mBulletEmitterGroup_->GetRootAttacker() : this;
}

Handle<AttackerAndAttackable> BulletEmitter::GetAttackFamily() {
    if (mAttackFamily) return mAttackFamily;
    return mBulletEmitterGroup_ ? mBulletEmitterGroup_->GetAttackFamily() : this;
}

void BulletEmitter::SetAttackValue(float v) {
    AttackerAndAttackable::SetAttackValue(v);
    if (BulletBaseAsset* bullet = BulletAssetOf(mBulletEmitterAsset_)) bullet->SetAttackValue(v, GetNode());
}

void BulletEmitter::DoBeAttackLogic(Handle<AttackerAndAttackable> data) {
    // Hits count only for an emitter that lives by hit points. With 100 of them and hits of 40 it
    // goes to 60, 20 and -20, and ends at the third.
    if (!mRunningBulletEmitterAsset_ || mRunningBulletEmitterAsset_->mLiveType_ != LiveType::eHp) return;
    mHp_ -= ToInt(data->GetAttackValue());
    if (mHp_ > 0) return;
    PlaceFromPool(mRunningBulletEmitterAsset_->mDeadEffectPrefabObj_, GetNode().Position());
    DoDestoryLogic();
}

void BulletEmitter::Update() {
    if (mPauseByFirstStart_) return;
    // Comes before the checks below, so the barrel turns on during the delay and while the emitter
    // is switched off.
    if (ShowObject_) TurnShownObject();
    if (!mIsActivedSelf_ || !mIsActived_ || !mBulletEmitterAsset_ || !mRunningBulletEmitterAsset_) return;
    if (mBulletEmitterAsset_->mUseLockTargetPosMode_) MoveOntoLockTarget();
    // The frame that uses up the delay also returns, so the first volley comes a frame later. The
    // life time does not run meanwhile.
    if (mDelayTimer_ > 0.f) {
        mDelayTimer_ -= Time::Delta();
        return;
    }

    AdvanceWaves();
    if (HasSpentItsWaves()) DoDestoryLogic();
    mMainTimer_ += Time::Delta();
    const bool isTimed = mRunningBulletEmitterAsset_->mLiveType_ == LiveType::eTime && mLiveTime_ > 0.f;
    if (isTimed && mMainTimer_ >= mLiveTime_) DoDestoryLogic();
}

void BulletEmitter::TurnShownObject() {
    // The stored angle is already short by 90, so this comes to 180 minus the emit angle minus the
    // node's turn: an emit angle of 30 on an unturned node gives 150.
    const float goal = kRightAngle - mEmitAngleInWave_ - GetNode().Euler().z;
    Vec3 angles = ShowObject_->Euler();
    float& angle = angles[static_cast<int>(mShowObjectRotateAsxis_)];
    angle = Aim::Turn(angle, goal, Time::Delta() * mShowObjectRotateRateValue_);
    ShowObject_->SetEuler(angles);
}

void BulletEmitter::MoveOntoLockTarget() {
    const Vec3 position = GetNode().Position();
    // The target is kept until its handle is empty, and only then is another searched for. With
    // nothing found the emitter stays where it is.
    if (!mLockedPositionTargetTrans_) {
        const auto found =
            Aim::Around(Vec2(position), Aim::kSearchRadius, MaskOfLayer(mBulletEmitterAsset_->mLockTargetLayer_));
        if (found.empty()) return;
        mLockedPositionTargetTrans_ = found.front()->GetNode();
    }
    // A share of the remaining way, so the approach slows as it closes in: a rate of 3 at 1/60 of
    // a second covers 0.05 of it.
    const float fraction = Time::Delta() * mBulletEmitterAsset_->mLockTargetRate_;
    GetNode().SetPosition(Lerp(position, mLockedPositionTargetTrans_->Position(), fraction));
}

// Each early return spends the frame, so counting down a pause and firing never share one. A timer
// set to 0 or less lets the next volley go in the following frame.
void BulletEmitter::AdvanceWaves() {
    if (mBulletCreateWaveTimer_ > 0.f || HasSpentItsWaves()) {
        mBulletCreateWaveTimer_ -= Time::Delta();
        return;
    }
    if (mNeedRefreshWaveData_) BeginWave();
    if (mBulletCreateTimer_ > 0.f) {
        mBulletCreateTimer_ -= Time::Delta();
        return;
    }
    FireVolley();
    CountVolley();
}

bool BulletEmitter::HasSpentItsWaves() const {
    // A wave is counted as it begins, so the last one must also run out of volleys. With 2 waves
    // of 3 volleys the counter is 2 from the fourth volley on, but the emitter is spent only after
    // the sixth.
    return mEmitCount_ > 0 && mEmitCounter_ >= mEmitCount_ && mEmitBulletCountInWave_ < 1;
}

void BulletEmitter::BeginWave() {
    const BulletEmitterAsset& running = *mRunningBulletEmitterAsset_;
    // In this mode one draw and one heading hold for the whole wave; otherwise LayOutVolley draws
    // anew for each volley.
    if (running.mUseSameAngleInWaveMode_) {
        DrawEmitAngle();
        mLockedCurAngle_ = GetNode().Euler();
    }
    // A total below 1 still leads to one volley, since AdvanceWaves goes on to FireVolley before
    // CountVolley looks at it.
    mEmitBulletCountInWave_ = running.GetEmitCountEachWave() + mEmitBulletCountInWaveChangeValue;
    ++mEmitCounter_;
    mNeedRefreshWaveData_ = false;
    PlaySound(running.mEachWaveEmitSoundClip_);
    ShowEffect(running.mEachWaveEmitEffectPrefabObj_);
}

void BulletEmitter::DrawEmitAngle() {
    mEmitAngleInWave_ = mRunningBulletEmitterAsset_->GetEmitAngle() - kRightAngle;
}

BulletEmitter::Volley BulletEmitter::LayOutVolley(int count) {
    const BulletEmitterAsset& running = *mRunningBulletEmitterAsset_;
    const float creationAngle = running.GetCreateBulletAngle();
    const float radius = running.GetCreateBulletRadius();
    const float turn = running.mUseSameAngleInWaveMode_ ? mLockedCurAngle_.z : GetNode().Euler().z;

    // Each bullet has an equal share of the range, so a full circle closes without a double.
    float spacing = 0.f;
    if (count > 1) {
        const float range = running.GetEmitRange();
        // This equals range / count: 360 over 4 bullets gives (360 - 90) / 3 = 90, and 60 over 3
        // gives 20.
        spacing = (range - range / count) / (count - 1);
    }
    if (!running.mUseSameAngleInWaveMode_) DrawEmitAngle();
    // The fan is centred on the drawn count, and extra bullets continue past its end. Three
    // bullets 20 apart fly at -20, 0 and 20 from the aim, and one extra flies at 40.
    return {.count = count + mBulletCountOneWaveChangeValue_,
            .firstAngle = turn + mEmitAngleInWave_ + kRightAngle - 0.5f * (count - 1) * spacing,
            .spacing = spacing,
            .offset = Aim::Direction(turn - creationAngle) * radius,
            .radius = running.mUseRadiusCreateBulletMode_ ? radius : 0.f};
}

void BulletEmitter::FireVolley() {
    const int count = mRunningBulletEmitterAsset_->GetEmitCountOneWave();
    if (count < 1) return;
    // Laid out before the pause check, so the angle is still drawn and the barrel keeps following
    // the pattern while firing is held.
    const Volley volley = LayOutVolley(count);
    if (mIsPauseEmit) return;

    if (mBindAnimator_) mBindAnimator_->Play(mBindAniEmitStateName_, mBindAniLayerIndex_);
    ShowEffect(mRunningBulletEmitterAsset_->mEmitEffectPrefabObj_);
    // Without a target the animation and the flash still come, and only the sound and the bullets
    // are held back. AdvanceWaves counts the volley either way.
    if (mRunningBulletEmitterAsset_->mEmitCheckTargetExist_ && !HasTargetInReach()) return;
    PlaySound(mRunningBulletEmitterAsset_->mEmitSoundClip_);

    Node& node = GetNode();
    const Vec3 origin = node.Position() + volley.offset;
    const Vec3 localOrigin = node.LocalPosition() + volley.offset;
    for (int i = 0; i < volley.count; ++i) {
        const float angle = Repeat(volley.firstAngle + i * volley.spacing, 360.f);
        const Vec3 direction = Normalized(Aim::Direction(angle));
        // The layer is read anew for each bullet, as a hit may have replaced the running copy. The
        // fan itself was fixed beforehand.
        FireBullet({.emitter = this,
                    .creator = this,
                    .position = origin + direction * volley.radius,
                    .localPosition = localOrigin + direction * volley.radius,
                    .localNode = node,
                    .normal = direction,
                    .rotation = Aim::Rotation(angle),
                    .layer = mHadRebound_ ? mReboundLayer_ : mRunningBulletEmitterAsset_->mCollideLayer_.value,
                    .scaleRatio = mScaleRatio_});
    }

    // Volleys are counted only while someone listens, since a failed first test skips the
    // increment.
    if (BulletEmitOneWaveCallBack_.HasListeners() && ++mLaunchWaveCount_ >= kVolleysPerCallback) {
        mLaunchWaveCount_ = 0;
        BulletEmitOneWaveCallBack_();
    }
}

bool BulletEmitter::HasTargetInReach() const {
    const BulletEmitterAsset& running = *mRunningBulletEmitterAsset_;
    const LayerBits layers = MaskOfLayer(running.mEmitCheckTargetLayer_);
    return !Aim::Around(Vec2(GetNode().Position()), running.mEmitCheckTargetRadius_, layers).empty();
}

void BulletEmitter::FireBullet(const BulletRequest& request) {
    // Held here, as a beam hits at once and its victim may reset this emitter.
    const std::shared_ptr<BulletBaseAsset> asset = mRunningBulletEmitterAsset_->mBulletAsset_;
    if (!asset) return;
    const Handle<Node> made = asset->GetBullet(request);
    const bool needsBullet = made && (mHadRebound_ || mIsCrosshairLuckTarget);
    const Handle<NormalBullet> bullet = needsBullet ? made->GetComponent<NormalBullet>() : nullptr;

    if (bullet && mHadRebound_) bullet->mHadRebound_ = true;
    BulletEmitCallBack_();
    if (!bullet || !mIsCrosshairLuckTarget) return;
    if (mCrosshairLuckTargetTrans_) {
        bullet->SetFollowTransfrom(true, mCrosshairLuckTargetTrans_);
    } else if (bullet->mEnableFollowMode_) {
        bullet->SetFollowTransfrom(false, nullptr);
    }
}

void BulletEmitter::CountVolley() {
    const BulletEmitterAsset& running = *mRunningBulletEmitterAsset_;
    // The end of a wave sets only the wave's own pause. The timer between volleys has already run
    // out, so it does not hold up the next wave.
    if (--mEmitBulletCountInWave_ > 0) {
        mBulletCreateTimer_ = running.GetEmitIntervalTimeEachBullet();
        return;
    }
    mNeedRefreshWaveData_ = true;
    mBulletCreateWaveTimer_ = running.GetEmitIntervalTimeEachWave() * mEmitIntervalTimeEachWaveChangePercentValue_;
}

void BulletEmitter::PlaySound(const std::shared_ptr<AudioClip>& clip) const {
    if (clip && !mSoundMute_) SoundManager::GetInstance()->PlaySound(clip);
}

void BulletEmitter::ShowEffect(Handle<Node> prefab) {
    // A flash comes with every volley, so it is pooled; its ParticleSystemExtend gives it back when it has played.
    if (!prefab) return;
    const Handle<PoolManager> pools = PoolManager::GetInstance();
    const Handle<Node> flash = pools ? pools->GetPoolObject(prefab) : Instantiate(*prefab);
    if (!flash) return;
    flash->SetParent(GetNode());
    // A pooled flash may still have the place and size of its last use, so all three are set, and
    // only after the parent is.
    flash->SetLocalPosition(Vec3(0.f));
    flash->SetLocalRotation(kNoRotation);
    flash->SetLocalScale(prefab->LocalScale());
}

REGISTER_ENUM(BulletEmitter::RotateAxis, X, Y, Z);
// The running copy, the timers and the counters are not listed, as Reset builds them.
REGISTER_CLASS(BulletEmitter, AttackerAndAttackable, mBulletEmitterAsset_, mBulletEmitterGroup_, mPauseByFirstStart_,
               mSoundMute_, mIsDestroyWhenReset, mScaleRatio_, ShowObject_, mShowObjectRotateAsxis_,
               mShowObjectRotateOffset_, mShowObjectRotateRateValue_, mBindAnimator_, mBindAniLayerIndex_,
               mBindAniEmitStateName_);
