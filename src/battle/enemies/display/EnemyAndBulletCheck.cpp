/*
 * Counts the colliders inside an area around the plane and grows or shrinks a warning object by
 * that. Trigger events keep the count from frame to frame, and a regular recount by a physics
 * query corrects it. LateUpdate moves the area after the plane, runs the recount and then animates
 * the warning. Without a plane, or in a world boss stage, the component switches itself off.
 */
#include "battle/enemies/display/EnemyAndBulletCheck.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/BattleObject.h"
#include "battle/objects/PooledEffect.h"
#include "engine/core/data/Register.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "game/flow/registries/SceneRegistry.h"

namespace {

constexpr const char* kRegisteredName = "EnemyAndBulletCheck";

}  // namespace

bool EnemyAndBulletCheck::IsScreenCollider(const Collider2D& collider) {
    const int layer = collider.GetNode().Layer();
    // Relies on the layers of the screen's edges being numbered in one run, from L to B.
    return layer >= BattleLayer::eScreenColliderL && layer <= BattleLayer::eScreenColliderB;
}

void EnemyAndBulletCheck::BeAttack(Handle<AttackerAndAttackable> data) {
    if (const auto bullet = data.As<NormalBullet>()) bullet->SetCollideTimer(bullet->GetCollideTimer() - 1);
}

void EnemyAndBulletCheck::OnCreate() {
    mIgnoreTriggerEffect_ = true;
    mCollider2D_ = GetComponentInChildren<CircleCollider>();
    if (!BattleFacts::Plane()) SwitchOff();
}

void EnemyAndBulletCheck::OnStart() {
    const Handle<BattleObject> plane = BattleFacts::Plane();
    // The plane is asked for again, as it may have gone since OnCreate.
    if (!plane || BattleFacts::IsWorldBossStage()) return SwitchOff();

    // The offset must be read before the node leaves its parent below, since after that the local
    // position is the world position.
    mPosOffset_ = GetNode().LocalPosition();
    mPlayer_ = plane->GetNode();
    // The older area is looked up and stored before this one registers. The other way round, the
    // name would lead to this very node.
    PooledEffect::Store(BattleFacts::Registered(kRegisteredName));
    Manager<SceneRegistry>().RegisterGameObject(kRegisteredName, GetNode());
    mCheckCount_ = 0;
    if (mShowObject_) mShowObject_->SetActive(mIsShowCheckObject_);
    GetNode().SetParent(nullptr);
}

void EnemyAndBulletCheck::SwitchOff() {
    SetEnabled(false);
    if (mCollider2D_) mCollider2D_->SetEnabled(false);
    if (mShowObject_) mShowObject_->SetActive(false);
}

void EnemyAndBulletCheck::OnTriggerEnter(Collider2D& other) {
    if (IsScreenCollider(other)) return;
    ++mCheckCount_;
    if (mShowObject_) mIsShowCheckObject_ = true;
}

void EnemyAndBulletCheck::OnTriggerExit(Collider2D& other) {
    // Screen colliders never counted on entry, so they must not count down either. The old value
    // is compared: going from 2 to 1 keeps the warning, and from 1 to 0 ends it.
    if (!IsScreenCollider(other) && mCheckCount_-- == 1) mIsShowCheckObject_ = false;
}

void EnemyAndBulletCheck::LateUpdate() {
    if (mPlayer_) {
        if (!mPlayer_->IsActive()) mIsShowCheckObject_ = false;
        GetNode().SetPosition(mPlayer_->Position() + mPosOffset_);
    }
    mForceCheckTimer_ += Time::Delta();
    // A collider that vanishes inside the area may send no exit, so the count is not left to the
    // events alone.
    if (mForceCheckTimer_ >= mForceCheckTime_) Recount();
    if (mShowObject_) ShowLevel(Time::Delta());
}

void EnemyAndBulletCheck::Recount() {
    mForceCheckTimer_ = 0.f;
    const LayerBits layers = LayerTable::Current().TouchedBy(GetNode().Layer());
    // The collider's radius is local, so it is scaled to world size for the query.
    const auto found = Aim::Around(GetNode().Position(), mCollider2D_->Radius() * GetNode().WorldScale().x, layers);
    mCheckCount_ =
        static_cast<int>(std::ranges::count_if(found, [](const auto& hit) { return !IsScreenCollider(*hit); }));
    // A recount can end the warning but never starts it; that is left to OnTriggerEnter.
    if (mCheckCount_ == 0) mIsShowCheckObject_ = false;
}

void EnemyAndBulletCheck::ShowLevel(float dt) {
    const float level = mTimer_ + (mIsShowCheckObject_ ? dt : -dt) * mChangeRate_;
    // The level is tested before it is clamped, so the object stays visible until it has shrunk
    // fully. From 0.01, a step of 0.02 down gives -0.01, and it is hidden.
    if (mIsShowCheckObject_ || level < 0.f) mShowObject_->SetActive(mIsShowCheckObject_);
    mTimer_ = Clamp01(level);
    mShowObject_->SetLocalScale(Vec3(Lerp(mMinScaleValue_, mMaxScaleValue_, mTimer_)));
}

REGISTER_CLASS(EnemyAndBulletCheck, BeAttackTrigger, mShowObject_, mMaxScaleValue_, mMinScaleValue_, mChangeRate_,
               mForceCheckTime_);
