#pragma once

#include <optional>

#include "battle/player/PlayerFacet.h"
#include "engine/input/Input.h"
#include "game/flow/BattleTypes.h"

/// A facet of Player: turns the steering finger into a destination, and flies the plane there.
class PlayerSteering : public PlayerFacet<PlayerSteering> {
public:
    using ControlMode = PlayerControlMode;

    static constexpr int kNoFinger = -1;

    /// Where the touch meets the play plane, if it does.
    static std::optional<Vec3> WorldPointOf(const Touch& touch);

    void DoPlayerControlLogic();
    /// The HUD switches the skill button with it.
    void SetPlayerCanControl(bool canControl);

    ControlMode mControlMode_ = ControlMode::eFollowFinger;
    bool mIsPlayerCanControl_ = true;
    bool mHadTouchScreen_ = false;
    /// The finger that steers.
    int fingerId = kNoFinger;

    Vec3 mDestPos_{0.f};
    Vec3 mDestPosBak_{0.f};
    /// Keeps the plane clear of a finger that it follows.
    Vec3 mPlayerTouchOffset_{0.f, 0.35f, 0.f};
    /// From the plane to the finger, when it moves as the finger moves.
    Vec3 mTouchModeUseVec_{0.f};
    bool mOffsetFingerDataHadInit_ = false;
    float mOutScreenCheckThreshold_ = 0.05f;
    float mPlayerStayPosZ_ = 0.f;

    float mMoveSpeed_ = 1.f;
    float mMoveSpeedFactor = 1.f;
    float mRotateSpeed_ = 1.f;

    // Slow-move zones: the rate that they ask for, how fast it is approached, and how many the plane is in.
    float mSlowMoveRate_ = 1.f;
    float mSlowRevertRate_ = 10.f;
    float mCurSlowMoveRate_ = 1.f;
    int mSlowMoveCounter_ = 0;

private:
    friend class PlayerSkillTouches;

    /// The first touch takes over when no finger steers.
    std::optional<Touch> ClaimSteeringTouch();
    void SteerBy(const Touch& touch);
    void HandOverFrom(int liftedFinger);
    void AimAt(Vec3 finger, bool justPressed);
    void ClampToPlayArea();
    void MoveToDestination(float scaleAtStart);
    void Tilt();
};
