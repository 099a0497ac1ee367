#pragma once

#include "framework/Prelude.h"

/// Pulls an enemy that has strayed out of sight back to the middle of the field, so that its wave can end.
class EnemyOutScreenColliderChecker final : public Component {
public:
    /// Frames outside, in all, that are allowed; and frames at the start that do not count.
    int mCheckCount_ = 100;
    int mIgnoreTimer_ = 600;

private:
    void Update() override;

    float mCheckTimer_ = 0.f;
    bool mCheckIgnore_ = true;
};
