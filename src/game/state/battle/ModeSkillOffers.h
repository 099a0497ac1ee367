#pragma once

#include "framework/collections/Lookup.h"
#include "game/state/battle/SkillOffers.h"

/// A facet of GameRunningData: the stage skills that modes and events offer by rules of their own.
class ModeSkillOffers {
public:
    void InitHonorRoadFixLevelStageSkill();
    /// From one of the honour road's groups. None comes twice before all have come.
    StageSkillList GetFixStageSkillInHonorRoad(int count);
    std::vector<int> GetHonorRoadFixLevelSkillByIndex(int index) const {
        return FindOrEmpty(mHonorRoadFixLevelSkillGroup_, index);
    }

    SkillOffer GetLvUpAbleStageSkillsDataInFirstPlayModel() const;

    /// Never the same twice running; a heal when nothing else is left.
    std::shared_ptr<StageSkill> GetPvpSkillList();
    int GetRandomPvpSkillIndex() const;
    void InitIncreaseDmgStageSkillData();
    /// A trick to play on the rival; never the same twice running.
    std::shared_ptr<InteractionSkill> GetRandomInteractionSkillData();

    /// Three of one group of the stage's own pool; fewer, with an error, if no group has as many.
    StageSkillList GetTrialFieldSkillList() const;

    // Neither offers what was granted last.
    std::shared_ptr<StageSkill> GetShowDevilUISkillsData() const;
    StageSkillList GetShowAngleUISkillsData() const;

    /// The honour road's fixed groups of skills, and those of them that have not come up yet.
    OrderedMap<int, std::vector<int>> mHonorRoadFixLevelSkillGroup_;
    std::vector<int> mCanUseRandIndex_;
};
