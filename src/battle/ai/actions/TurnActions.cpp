/*
 * Turns nodes in two ways. Aiming at the player or along a movement goes through Face, which sets
 * the rotation directly, by a fraction of the way; the fixed turns hand an angle to a tween and
 * let it run. Without a plane nothing turns to the player.
 */
#include "battle/ai/actions/TurnActions.h"

#include "battle/ai/AIMachine.h"
#include "battle/ai/AIUtil.h"
#include "battle/ai/actions/TrackedMotion.h"
#include "battle/bullets/Aim.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/BattleObject.h"

namespace {

constexpr float kTrackingRate = 10.f;
constexpr float kWatchSeconds = 0.17f;

/// Turns the nose that fraction of the way to a direction.
void Face(Node& owner, Vec3 direction, float fraction) {
    Vec3 angles = owner.Euler();
    // The nose points down at rotation 0, hence the 90: a target straight below lies at -90 and
    // gives 0, and one to the right gives 90.
    angles.z = Aim::Turn(angles.z, std::atan2(direction.y, direction.x) * kRadToDeg + 90.f, fraction);
    owner.SetEuler(angles);
}

void FacePlayer(Node& owner, float rate, bool away) {
    const auto plane = BattleFacts::Plane();
    if (!plane) return;
    const Vec3 toPlane = plane->GetNode().Position() - owner.Position();
    // The fraction grows with the frame time: at rate 10, a frame of 0.02 seconds turns a fifth of
    // the way.
    Face(owner, away ? -toPlane : toPlane, Time::Delta() * rate);
}

void Spin(Node& owner, int degrees, float seconds) {
    const Vec3 angles = owner.LocalEuler();
    // Relative, so the degrees are added to the present turn: 90 from 30 ends at 120.
    Tween(&owner).RotateLocal(owner, {angles.x, angles.y, static_cast<float>(degrees)}, seconds).Relative();
}

}  // namespace

void ActionTowardPlayer::Act(AIMachine& m, AIContext&) {
    const Handle<Node> owner = m.GetNode();
    Tween(owner).AppendInterval(mTime_ / AIUtil::kFramesPerSecond).SetId(owner).OnUpdate([owner] {
        FacePlayer(*owner, kTrackingRate, false);
    });
}

void ActionFaceToTargetObject::Act(AIMachine& m, AIContext&) {
    FacePlayer(m.GetNode(), static_cast<float>(mSpeed_), mFaceType_ != eFaceTo);
}

void ActionChangeDirByMoveDir::Act(AIMachine& m, AIContext&) {
    Node& owner = m.GetNode();
    m.CallAfter(Seconds(kWatchSeconds), [&owner, start = owner.Position()] {
        // An enemy that has not moved has no direction to face and keeps its rotation.
        if (owner.Position() != start) Face(owner, owner.Position() - start, 1.f);
    });
}

void ActionChangeObjectDir::Act(AIMachine& m, AIContext&) {
    TrackedMotion::TurnTo(m, mAngle_, mTime_);
}

void ActionRotateSelf::Act(AIMachine& m, AIContext&) {
    Spin(m.GetNode(), mAngleEachFrame_ * mFrame_, AIUtil::SecondsOf(mFrame_));
}

void ActionRotateSelfWithSecond::Act(AIMachine& m, AIContext&) {
    Spin(m.GetNode(), mRotateAngle, static_cast<float>(mduration_));
}
