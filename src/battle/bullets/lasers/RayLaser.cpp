/*
 * Runs a beam that finds its target by casting instead of through a collider. Each LateUpdate
 * reads the emitter's rate, lengthens the beam, lets old hits lapse, and casts along the new
 * length, which cuts the beam at the nearest obstacle and may strike it. Drawing, width and age
 * follow, and these go on during a pause. Two maps remember recent hits and must be kept in step,
 * since one finds a trigger's hit time and the other finds the trigger of a target that dies.
 */
#include "battle/bullets/lasers/RayLaser.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/bullets/lasers/RayLaserAssert.h"
#include "engine/core/data/Register.h"

namespace {

constexpr float kFallbackSpeed = 15.f;
constexpr float kFallbackUSpeed = 6.f;
/// Of what is still missing, in each frame.
constexpr float kEasingShare = 0.7f;
constexpr float kWidthFadeSeconds = 0.4f;
constexpr float kTipFadeSeconds = 0.3f;
constexpr float kTipLift = 0.1f;
constexpr Vec3 kOutOfSight{10000.f};

}  // namespace

void RayLaser::InitBy(const RayLaserAssert& asset) {
    SetUp(asset);
    mIsBulletObject_ = true;
    mIsRayEffect = asset.mIsRay;
    mLaserSpeed = asset.mBaseSpeed_;
    mLaserUSpeed = asset.mTexUSpeed_;
    mRaycastLayerCollisionMask_ = TouchedLayers() & ~kEdgeLayers;

    // InitBy can run again on the same laser, and the previous tip effect must not stay beside the
    // new one.
    if (mParticleEffect_) mParticleEffect_->DestroyNow();
    if (asset.mLaserParticleEffectPrefabObject_) {
        mParticleEffect_ = Instantiate(*asset.mLaserParticleEffectPrefabObject_, GetNode());
        mParticleEffect_->SetLocalPosition({0.f, mLaserLength, -kTipLift});
        // Pause shrinks the effect to nothing, so Resume needs this scale to bring it back.
        ParticleEffectOriginScale = mParticleEffect_->LocalScale();
    }

    const Vec3 origin = GetNode().Position();
    Line().tiled = true;
    // Draw relies on these two points: the front is the emitter's end and the back is the tip.
    Line().points = {origin, origin + GetNode().Up() * mLaserLength};
    mRenderMaterial = asset.mMaterial_ ? Line().OwnMaterial() : nullptr;
}

void RayLaser::ResetBeam() {
    Laser::ResetBeam();
    mCheckingAttackAbleDic_.clear();
    mLaserLength = 0.f;
    mLastAttackTime_ = 0.0;
    GetNode().SetLocalRotation(kNoRotation);
}

float RayLaser::LaserMoveSpeed() const {
    return mLaserSpeed > 0.f ? mLaserSpeed : kFallbackSpeed;
}

float RayLaser::LaserUSpeed() const {
    // The factor scales an interval, so it divides a speed: 0.5 halves the time between hits and
    // turns a texture speed of 6 into 12.
    return (mLaserUSpeed > 0.f ? mLaserUSpeed : kFallbackUSpeed) / mAtkSpeedFactor;
}

void RayLaser::LateUpdate() {
    if (!IsPaused) {
        CheckEmitterAttr();
        Grow();
        DoCheckAttackableLogic();
        Probe();
        // The hit in Probe may have ended this laser, so nothing below may touch it then.
        if (!IsAlive()) return;
    } else if (mIsRayEffect) {
        mLaserLength = std::max(mLaserLength - Time::Delta() * LaserMoveSpeed(), 0.f);
    }
    Draw();
    StepWidth();
    if (Age()) {
        Log::Info("Ray laser destory");
        GetNode().Destroy();
    }
}

void RayLaser::CheckEmitterAttr() {
    mAtkSpeedFactor = Emitter() ? Emitter()->EmitIntervalTimePercentValue() : 1.f;
}

// Easing towards 10 gives 7, 9.1 and 9.73 in successive frames, whatever their duration, while a
// ray adds its speed times the frame's time.
void RayLaser::Grow() {
    if (mLaserLength >= mMaxLength_) return;
    mLaserLength =
        mIsRayEffect ? mLaserLength + Time::Delta() * LaserMoveSpeed() : Lerp(mLaserLength, mMaxLength_, kEasingShare);
}

// An eased beam of maximum 10 that is blocked at 4 grows to 8.2 and is cut back to 4 here, so it
// lengthens again once the obstacle has gone. The timer belongs to the whole beam and restarts
// even if Hit then finds nothing to attack.
void RayLaser::Probe() {
    const auto nearest = Cast(GetNode().Position(), Direction(), ColRadius(), mLaserLength);
    if (!nearest) return;
    mLaserLength = nearest->distance;
    if (Time::Now() - mLastAttackTime_ <= AttackCheckInterval()) return;
    mLastAttackTime_ = Time::Now();
    Hit(*nearest->collider);
}

void RayLaser::Hit(Collider2D& collider) {
    const Handle<BeAttackTrigger> trigger = collider.GetComponent<BeAttackTrigger>();
    if (!trigger || !mCheckingAttackAbleDic_.try_emplace(trigger, Time::Now()).second) return;
    ShowHitEffect(collider);
    if (const Handle<AttackerAndAttackable> target = trigger->mTaget_) {
        mAttackTriggerDict[target] = trigger;
        // Removing the old subscription first leaves one per target, however often it is hit. It
        // must be in place before BeAttack, which may kill the target.
        target->OnDead.RemoveOwner(this);
        target->OnDead.Add(this, [this](Handle<Node> dead) { OnGameObjectDeadReleaseFunc(dead); });
    }
    trigger->BeAttack(this);
}

void RayLaser::DoCheckAttackableLogic() {
    for (auto entry = mCheckingAttackAbleDic_.begin(); entry != mCheckingAttackAbleDic_.end();) {
        const auto& [trigger, hitTime] = *entry;
        if (!trigger) {
            // A trigger that has gone empties both maps, so the other targets lose their waiting
            // time as well. The loop has to stop, because clearing invalidates its iterator.
            mCheckingAttackAbleDic_.clear();
            mAttackTriggerDict.clear();
            Log::Info("RayLaser CheckAttackable Logic mCheckingAttackAbleDic_ occur null");
            return;
        }
        const bool expired = Time::Now() - hitTime >= AttackCheckInterval();
        // This comes before the erasure below, which ends the life of the entry that `trigger`
        // refers to.
        if (expired) mAttackTriggerDict.erase(trigger->mTaget_);
        entry = expired ? mCheckingAttackAbleDic_.erase(entry) : std::next(entry);
    }
}

void RayLaser::OnGameObjectDeadReleaseFunc(Handle<Node> target) {
    const auto entry = mAttackTriggerDict.find(target->GetComponent<AttackerAndAttackable>());
    if (entry == mAttackTriggerDict.end()) return;
    mCheckingAttackAbleDic_.erase(entry->second);
    mAttackTriggerDict.erase(entry);
}

void RayLaser::Draw() {
    Vec3& tip = Line().points.back();
    Line().points.front() = GetNode().Position();
    // A frame of nominal length gives a share of 1 and puts the tip on its goal; one half as long
    // covers half the gap.
    tip = Lerp(tip, GetNode().Position() + GetNode().Up() * mLaserLength, Time::Delta() * Time::kFramesPerSecond);
    if (mParticleEffect_) mParticleEffect_->SetPosition(WidthMode() == LaserWidthMode::eOutEnd ? kOutOfSight : tip);
    if (mRenderMaterial) mRenderMaterial->textureOffset = {-Time::Now() * LaserUSpeed(), 0.f};
}

void RayLaser::Pause() {
    IsPaused = true;
    FadeTo(0.f, Vec3(0.f));
}

void RayLaser::Resume() {
    IsPaused = false;
    // A ray shoots out from the emitter anew, whereas an eased beam goes on from the length it
    // had.
    if (mIsRayEffect) mLaserLength = 0.f;
    FadeTo(mWidths_.mHoldWidth_, ParticleEffectOriginScale);
    GetNode().SetLocalRotation(kNoRotation);
}

void RayLaser::FadeTo(float width, Vec3 tipScale) {
    if (!IsEndless()) return;
    EaseWidthTo(width, kWidthFadeSeconds);
    if (mParticleEffect_) Tween(this).Scale(mParticleEffect_, tipScale, kTipFadeSeconds).SetId(GetNode());
}

REGISTER_CLASS(RayLaser, Laser);
