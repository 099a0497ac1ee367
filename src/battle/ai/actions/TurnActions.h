#pragma once

#include "battle/ai/AIUnits.h"

// The actions that turn an enemy. At rotation 0 it faces down, and angles are counter-clockwise.

/// Keeps turning to the player for a while.
class ActionTowardPlayer final : public AIActionUnit {
public:
    explicit ActionTowardPlayer(float frames) : mTime_(frames) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    float mTime_;
};

/// Turns a little to the player, or away, in this step only.
class ActionFaceToTargetObject final : public AIActionUnit {
public:
    enum FaceType : int { eFaceTo, eBackTo, eTurnTo };

    ActionFaceToTargetObject(FaceType type, int speed) : mFaceType_(type), mSpeed_(speed) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    FaceType mFaceType_;
    int mSpeed_;
};

/// Watches for a moment which way the enemy goes, and then faces that way.
class ActionChangeDirByMoveDir final : public AIActionUnit {
    void Act(AIMachine& m, AIContext& con) override;
};

/// Turns to an angle by the shortest way, in place of the enemy's last turn.
class ActionChangeObjectDir final : public AIActionUnit {
public:
    ActionChangeObjectDir(float angle, float seconds) : mAngle_(angle), mTime_(seconds) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    float mAngle_;
    float mTime_;
};

class ActionRotateSelf final : public AIActionUnit {
public:
    ActionRotateSelf(int degreesEachFrame, int frames) : mAngleEachFrame_(degreesEachFrame), mFrame_(frames) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    int mAngleEachFrame_;
    int mFrame_;
};

class ActionRotateSelfWithSecond final : public AIActionUnit {
public:
    ActionRotateSelfWithSecond(int degrees, int seconds) : mRotateAngle(degrees), mduration_(seconds) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    int mRotateAngle;
    int mduration_;
};
