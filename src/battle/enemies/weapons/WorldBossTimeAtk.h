#pragma once

#include "framework/Prelude.h"

class Enemy;

/// Raises a world boss's attack at intervals, faster and faster, so that every run comes to an end.
class WorldBossTimeAtk final : public Component {
public:
    int mStage = 1;
    float mTimeStage = 15.f;

private:
    void OnStart() override;
    void Update() override;
    void Raise();

    Handle<Enemy> mBoss;
    float mBossOriginAtk = 0.f;
    float timeInterval = 0.f;
};
