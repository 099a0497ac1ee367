#pragma once

#include <vector>

#include "data/rules/TalentType.h"
#include "framework/collections/Lookup.h"
#include "game/Facets.h"

class TalentSkill;
class TalentUpgradeData;

/// A facet of GameRunningData: the talents, and the one ladder of prices by which a random one of them is raised.
class Talents {
public:
    using TalentMap = OrderedMap<TalentType, std::shared_ptr<TalentSkill>>;

    Talents();

    /// Every talent at level 0, and the ladder at its first step.
    void InitTalentData();

    auto& GetAllTalentData() { return mTalentSkillDataMap_; }
    std::shared_ptr<TalentSkill> GetTalentSkillByKey(TalentType type) const {
        return FindOrEmpty(mTalentSkillDataMap_, type);
    }
    const std::shared_ptr<TalentUpgradeData>& GetTalentUpgradeData() const { return mTalentUpgradeData; }
    /// What the talent gives at its level; 0 before the first.
    int GetTalentChangeVal(TalentType type);

    /// The player's rank allows the next step, and the player can pay for it.
    bool IsTalentAchieveUpgradeConditions() const;
    /// Draws the TalentType that the next step raises; 0 when there is none.
    int GetRandTalentResult() const;
    /// Every talent, and one that the next step could raise, or -1.
    std::pair<std::vector<int>, int> GetRandTalentData() const;
    /// Raises the talent, if it can still rise, and moves up the ladder. The caller has taken the gold.
    /// Null when the ladder is finished or there is no such talent.
    std::shared_ptr<TalentSkill> UpgaradeTalentSkill(TalentType type);

    OrderedMap<TalentType, std::shared_ptr<TalentSkill>> mTalentSkillDataMap_;
    /// The next step.
    std::shared_ptr<TalentUpgradeData> mTalentUpgradeData;
    int mMaxTalentLevel_ = 72;
};
