#pragma once

#include <optional>
#include <vector>

#include "game/Facets.h"

class InteractionSkill;
class StageSkill;

/// A facet of GameRunningData: the pools from which stage skills are offered.
class SkillOffers {
public:
    /// For endless mode and the honour road; built on first use, and never again.
    std::optional<std::vector<std::shared_ptr<StageSkill>>> mEndlessAvailableSkillList_;
    /// What the skill boxes on the field are showing.
    std::vector<std::shared_ptr<StageSkill>> mPullOutSkillsBox_;

    /// The honour road's fixed groups of skills, and those of them that have not come up yet.
    OrderedMap<int, std::vector<int>> mHonorRoadFixLevelSkillGroup_;
    std::vector<int> mCanUseRandIndex_;
    OrderedMap<int, std::shared_ptr<InteractionSkill>> mIncreaseDmgStageSkilDic_;
};
