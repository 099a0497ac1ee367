#pragma once

#include "battle/player/PlayerFacet.h"

enum class StageSkillType;

/// A facet of Player: its strengthen zones, and the bonuses of those that it is in.
class PlayerZones : public PlayerFacet<PlayerZones> {
public:
    /// Each call adds another.
    void AddStrengthenZone(StageSkillType sType);

    // Percentages: of attack, defence and rate of fire.
    float zoneAtkRatio = 0.f;
    float zoneDefRatio = 0.f;
    float zoneAspRatio = 0.f;
    /// Keeps two zones from opening within a second.
    bool ZoneShowLockTag = false;
    float zoneLockTime = 0.f;

protected:
    void DoZoneShowLockLogic(float dt);
};
