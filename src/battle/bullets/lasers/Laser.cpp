/*
 * Does the work that all kinds of laser share: the line, its width over time, the circle cast and
 * the values of a hit. Fire makes the node and calls ResetBeam, Mount and the kind's InitBy in
 * that order. The width runs through start, hold and end; StepWidth picks the phase's width from a
 * timer that Age advances, so a kind needs both calls for its beam to change. The getters ask the
 * emitter at each call and fall back on the laser's own values.
 */
#include "battle/bullets/lasers/Laser.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "framework/helpers/GlobleUtil.h"
#include "framework/pools/PoolManager.h"

namespace {

constexpr int kCastBufferSize = 20;
constexpr float kHarmlessRim = 0.05f;
/// Towards the camera.
constexpr float kHitEffectLift = 0.02f;

}  // namespace

void Laser::OnCreate() {
    // Line() dereferences this handle unchecked, so a subclass that overrides OnCreate must still
    // call this one.
    mLineRendererCom_ = GetNode().GetOrAddComponent<LineRenderer>();
}

void Laser::ResetBeam() {
    mLiveTimer_ = 0.f;
    EnterPhase(LaserWidthMode::eStart);
}

void Laser::Mount(const BulletRequest& request) {
    InitBase(request.creator, request.emitter);
    // Both copies dereference the creator, so a request without one skips them.
    if (request.creator) {
        CopyAttackDataFrom(request.creator);
        CopyBufCreatorDataFrom(request.creator, true);
    }
    mEmitter_ = request.emitter.As<BulletEmitter>();

    const Vec3 angles = ToEuler(request.rotation);
    GetNode().SetParent(request.localNode);
    GetNode().SetPosition(request.position);
    // The turn about x is dropped, which keeps the beam from tilting out of the plane of the
    // battle.
    GetNode().SetEuler({0.f, angles.y, angles.z});
}

void Laser::SetUp(const LaserAsset& asset) {
    mWidths_ = asset;
    mLiveTime_ = asset.mLiveTime_;
    mMaxLength_ = asset.mMaxLength_;
    mColliderWidthFixedValue_ = asset.mColliderWidthFixedValue_;
    mAttackEffectCheckTimer_ = asset.mAttackEffectCheckTimer_;
    // 50 becomes 0.5, and 0 stays a real 0 that makes the beam do no damage. Any negative setting
    // becomes -1, which GetAttackValue takes as the full value.
    mAttackPercent_ = asset.mAttackPercent_ < 0 ? -1.f : static_cast<float>(asset.mAttackPercent_) / 100.f;
    mColliderEffectPrefab_ = asset.mCollideEffectPrefabObject_;

    LineRenderer& line = Line();
    if (asset.mUseCustomRenderLayer_) {
        line.SetSortingLayer(asset.mCustomRenderLayerName_);
        line.SetSortingOrder(asset.mSortingOrder_);
    }
    line.cornerVertices = asset.mCornerVertics_;
    line.capVertices = asset.mCapVertics_;
    line.SetMaterial(asset.mMaterial_);
    line.SetWidth(asset.mStartWidth_);
}

LayerBits Laser::TouchedLayers() const {
    return LayerTable::Current().TouchedBy(GetNode().Layer());
}

Vec2 Laser::Direction() const {
    return Aim::Direction(GetNode().Euler().z);
}

// With a factor of 1, a beam 0.45 wide gives a radius of 0.2. One of 0.05 or less keeps its whole
// width, as taking off the rim would leave nothing or a negative radius.
float Laser::ColRadius() const {
    const float width = Line().startWidth;
    return 0.5f * mColliderWidthFixedValue_ * (width > kHarmlessRim ? width - kHarmlessRim : width);
}

std::optional<RayHit2D> Laser::Cast(Vec2 from, Vec2 direction, float radius, float distance, LayerBits except) const {
    const std::span<RayHit2D> hits = GlobleUtil::GetGlobleRaycastHit2DArray(kCastBufferSize);
    if (Physics2D::CircleCast(from, radius, direction, distance, mRaycastLayerCollisionMask_ & ~except, hits) == 0)
        return {};
    // Relies on the cast putting the nearest hit first. It is returned by value, since the span
    // only borrows its buffer.
    return hits.front();
}

void Laser::StepWidth() {
    using enum LaserWidthMode;
    if (mLasetWidthMode_ == eStart) {
        BlendWidth(mWidths_.mStartWidth_, mWidths_.mHoldWidth_, mWidths_.mTimeStartToHold_, eHold);
    } else if (mLasetWidthMode_ == eHold) {
        // An endless beam stays in this phase until something else ends it.
        if (!IsEndless() && mWidthTimer_ > mWidths_.mTimeHold_) EnterPhase(eEnd);
    } else if (mLasetWidthMode_ == eEnd) {
        BlendWidth(mWidths_.mHoldWidth_, mWidths_.mEndWidth_, mWidths_.mTimeHoldToEnd_, eOutEnd);
    }
}

void Laser::BlendWidth(float from, float to, float seconds, LaserWidthMode next) {
    // From 0.2 to 1 in 0.5 seconds, the width is 0.6 after 0.25. A time of 0 goes straight to the
    // end width and avoids a division by zero.
    SetWidth(seconds > 0.f ? Lerp(from, to, mWidthTimer_ / seconds) : to);
    if (mWidthTimer_ > seconds) EnterPhase(next);
}

void Laser::EnterPhase(LaserWidthMode phase) {
    mLasetWidthMode_ = phase;
    // Each phase measures its time from its own start, so time left over from the last one is not
    // carried on.
    mWidthTimer_ = 0.f;
}

void Laser::EaseWidthTo(float width, float seconds) {
    Tweens::WithId(GetNode()).Kill();
    // Starts from the width now shown, so the beam does not jump. It writes to the line directly
    // and passes by any override of SetWidth.
    Tween(this).Value(Line().startWidth, width, seconds, [this](float now) { Line().SetWidth(now); }).SetId(GetNode());
}

bool Laser::Age() {
    mLiveTimer_ += Time::Delta();
    mWidthTimer_ += Time::Delta();
    // A life time of 0 or less never runs out. This only reports the end; the caller has to act on
    // it.
    return mLiveTime_ > 0.f && mLiveTimer_ > mLiveTime_;
}

void Laser::ShowHitEffect(Collider2D& target) const {
    if (!mColliderEffectPrefab_) return;
    const Vec3 origin = GetNode().Position();
    // The effect sits on the target's edge nearest to the beam's origin, not where a cast struck.
    const Vec3 place(target.ClosestPoint(origin), origin.z - kHitEffectLift);
    PoolManager::GetInstance()->GetPoolObject(mColliderEffectPrefab_)->SetPosition(place);
}

Handle<AttackerAndAttackable> Laser::GetRootAttacker() {
    return mEmitter_ ? mEmitter_->GetRootAttacker() : BulletBase::GetRootAttacker();
}

Handle<AttackerAndAttackable> Laser::GetAttackFamily() {
    return mEmitter_ ? mEmitter_->GetAttackFamily() : BulletBase::GetAttackFamily();
}

// An emitter value of 200 at a fraction of 0.5 gives 100. The fraction also applies to the laser's
// own value.
float Laser::GetAttackValue() const {
    const float full = mEmitter_ ? mEmitter_->GetAttackValue() : BulletBase::GetAttackValue();
    return mAttackPercent_ >= 0.f ? full * mAttackPercent_ : full;
}

// Like the getters below, it follows the emitter, so a change there counts from the next hit of a
// beam that is already burning.
float Laser::GetAttackChangeValue() const {
    return mEmitter_ ? mEmitter_->GetAttackChangeValue() : BulletBase::GetAttackChangeValue();
}

float Laser::GetCritChanceValue() const {
    return mEmitter_ ? mEmitter_->GetCritChanceValue() : BulletBase::GetCritChanceValue();
}

float Laser::GetCritAttackChangeValue() const {
    return mEmitter_ ? mEmitter_->GetCritAttackChangeValue() : BulletBase::GetCritAttackChangeValue();
}

float Laser::GetOneKillChanceValue() const {
    return mEmitter_ ? mEmitter_->GetOneKillChanceValue() : BulletBase::GetOneKillChanceValue();
}

float Laser::GetLowHpOneKillChanceValue() const {
    return mEmitter_ ? mEmitter_->GetLowHpOneKillChanceValue() : BulletBase::GetLowHpOneKillChanceValue();
}

float Laser::GetAttackedDropCoinChangeValue() const {
    return mEmitter_ ? mEmitter_->GetAttackedDropCoinChangeValue() : BulletBase::GetAttackedDropCoinChangeValue();
}

float Laser::GetAttackedDropCoinChangeValueOfSage() const {
    return mEmitter_ ? mEmitter_->GetAttackedDropCoinChangeValueOfSage()
                     : BulletBase::GetAttackedDropCoinChangeValueOfSage();
}

REGISTER_CLASS(Laser, BulletBase);
