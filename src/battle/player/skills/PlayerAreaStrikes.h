#pragma once

#include "battle/player/PlayerFacet.h"

enum class StageSkillType;

/// A facet of Player: the shock waves and the reflecting pulse that answer a hit.
class PlayerAreaStrikes : public PlayerFacet<PlayerAreaStrikes> {
public:
    // Each does nothing unless the player has the skill.
    void EffectStageSkillShockWave(StageSkillType type);
    void EffectStageSkillBulletReflect(StageSkillType type);
    /// Holds the pulse's effect on the plane.
    void DoSyncBulletReflectLogic();

    bool mExistBeAtkShockWave_ = false;
    Handle<Node> mReflectBulletObject_;
    Handle<Node> mReflectBulletShowObject_;
};
