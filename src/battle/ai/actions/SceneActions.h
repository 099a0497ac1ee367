#pragma once

#include "battle/ai/AIUnits.h"
#include "framework/Prelude.h"

// The actions that reach beyond the enemy itself.

class ActionPlaySound final : public AIActionUnit {
public:
    explicit ActionPlaySound(std::string path) : path_(std::move(path)) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    std::string path_;
};

/// Hangs a copy of a prefab under the machine's node.
class ActionCreatePrefabObject final : public AIActionUnit {
public:
    ActionCreatePrefabObject(std::string path, Vec3 localPosition, bool fromPool)
        : mPath_(std::move(path)), mLocalPos_(localPosition), mCreateFromPool_(fromPool) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    std::string mPath_;
    Vec3 mLocalPos_;
    bool mCreateFromPool_;
};

/// 1 switches the enemy's field on, and anything else off.
class ActionControlPromoteField final : public AIActionUnit {
public:
    explicit ActionControlPromoteField(int value) : mControlValue_(value) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    int mControlValue_;
};

/// Moves the barrier of a defend stage.
class ActionControlDefendObject final : public AIActionUnit {
public:
    ActionControlDefendObject(float height, float seconds) : mControlV_(height), mTime_(seconds) {}

private:
    void Act(AIMachine& m, AIContext& con) override;

    float mControlV_;
    float mTime_;
};
