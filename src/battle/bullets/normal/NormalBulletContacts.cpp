// What a bullet does when it touches something, is hit, or dies.

#include "battle/bullets/Aim.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/bullets/normal/BulletResistProperty.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "framework/pools/PlaceFromPool.h"
#include "framework/pools/PoolManager.h"

namespace {

/// Degrees, so that a shot fired straight up does not come straight back.
constexpr int kTopBounceScatter = 10;

// A layer that is no screen edge gives nullopt, and so falls through to the out-of-screen and
// strike branches of TriggerEnter2D.
std::optional<BulletReboundSideType> ScreenSideOf(int layer) {
    switch (layer) {
        case BattleLayer::eScreenColliderL:
            return BulletReboundSideType::eLeft;
        case BattleLayer::eScreenColliderR:
            return BulletReboundSideType::eRight;
        case BattleLayer::eScreenColliderT:
            return BulletReboundSideType::eTop;
        case BattleLayer::eScreenColliderB:
            return BulletReboundSideType::eBottom;
        default:
            return std::nullopt;
    }
}

/// As GetComponentsInChildren, without the list: every hit shows an effect.
template <class Visit>
void ForEachEmitter(const Node& node, const Visit& visit) {
    // A node's own emitter is visited before those below it. The active check applies to children
    // only: an inactive child hides its whole subtree, while the node passed in is visited either
    // way.
    if (BulletEmitter* emitter = node.FindComponent<BulletEmitter>()) visit(*emitter);
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (child->IsActiveSelf()) ForEachEmitter(*child, visit);
    }
}

}  // namespace

// Sorts a contact by layer. A screen edge uses up the contact even when the bullet may not bounce
// off it, so an edge is never struck as a victim.
void NormalBullet::TriggerEnter2D(Collider2D& other) {
    const int layer = other.GetNode().Layer();
    if (mIsDead_ || IsExcluded(other.GetNode()) || MaskOf(mExcludeCollisionLayerMask_) & MaskOfLayer(layer)) return;

    if (const auto side = ScreenSideOf(layer)) {
        if (mUseScreenReboundMode_ && HasFlag(mScreenReboundSideType_, *side) && mScreenReboundTime_ > 0) Bounce(*side);
    } else if (layer == BattleLayer::eOutScreen) {
        // Update() counts this timer down, which lets a bullet start outside the screen. Going
        // straight to the pool skips SetDead(), so leaving the screen shows no death effect and
        // creates no emitters.
        if (mIgnoreOutScreenTimer_ <= 0.f) ReturnToPool();
    } else {
        if (mVaildCollideTime_ > 0) Strike(other);
        // Forgetting the target makes FindHomingTarget() search again on the next homing frame,
        // provided there is a follow layer to search.
        if (mEnableFollowMode_ && mChangeTargetWhenCollide_) mFollowTransform_ = nullptr;
    }
}

// Mirrors one axis of the flight: (-0.6, 0.8) leaves the left edge as (0.6, 0.8). Each bounce
// spends one from mScreenReboundTime_; at 0 the edges stop reflecting, and Move() may send the
// bullet back to its creator.
void NormalBullet::Bounce(BulletReboundSideType side) {
    const bool isSideways = side == BulletReboundSideType::eLeft || side == BulletReboundSideType::eRight;
    (isSideways ? mNormal_.x : mNormal_.y) *= -1.f;
    --mScreenReboundTime_;
    if (side == BulletReboundSideType::eTop) {
        mNormal_ = Aim::Direction(Aim::AngleOf(mNormal_) + Aim::Spread(0, kTopBounceScatter));
    }
    Face(mNormal_);
}

// The contact is counted before the victim hears of it, because SettleContact() compares the count
// with the limit. The struck object is also read from the relay beforehand, so nothing depends on
// the relay after BeAttack().
void NormalBullet::Strike(Collider2D& other) {
    AddAttackedObject(other.GetNode());
    ++mCollideTimer_;

    // Being alive is not enough to go on, since the same object may be living its next life by
    // then. The saved number tells the two apart.
    const uint32_t life = mLife_;
    const Handle<BeAttackTrigger> relay = other.GetComponent<BeAttackTrigger>();
    const Handle<AttackerAndAttackable> struck = relay ? relay->mTaget_ : other.GetComponent<AttackerAndAttackable>();
    if (relay) relay->BeAttack(this);
    // The victim may have wiped this bullet, and an emitter fired it anew.
    if (IsAlive() && mLife_ == life) SettleContact(struck);
}

// Entry for a hit that arrives without a trigger contact. It spends the same count as Strike():
// with a limit of 3, two strikes and one hit end the bullet. A lingering bullet takes no more
// hits.
void NormalBullet::DoBeAttackLogic(Handle<AttackerAndAttackable> data) {
    if (mIsDead_ || mDelayDestory_ || mVaildCollideTime_ <= 0) return;
    ++mCollideTimer_;
    SettleContact(data);
}

// Resistance is worked out only against bullets and lasers, and before the limit is checked, so
// the check sees the counters as DoResistLogic() left them. With a limit of 1 the first contact is
// already fatal.
void NormalBullet::SettleContact(Handle<AttackerAndAttackable> other) {
    if (other && (other->IsBulletObject() || other->IsLaserObject())) {
        if (const auto resistance = GetComponent<BulletResistProperty>()) resistance->DoResistLogic(this, other);
    }
    if (mCollideTimer_ >= mVaildCollideTime_) SetDead(true, BulletDeadTriggerType::eCollision);
}

// The cause has to be stored first, because the other overload reads it to choose effects and
// emitters.
void NormalBullet::SetDead(bool dead, BulletDeadTriggerType type) {
    mDeadTriggerType = type;
    SetDead(dead);
}

// Effects and emitters are made while the bullet still has its place and direction, before the
// base class is told. A rebounded bullet makes neither. A death by eProgram shows the effect
// whatever the configured flags say, but creates no emitters.
void NormalBullet::SetDead(bool dead) {
    if (mIsDead_) return;
    if (dead && !mHadRebound_) {
        const bool isWiped = HasFlag(mDeadTriggerType, BulletDeadTriggerType::eProgram);
        if (isWiped || HasFlag(mCreateDeadEffectPrefabType_, mDeadTriggerType)) ShowDeadEffect();
        if (!isWiped && HasFlag(mDeadCreateBulletEmitterType_, mDeadTriggerType)) CreateDeathEmitters();
    }
    BulletBase::SetDead(dead);
    OnDead(GetNode());

    // In this mode the bullet is only marked here; Linger() returns it to the pool later.
    // Otherwise IsAlive() is asked after OnDead has run, so that a bullet which a handler has
    // already put away is not stored twice.
    if (mUseSeparateDestoryMode_) {
        mDelayDestory_ = true;
    } else if (IsAlive()) {
        ReturnToPool();
    }
}

void NormalBullet::ShowDeadEffect() {
    if (!mDeadEffectPrefab_) return;
    const Vec3 position = GetNode().Position();
    const Handle<Node> effect = mUsePoolObjectToCreateDeadEffect_
                                    ? PlaceFromPool(mDeadEffectPrefab_, position)
                                    : Instantiate(*mDeadEffectPrefab_, position, mDeadEffectPrefab_->LocalRotation());
    if (!effect) return;
    // Emitters inside the effect fire on behalf of this bullet, so they need its attack data and,
    // if configured, its flight angle.
    ForEachEmitter(*effect, [this](BulletEmitter& emitter) {
        Arm(emitter);
        PassAngleTo(emitter);
    });
}

void NormalBullet::CreateDeathEmitters() {
    for (const auto& asset : mDeadCreateBulletEmitterAssetList_) {
        if (asset) PassAngleTo(CreateEmitter("DeadCreateEmitter", asset));
    }
}

// Shared by death and in-flight emitters. The node takes only the bullet's position; a caller that
// wants its rotation, as DropEmitters() does, sets that itself.
BulletEmitter& NormalBullet::CreateEmitter(std::string name, const std::shared_ptr<BulletEmitterAsset>& asset) {
    const Handle<Node> node = Node::Create(std::move(name));
    node->SetPosition(GetNode().Position());
    BulletEmitter& emitter = *node->AddComponent<BulletEmitter>();
    // A bullet whose emitter is gone is its own root, but must not become another's: it is about to be reused, and
    // two bullets could end up as each other's.
    if (mEmitter_) {
        emitter.mAttackFamily = GetAttackFamily();
        emitter.mRootAttacker = GetRootAttacker();
    }
    emitter.SetBulletEmitterAsset(asset);
    Arm(emitter);
    return emitter;
}

void NormalBullet::Arm(BulletEmitter& emitter) {
    emitter.CopyAttackDataFrom(this);
    emitter.CopyBufCreatorDataFrom(this, true);
    emitter.setCreateByBulletDie();
}

// The angle counts from the positive x axis: a bullet flying straight up, (0, 1), gives 90, and an
// offset of 15 makes it 105 before the random spread is applied.
void NormalBullet::PassAngleTo(BulletEmitter& emitter) const {
    if (!mDeadCreateBulletEmitterUsePassedAngle_) return;
    const float angle =
        std::atan2(mNormal_.y, mNormal_.x) * kRadToDeg + mDeadCreateBulletEmitterPassedAngleOffsetValue_;
    emitter.SetOverrideEmitAngle(true, Aim::Spread(angle, mDeadCreateBulletEmitterPassedAngleRandomValue_));
}

// The family record is left first, while the node still belongs to this life; once stored, it may
// be handed out again.
void NormalBullet::ReturnToPool() {
    LeaveFamilyRecord();
    if (const auto pools = PoolManager::GetInstance()) pools->StoreObject(GetNode());
}
