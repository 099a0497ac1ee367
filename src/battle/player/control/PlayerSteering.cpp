/*
 * Turns the steering touch into a destination and moves the plane towards it frame by frame.
 * DoPlayerControlLogic settles the time scale, lets RouteTouches pick the touch, has SteerBy set
 * and clamp mDestPos_, and then moves and tilts the plane by the copy in mDestPosBak_. The choice
 * of finger lasts between frames in fingerId, until that finger lifts, no touch is left or control
 * is taken away.
 */
#include "battle/player/control/PlayerSteering.h"

#include "battle/bullets/Aim.h"
#include "battle/player/Player.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"

namespace {

constexpr int kTouchPlaneLayer = 8;
constexpr float kTouchRayLength = 10000.f;
/// The plane moves by the frame, not by the clock; its speed is authored for frames of this length.
constexpr float kAuthoredFrame = 0.016f;
constexpr float kBankAngle = 30.f;
constexpr float kLevelWithin = 0.01f;

}  // namespace

std::optional<Vec3> PlayerSteering::WorldPointOf(const Touch& touch) {
    // Without a main camera the result is empty, as for a ray that misses, and SteerBy keeps the
    // old destination.
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return {};
    const auto hit =
        Physics3D::Raycast(camera->ScreenToRay(touch.position), kTouchRayLength, MaskOfLayer(kTouchPlaneLayer));
    return hit ? std::optional(hit->point) : std::nullopt;
}

void PlayerSteering::SetPlayerCanControl(bool canControl) {
    mIsPlayerCanControl_ = canControl;
    UI_Manager::Refresh("UI_InGame_Active_SkillBtn", canControl ? "Active" : "InActive");
}

void PlayerSteering::DoPlayerControlLogic() {
    // Taken before the two calls below, which can change the scale; MoveToDestination uses both
    // the old and the new one.
    const float scaleAtStart = Time::Scale();
    Self().DoSkipTapLogic();
    Self().DoSlowMotionLogic();

    // A finger that is lifted while the plane is inactive is never seen to end.
    if (Input::TouchCount() == 0) {
        fingerId = kNoFinger;
    } else if (mIsPlayerCanControl_) {
        if (const auto touch = Self().RouteTouches()) SteerBy(*touch);
    }

    mDestPosBak_ = mDestPos_;
    if (mIsPlayerCanControl_) {
        MoveToDestination(scaleAtStart);
    } else {
        fingerId = kNoFinger;
    }
    Tilt();
}

std::optional<Touch> PlayerSteering::ClaimSteeringTouch() {
    const auto touches = Input::Touches();
    // Needs at least one touch, as front() of an empty list is undefined. A remembered finger that
    // is not among the touches gives nothing, and no other takes its place here.
    if (fingerId < 0) fingerId = touches.front().fingerId;
    const auto found = std::ranges::find(touches, fingerId, &Touch::fingerId);
    return found != touches.end() ? std::optional(*found) : std::nullopt;
}

void PlayerSteering::SteerBy(const Touch& touch) {
    if (touch.phase == TouchPhase::eEnded) {
        HandOverFrom(touch.fingerId);
    } else if (!Pointers::IsOverWidget(touch.fingerId)) {
        if (const auto point = WorldPointOf(touch)) {
            AimAt({point->x, point->y, mPlayerStayPosZ_}, touch.phase == TouchPhase::eBegan);
        }
    }
    ClampToPlayArea();
}

void PlayerSteering::HandOverFrom(int liftedFinger) {
    fingerId = kNoFinger;
    mOffsetFingerDataHadInit_ = false;
    Self().DelaySlowMotion();

    for (const Touch& other : Input::Touches()) {
        if (other.fingerId == liftedFinger || other.phase == TouchPhase::eEnded) continue;
        const auto point = WorldPointOf(other);
        if (!point) continue;
        // Measured anew for the finger that takes over, so that a plane steered by offset does not
        // jump: with the plane at x 1 and the finger at 3 the offset is 2, and the destination
        // stays 3 - 2 = 1.
        mTouchModeUseVec_ = *point - Self().mCurTransform_->Position();
        mOffsetFingerDataHadInit_ = true;
        fingerId = other.fingerId;
        return;
    }
}

void PlayerSteering::AimAt(Vec3 finger, bool justPressed) {
    mHadTouchScreen_ = true;
    if (mControlMode_ == ControlMode::eFollowFinger) {
        mDestPos_ = finger + mPlayerTouchOffset_;
    } else {
        // Between presses the offset is kept, so the plane moves by as much as the finger does.
        if (justPressed || !mOffsetFingerDataHadInit_) mTouchModeUseVec_ = finger - Self().mCurTransform_->Position();
        mOffsetFingerDataHadInit_ = true;
        mDestPos_ = Vec3(Vec2(finger - mTouchModeUseVec_), 0.f);
    }
    // Mirrors the destination about x = 0, so 0.8 becomes -0.8. SteerBy clamps afterwards, which
    // keeps the mirrored point inside the area too.
    if (Self().mIsPlayerControl_) mDestPos_ = {-mDestPos_.x, mDestPos_.y, 0.f};
}

void PlayerSteering::ClampToPlayArea() {
    const CurrentBattle& area = Manager<CurrentBattle>();
    const float margin = mOutScreenCheckThreshold_;
    mDestPos_.y = Clamp(mDestPos_.y, area.mMinScreenY_ + margin, area.mMaxScreenY_ - margin);

    // The area is narrowest at the bottom, so whatever lies between those corners is inside.
    const float height = InverseLerp(area.mMinScreenY_, area.mMaxScreenY_, mDestPos_.y);
    if (mDestPos_.x < area.mMinLeftScreenX_ + margin) {
        // The border is interpolated for the height of the destination. With corners at -1 below
        // and -2 above, it lies at -1.5 halfway up, and a margin of 0.05 stops the plane at -1.4.
        mDestPos_.x = std::max(mDestPos_.x, Lerp(area.mMinLeftScreenX_, area.mMaxLeftScreenX_, height) + 2 * margin);
    } else if (mDestPos_.x > area.mMinRightScreenX_ - margin) {
        mDestPos_.x = std::min(mDestPos_.x, Lerp(area.mMinRightScreenX_, area.mMaxRightScreenX_, height) - 2 * margin);
    }
}

void PlayerSteering::MoveToDestination(float scaleAtStart) {
    mCurSlowMoveRate_ = Lerp(mCurSlowMoveRate_, mSlowMoveRate_, mSlowRevertRate_);
    const float rate = Self().JammedMoveRate(mCurSlowMoveRate_);

    Node& plane = Self().GetNode();
    const Vec3 from = plane.Position();
    const Vec3 aim = Lerp(from, mDestPosBak_, scaleAtStart * rate);
    // The rate counts twice, in how far off the aim lies and in the share of that way flown now.
    // At a rate of 0.5 the plane makes a quarter of its full step, as long as the share stays
    // below 1.
    plane.SetPosition(Lerp(from, aim, rate * mMoveSpeed_ * kAuthoredFrame * mMoveSpeedFactor * Time::Scale()));
}

void PlayerSteering::Tilt() {
    Node& plane = Self().GetNode();
    const float toGo = mDestPosBak_.x - plane.Position().x;
    // The bank is opposite in sign to the way still to go: -30 for a destination to the right, 30
    // to the left, and level within 0.01.
    const float bank = std::abs(toGo) < kLevelWithin ? 0.f : std::copysign(kBankAngle, -toGo);
    Vec3 angles = plane.Euler();
    angles.y = Aim::Turn(angles.y, bank, Time::Delta() * mRotateSpeed_);
    plane.SetEuler(angles);
}
