#pragma once

#include "battle/player/PlayerFacet.h"

struct Blast;
enum class StageSkillType;

/// A facet of Player: the shock waves and the reflecting pulse that answer a hit, and the ring that answers a graze.
class PlayerAreaStrikes : public PlayerFacet<PlayerAreaStrikes> {
public:
    /// World units for each point of a blast's radius in the tables.
    static constexpr float kReachPerPoint = 0.0039f;

    // Each does nothing unless the player has the skill.
    void EffectStageSkillShockWave(StageSkillType type);
    void EffectStageSkillBulletReflect(StageSkillType type);

    /// Shows the prototype `effect` at the size of the radius, and hits the enemies within it.
    void ReleaseShockWave(const Blast& blast, float radius, std::string_view effect);
    /// The factor by which skills and events lengthen the buffs of shock waves.
    float DebuffTimeFactor() const;

    void InitSkillBulletReflect();
    /// Holds the pulse's effect on the plane.
    void DoSyncBulletReflectLogic();

    /// Each call adds another.
    void AddWipeBulletObject();

    bool mExistBeAtkShockWave_ = false;
    Handle<Node> mReflectBulletObject_;
    Handle<Node> mReflectBulletShowObject_;
};
