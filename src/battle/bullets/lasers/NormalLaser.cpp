/*
 * Runs a beam that strikes through a collider. InitBy picks one of three shapes and has to come
 * first, as Update does nothing without one. Contacts come to the laser directly or through a
 * relay on a separate collider node, and both routes end in TriggerStay2D. That method shares a
 * map of recent hits with Update, which limits how often a target is struck.
 */
#include "battle/bullets/lasers/NormalLaser.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/bullets/lasers/NormalLaserAsset.h"
#include "battle/bullets/lasers/shapes/FlexibleBeam.h"
#include "battle/bullets/lasers/shapes/ReboundBeam.h"
#include "battle/bullets/lasers/shapes/StraightBeam.h"
#include "engine/core/data/Register.h"

namespace {

constexpr float kPauseFadeSeconds = 0.3f;
/// The rotation is restored once more after this, when the emitter has settled.
constexpr float kSettleSeconds = 2.5f;

}  // namespace

void NormalLaser::InitBy(const NormalLaserAsset& asset) {
    SetUp(asset);
    mIsLayerObject_ = true;
    mNotLockRotation_ = asset.mNotLockRotation_;
    mSleepsWhenPaused_ = asset.mIsGenerateCollider_ && !asset.mIsFlexible_;
    mRaycastLayerCollisionMask_ = CastMask(asset);

    // Flexible takes precedence over rebounding when both are set, here and in the choice of shape
    // below. The collider must exist before the shape, which is handed its edge.
    if (asset.mIsGenerateCollider_ && (asset.mIsFlexible_ || asset.mUseScreenReboundMode_)) BuildFlexibleCollider();
    const auto edge = mFlexibleColliderObject_ ? mFlexibleColliderObject_->GetComponent<EdgeCollider>() : nullptr;
    if (asset.mIsFlexible_) {
        mShape_ = std::make_unique<FlexibleBeam>(*this, asset, edge);
    } else if (asset.mUseScreenReboundMode_) {
        mShape_ = std::make_unique<ReboundBeam>(*this, asset, edge);
        return;
    } else {
        mShape_ = std::make_unique<StraightBeam>(*this, asset);
    }
    if (asset.mShowLaserTrail_) mTrail_.emplace(Line(), asset);
}

// A flexible beam casts for nothing. A rebounding one looks for the chosen screen edges, plus
// obstacles unless it penetrates; for example, side bits 0b101 select the first and third edge
// layers. A straight beam ignores the edges altogether.
LayerBits NormalLaser::CastMask(const NormalLaserAsset& asset) const {
    if (asset.mIsFlexible_) return 0;
    const LayerBits obstacles = asset.mIsPenetration_ ? 0 : TouchedLayers();
    const LayerBits mirrors = static_cast<LayerBits>(asset.mScreenReboundSideType_) << kFirstEdgeLayer;
    return asset.mUseScreenReboundMode_ ? obstacles | mirrors : obstacles & ~kEdgeLayers;
}

void NormalLaser::BuildFlexibleCollider() {
    mFlexibleColliderObject_ = Node::Create("FlexibleColliderObject");
    mFlexibleColliderObject_->SetLayer(GetNode().Layer());
    mFlexibleColliderObject_->AddComponent<FlexibleLaserCollisionCheck>()->InitBy(this);
    mFlexibleColliderObject_->AddComponent<BeAttackTrigger>()->mTaget_ = this;
    mFlexibleColliderObject_->AddComponent<EdgeCollider>();
}

void NormalLaser::ResetBeam() {
    Laser::ResetBeam();
    mCheckingAttackAbleDic_.clear();
}

void NormalLaser::Update() {
    if (!mShape_) return;
    // Keeps the turn about z and drops any tilt about x and y.
    if (!mNotLockRotation_) GetNode().SetEuler({0.f, 0.f, GetNode().Euler().z});
    DoCheckAttackableLogic(Time::Delta());
    // The order matters: the path may depend on where the laser is now, and the collider needs
    // both this frame's path and its width.
    mShape_->Trace(*this);
    StepWidth();
    mShape_->FitCollider(*this);
    if (Age()) Expire();
    UpdateLineRenderTrail();
}

void NormalLaser::SetWidth(float width) {
    Laser::SetWidth(width);
    mShape_->SetWidth(width);
}

void NormalLaser::UpdateLineRenderTrail() {
    if (mTrail_) mTrail_->Follow(Line());
}

void NormalLaser::Expire() {
    Log::Info("Normal laser destory");
    if (mFlexibleColliderObject_) {
        Log::Info("Normal laser mFlexibleColliderObject_ destory");
        // Emptying the handle first keeps OnDestroy from destroying the same node a second time.
        std::exchange(mFlexibleColliderObject_, nullptr)->Destroy();
    }
    GetNode().Destroy();
}

// Also covers a laser that is destroyed before its life time ends. The collider and the trail have
// nodes of their own, which would otherwise be left behind.
void NormalLaser::OnDestroy() {
    if (mFlexibleColliderObject_) mFlexibleColliderObject_->Destroy();
    if (const Handle<Node> trail = TrailObject()) trail->Destroy();
    Laser::OnDestroy();
}

void NormalLaser::TriggerStay2D(Collider2D& other) {
    if (MaskOfLayer(other.GetNode().Layer()) & kEdgeLayers) return;
    const Handle<BeAttackTrigger> target = other.GetComponent<BeAttackTrigger>();
    // The insertion doubles as the test: it fails while the target is still in the map, so a
    // lasting contact hits once per interval.
    if (!target || !mCheckingAttackAbleDic_.try_emplace(target, 0.f).second) return;
    ShowHitEffect(other);
    target->BeAttack(this);
}

void NormalLaser::TriggerExit2D(Collider2D& other) {
    if (!(MaskOfLayer(other.GetNode().Layer()) & kEdgeLayers)) mShape_->OnObstacleLeft();
}

// With an interval of 0.5 and frames of 0.2 seconds, an entry reaches 0.2, 0.4 and 0.6 and is
// dropped in the third frame. The next stay contact then hits again. An interval of 0 drops it at
// the next update.
void NormalLaser::DoCheckAttackableLogic(float deltaTime) {
    for (auto entry = mCheckingAttackAbleDic_.begin(); entry != mCheckingAttackAbleDic_.end();) {
        entry->second += deltaTime;
        entry = entry->second >= mAttackEffectCheckTimer_ ? mCheckingAttackAbleDic_.erase(entry) : std::next(entry);
    }
}

void NormalLaser::Pause() {
    if (!IsEndless()) return;
    mTempUseQuaterinon_ = GetNode().LocalRotation();
    SetPartsActive(false);
    EaseWidthTo(0.f, kPauseFadeSeconds);
}

void NormalLaser::Resume() {
    if (!IsEndless()) return;
    SetPartsActive(true);
    EaseWidthTo(mWidths_.mHoldWidth_, kPauseFadeSeconds);
    // The callback reads the member when it runs, so if another pause comes within the settling
    // time, the late call applies the newer rotation.
    const auto restoreRotation = [this] { GetNode().SetLocalRotation(mTempUseQuaterinon_); };
    restoreRotation();
    Tween(this).AppendInterval(kSettleSeconds).AppendCallback(restoreRotation);
}

void NormalLaser::SetPartsActive(bool active) {
    if (mFlexibleColliderObject_) mFlexibleColliderObject_->SetActive(active);
    if (mSleepsWhenPaused_) GetNode().SetActive(active);
    if (const Handle<Node> trail = TrailObject()) trail->SetActive(active);
}

void FlexibleLaserCollisionCheck::OnTriggerStay(Collider2D& other) {
    if (mFlexibleLaser_) mFlexibleLaser_->TriggerStay2D(other);
}

void FlexibleLaserCollisionCheck::OnTriggerExit(Collider2D& other) {
    if (mFlexibleLaser_) mFlexibleLaser_->TriggerExit2D(other);
}

REGISTER_CLASS(NormalLaser, Laser);
REGISTER_CLASS(FlexibleLaserCollisionCheck, Component);
