/*
 * Builds two sights from one prefab, one that searches and one that marks a target, and shows one
 * of them at a time. Each DoCrosshairLogic call moves the searching sight ahead of the plane,
 * looks for an enemy under it, turns the wingmen and hands the target, or null, to the emitters.
 * The clips run in a cycle of search, lock, hold and release: ShowTargetState starts a clip when a
 * target is found or lost, and OnSightAnimationEnd follows it with the looping one. Until
 * AddCrosshairToPlayer has made the sights, the logic returns at once.
 */
#include "battle/player/control/PlayerCrosshair.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/player/Player.h"
#include "data/skills/StageSkillType.h"
#include "engine/animation/skeleton/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/behaviour/BehaviourOwner.h"
#include "engine/physics/Collider2D.h"

namespace {

constexpr std::string_view kSearchClip = "jizhong_01";
constexpr std::string_view kLockClip = "jizhong_02";
constexpr std::string_view kHoldClip = "jizhong_03";
constexpr std::string_view kReleaseClip = "jizhong_04";

constexpr float kAheadOfPlane = 2.f;
constexpr float kSightRadius = 0.06f;
constexpr Vec3 kSightScale{0.3f, 0.3f, 1.f};
constexpr float kWingmanTurnRate = 10.f;

void PlayOn(Node& sight, std::string_view clip, bool loop) {
    if (const auto figure = sight.GetComponentInChildren<Skeleton>(Search::eIncludeInactive)) figure->Play(clip, loop);
}

// LockWeaponsOn skips these three attached weapons altogether: they get neither a target nor the
// null that follows when it is lost.
bool FollowsSight(StageSkillType weapon) {
    using enum StageSkillType;
    return weapon != ePlayerForceShield && weapon != eFinalLaser && weapon != eMagneticStorm;
}

// Null if the node has no BeAttackTrigger, or if that refers to no BattleObject or to a dead one.
// The caller then leaves the marker where it was.
Handle<Node> LockNodeOf(Node& target) {
    const auto trigger = target.GetComponent<BeAttackTrigger>();
    const auto* body = trigger ? dynamic_cast<BattleObject*>(trigger->mTaget_.Get()) : nullptr;
    return body && !body->IsDead() ? body->mFiledLaserLockTransform_ : nullptr;
}

}  // namespace

void PlayerCrosshair::AddCrosshairToPlayer() {
    if (mCrosshairTransform_) return;
    const Handle<Node> prefab = Assets::LoadPrefab("ScenePrefab/GunSight");
    if (!prefab) return;

    mCrosshairTransform_ = CreateSight(*prefab, "FocusIcon");
    mCrosshairTransform_->SetPosition(Self().mCurTransform_->Position() + kUp * kAheadOfPlane);
    if (mFireFocusObject_) return;
    mFireFocusObject_ = CreateSight(*prefab, "FocusIcon_2");
    // Has to match mIsNearEnemy_ and mLastNearEnemyState_, which both start as false:
    // ShowTargetState runs on a change only, and would not hide the marker before the first
    // target.
    mFireFocusObject_->SetActive(false);
}

Handle<Node> PlayerCrosshair::CreateSight(const Node& prefab, std::string name) {
    const Handle<Node> root = Node::Create(std::move(name));
    const Handle<Node> sight = Instantiate(prefab, root);
    sight->SetLocalPosition(Vec3(0.f));
    sight->SetLocalScale(kSightScale);
    if (const auto figure = sight->GetComponentInChildren<Skeleton>()) {
        figure->Play(kSearchClip, true);
        // Both sights share this handler, which chooses the next clip by mIsNearEnemy_ and not by
        // the sight that has finished.
        figure->OnComplete.Add(&Self(), [this](const std::string&) { OnSightAnimationEnd(); });
    }
    return root;
}

void PlayerCrosshair::OnSightAnimationEnd() {
    if (!mFireFocusObject_) return;
    if (mIsNearEnemy_) {
        PlayOn(*mFireFocusObject_, kHoldClip, true);
    } else {
        PlayOn(*mCrosshairTransform_, kSearchClip, true);
    }
}

void PlayerCrosshair::DoCrosshairLogic() {
    if (!mCrosshairTransform_) return;
    const Vec3 place = Self().mCurTransform_->Position() + Vec3(0.f, kAheadOfPlane, mPosY_);
    mCrosshairTransform_->SetPosition(place);

    const auto found = Aim::Around(Vec2(place), kSightRadius, MaskOfLayer(BattleLayer::eEnemy));
    // Null when nothing is under the sight. The steps below must still run then, as they give the
    // wingmen back to their trees and pass the null on to the emitters.
    const Handle<Node> target = found.empty() ? nullptr : Handle<Node>(found.front()->GetNode());
    AimWingmenAt(target);
    if (const Handle<Node> lock = target ? LockNodeOf(*target) : nullptr) {
        mFireFocusObject_->SetPosition(lock->Position());
    }
    mIsNearEnemy_ = static_cast<bool>(target);
    // Acts on a change only, or the lock clip would start again in each frame and never reach its
    // end.
    if (mIsNearEnemy_ != mLastNearEnemyState_) ShowTargetState();
    LockWeaponsOn(target);
}

void PlayerCrosshair::ShowTargetState() {
    mLastNearEnemyState_ = mIsNearEnemy_;
    mCrosshairTransform_->SetActive(!mIsNearEnemy_);
    mFireFocusObject_->SetActive(mIsNearEnemy_);
    if (mIsNearEnemy_) {
        PlayOn(*mFireFocusObject_, kLockClip, false);
    } else {
        PlayOn(*mCrosshairTransform_, kReleaseClip, false);
    }
}

void PlayerCrosshair::AimWingmenAt(Handle<Node> target) {
    for (const Handle<Node> wingman : Self().WingmanNodes()) {
        // Only a wingman with a tree is turned, as nothing else would turn it back.
        const auto tree = wingman->GetComponent<BehaviourTreeOwner>();
        if (!tree) continue;
        // The tree is off while there is a target, so that it does not turn the wingman as well,
        // and comes back on in the first call without one.
        tree->SetEnabled(!target);
        if (!target) continue;

        Vec3 angles = wingman->Euler();
        const float bearing = Aim::AngleOf(target->Position() - wingman->Position());
        // The step grows with the frame time: a frame of 0.02 s gives 10 * 0.02 = 0.2. Only z
        // changes.
        angles.z = Aim::Turn(angles.z, bearing, kWingmanTurnRate * Time::Delta());
        wingman->SetEuler(angles);
    }
}

void PlayerCrosshair::LockWeaponsOn(Handle<Node> target) {
    const auto lock = [target](Handle<BulletEmitterGroup> weapon, bool everyEmitter) {
        if (!weapon) return;
        for (BulletEmitter& emitter : weapon->Emitters()) {
            // Special weapons pass false for everyEmitter, so among their emitters only the
            // flagged ones take the target.
            if (everyEmitter || emitter.mIsAffectedByFireFocus_) emitter.SetCrosshairLuckTargetTrans(target);
        }
    };
    const Player& plane = Self();
    lock(plane.mMainEmitterGroup_, true);
    lock(plane.mSideEmitterGroup_, true);
    for (const auto& [skill, weapon] : plane.mAttachedBulletEmitterGroupSaver_) {
        if (FollowsSight(skill)) lock(weapon, true);
    }
    for (const auto& [weapon, ratio] : plane.mSpecialBulletEmitterGroupSaver_) lock(weapon, false);
}
