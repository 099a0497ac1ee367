#pragma once

#include "battle/player/PlayerFacet.h"

class BulletEmitterGroup;
class PlayerPlaneData;

/// A facet of Player: how the plane differs in the trial field, against the world boss and among the balls.
class PlayerModeVariants : public PlayerFacet<PlayerModeVariants> {
public:
    // The trial field lends a plane with the starter weapon, whose strength comes from the field's own upgrades.
    Routine InitPlayerModelInTrialFieldMode();
    void InitPlayerEmitterInTrialFieldMode();
    void InitPlayerBaseDataInTrialFieldMode();
    void RefreshPlayerDataInTrialFieldMode(bool resetEmitter, bool setEmitterResume);

    /// Every plane that the player owns, in formation round this one, which has no body of its own.
    Routine InitAllPlaneInWorldBoss();
    /// A larger fleet hits harder.
    static float FleetAttackFactor(size_t planes);

    /// Each enemy of the wave loses that share of the hit points that it has.
    void HurtAllEnemy(int percent);
    void RecoverMaxHpInAllEnemy();
    void CreateFullSceneEffectInBall();

    /// For developers: logs how the nodes under the special weapon's first emitter are turned.
    void PrintBBB(int n);

    bool _isWorldBoss = false;
    /// The places and the weapons of the fleet.
    std::vector<Vec3> _ExPlanePosList;
    std::vector<Handle<BulletEmitterGroup>> _ExPlaneBulletEmitterGroup;

private:
    /// False when it has no model, or the formation no place for it.
    bool AddFleetPlane(const PlayerPlaneData& data, size_t slot, size_t fleetSize);
    void ArmFleetPlane(Node& member, float attack);
};
