#pragma once

#include <optional>
#include <set>
#include <vector>

#include "game/Facets.h"
#include "game/state/battle/SkillDraw.h"

class InteractionSkill;

/// All of them are new records.
struct SkillOffer {
    /// What the window's reels spin through.
    StageSkillList unlocked;
    StageSkillList offered;
};

/// A facet of GameRunningData: the weighted offers of stage skills, at a level-up, in a skill box and in endless mode.
class SkillOffers {
public:
    /// The index is a row of the table BattleLevel; one past its end means the last.
    SkillOffer GetLvUpAbleStageSkillsData(int levelIndex) const;
    /// For a skill box. The offered skills count as boxed until they are handed to PullInBoxStageSkill.
    SkillOffer GetLvUpAbleStageSkillsDataInActivityLevel(int levelIndex);
    SkillOffer GetStageSkillsDataInEndless();
    /// For the choice before an endless battle. With `isMustPowerUp` the weapon upgrade comes first.
    StageSkillList GetAvailableStageSkillInEndless(int count, const StageSkillList& excluded, bool isMustPowerUp);
    const StageSkillList& EndlessAvailableSkillList();

    void PullOutBoxStageSkill(std::shared_ptr<StageSkill> skill) { mPullOutSkillsBox_.push_back(std::move(skill)); }
    void PullInBoxStageSkill(const std::shared_ptr<StageSkill>& skill) { std::erase(mPullOutSkillsBox_, skill); }
    void ClearPullOutSkillsBox() { mPullOutSkillsBox_.clear(); }
    /// The first boxed skill of that type, or null, and how many there are.
    std::shared_ptr<StageSkill> GetSkillByPullOutSkillBox(StageSkillType type, int& count) const;
    /// Whether a further box may hold it, supposing that the player takes it from every box that does already.
    bool IsLvUpValidByBox(const StageSkill& skill) const;

    /// For endless mode and the honour road; built on first use, and never again.
    std::optional<StageSkillList> mEndlessAvailableSkillList_;
    /// What the skill boxes on the field are showing.
    StageSkillList mPullOutSkillsBox_;
    OrderedMap<int, std::shared_ptr<InteractionSkill>> mIncreaseDmgStageSkilDic_;

private:
    SkillOffer DrawForBox(int levelIndex) const;
    SkillOffer DrawFromEndlessPool(StageSkillList start, const std::set<StageSkillType>& barred, int count);
};
