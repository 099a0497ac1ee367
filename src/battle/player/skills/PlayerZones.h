#pragma once

#include "battle/player/PlayerFacet.h"

class BulletEmitterGroupAsset;

/// A facet of Player: the bonuses of the zone that the plane is in, and the guns of the varied-arms skill.
class PlayerZones : public PlayerFacet<PlayerZones> {
public:
    // Percentages: of attack, defence and rate of fire.
    float zoneAtkRatio = 0.f;
    float zoneDefRatio = 0.f;
    float zoneAspRatio = 0.f;
    /// Keeps a zone from being announced again within a second.
    bool ZoneShowLockTag = false;
    float zoneLockTime = 0.f;

    std::vector<std::shared_ptr<BulletEmitterGroupAsset>> mBulletEmitterGroupAsset_;

protected:
    void DoZoneShowLockLogic(float dt);
};
