#pragma once

#include "battle/ai/AIUnits.h"
#include "engine/animation/tween/Tween.h"
#include "framework/Prelude.h"

// The actions that move an enemy. Each only starts a tween, so the machine goes on at once.

enum class ObjectMoveMode { eNone = 1, eEaseIn, eEaseOut, eEaseInOut };

/// A straight move, which may bounce off the screen's edges and may turn the enemy to its angle.
class StraightMoveAction : public AIActionUnit {
public:
    enum AspectSyncType : int {
        kOutOfSync,
        /// Turns first, and then moves.
        kSync,
        /// Turns while it moves.
        kSyncMove,
    };

    /// In the table's units.
    struct Settings {
        int angle = 0;
        int speed = 0;
        int distance = 0;
        ObjectMoveMode mode = ObjectMoveMode::eNone;
        AspectSyncType syncType = kOutOfSync;
        int syncFrames = 0;
        bool reflect = false;
    };

protected:
    /// With `isTimed`, the speed is the move's length in frames.
    StraightMoveAction(const Settings& settings, bool isTimed);

    /// A sequence that moves the owner by that offset.
    Tween Travel(Node& owner, Vec2 offset) const;
    /// Eases it, adds the turn and the countdown, and puts it in the place of the enemy's last move.
    void Track(AIMachine& m, const Tween& move) const;

    bool mIsReflectByScreenEdge_;
    int mAngle_;
    float mMoveDis_;

private:
    ObjectMoveMode mMoveMode_;
    AspectSyncType mSyncType_;
    float mSyncTime_;
    float mMoveTime_ = 0.f;
};

/// Angle 0 is up, and 90 right. A bouncing one is not eased, counted down or replaced by the next move.
class ActionMoveObjectByOrientation final : public StraightMoveAction {
public:
    /// With a move type other than 0, the speed is the move's length in frames.
    ActionMoveObjectByOrientation(const Settings& settings, int moveType);

private:
    void Act(AIMachine& m, AIContext& con) override;

    Vec2 mOffset_;
};

/// Angle 0 is straight ahead, and 90 is to the right on the screen for an enemy that faces down.
class ActionMoveObjectByRelativeAngle final : public StraightMoveAction {
public:
    explicit ActionMoveObjectByRelativeAngle(const Settings& settings) : StraightMoveAction(settings, false) {}

private:
    void Act(AIMachine& m, AIContext& con) override;
};

/// Moves to fractions of the play field. A negative x keeps the present one; a negative y keeps the height at which
/// the action first ran.
class ActionScreenMove final : public AIActionUnit {
public:
    ActionScreenMove(float seconds, float x, float y)
        : mMoveTime_(seconds), mDestScreenXPercentPos_(x), mDestScreenYPercentPos_(y) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    float mMoveTime_;
    float mDestScreenXPercentPos_;
    float mDestScreenYPercentPos_;
};

/// Marks where the player is now, and jumps there after the delay.
class ActionTeleportToPlayer final : public AIActionUnit {
public:
    ActionTeleportToPlayer(std::string effectPath, float seconds)
        : particleAssetPath_(std::move(effectPath)), mDelayTime_(seconds) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    std::string particleAssetPath_;
    float mDelayTime_;
};
