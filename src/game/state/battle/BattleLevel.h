#pragma once

#include <vector>

#include "game/Facets.h"

enum class StageSkillType;

/// A facet of GameRunningData: the level and experience that the plane gains within one battle.
class BattleLevel {
public:
    void ChangePlayerExpRisePercentInBattleScene(int change) { mExpRisePercent_ += change; }

    /// Element L - 1 is the experience needed to leave level L.
    std::vector<int> mPlayerLevelUpNeedExpListInBattleScene_;
    /// The stage skills that are offered at each level.
    OrderedMap<int, std::vector<StageSkillType>> mPlayerLevelUpCanGetSkillsDic_;

    int mPlayerLevelInBattleScene_ = 0;
    int mPlayerExpInBattleScene_ = 0;
    /// Only ever restored from a saved battle.
    bool mIsPlayerLvMax_ = false;
    /// The levels that still await their choice of a skill, oldest first.
    std::vector<int> mSavedLevelUpInfoList_;
    /// The chance, in percent, that a wave drops one more gem.
    int mExpRisePercent_ = 0;
    /// This wave won that gem.
    bool mIsHasPropExpAddition_ = false;
};
