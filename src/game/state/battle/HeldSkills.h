#pragma once

#include <set>
#include <vector>

#include "framework/collections/Lookup.h"
#include "game/Facets.h"

class StageSkill;
enum class StageSkillType;

/// A facet of GameRunningData: the stage skills that the player has taken in this battle.
class HeldSkills {
public:
    /// Null when it is not held.
    std::shared_ptr<StageSkill> GetGettedStageSkillByType(StageSkillType type) const {
        return FindOrEmpty(mAllGettedStageSkillDic_, type);
    }
    bool IsStageSkillLearned(StageSkillType type) const { return mAllGettedStageSkillDic_.contains(type); }

    /// Each is a copy with its own level.
    OrderedMap<StageSkillType, std::shared_ptr<StageSkill>> mAllGettedStageSkillDic_;
    /// Every grant, oldest first.
    std::vector<StageSkillType> mAllGettedStageSkillTypeList_;
    /// The grants that were chosen, which an expedition carries from battle to battle.
    std::vector<StageSkillType> mAllGettedStageSkillTypeListWithExpedition_;
    /// Never offered in this battle.
    std::set<StageSkillType> mExcludeStageSkillSet_;
};
