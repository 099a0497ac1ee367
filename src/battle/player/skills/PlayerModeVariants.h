#pragma once

#include "battle/player/PlayerFacet.h"

class BulletEmitterGroup;

/// A facet of Player: how the plane differs in the trial field and against the world boss.
class PlayerModeVariants : public PlayerFacet<PlayerModeVariants> {
public:
    Routine InitPlayerModelInTrialFieldMode();
    void InitPlayerEmitterInTrialFieldMode();
    void InitPlayerBaseDataInTrialFieldMode();
    void RefreshPlayerDataInTrialFieldMode(bool resetEmitter, bool setEmitterResume);

    Routine InitAllPlaneInWorldBoss();

    bool _isWorldBoss = false;
    /// The places and the weapons of the other planes of the fleet.
    std::vector<Vec3> _ExPlanePosList;
    std::vector<Handle<BulletEmitterGroup>> _ExPlaneBulletEmitterGroup;
};
