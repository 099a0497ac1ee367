#pragma once

#include <vector>

#include "game/Facets.h"

class StageSkill;
enum class StageSkillType;

/// A facet of GameManager: how the plane shows what it has gained. Without a plane, none of it does anything.
class PlaneEffects {
public:
    void ShowGetExpEffect();
    void ShowGetGoldEffect(float scale);
    void ShowLevelUpParticle();
    /// The particle, with the sound and the words.
    void ShowLevelUpPlayerEffect();

    /// Flies a chosen skill's icon into the plane, in real time, and grants the skill when it is there.
    /// With `pause` the plane's guns are silent afterwards.
    void SkillFlyToPlayer(Vec3 position, Quat rotation, Vec3 scale, std::shared_ptr<StageSkill> skill,
                          bool isDevilRefresh, std::function<void()> onEnd, bool pause, bool showLevelParticle);

    /// A negative time leaves the clearing field its own.
    void ClearScreenAroundPlayer(float seconds = -1.f);

    /// The skills whose icons are on their way.
    std::vector<StageSkillType> mFlyingStageSkillIndexList_;

private:
    void TakeFlownSkill(const std::shared_ptr<StageSkill>& skill);
};
