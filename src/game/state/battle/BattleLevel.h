#pragma once

#include <vector>

#include "game/Facets.h"

class DataSets;
enum class StageSkillType;

/// A facet of GameRunningData: the level and experience that the plane gains within one battle.
class BattleLevel {
public:
    void InitBattleScenePlayerLevelUpNeedExpAndSkillInfoes(const DataSets& data);

    /// True when it gains a level. That is one at most: a surplus counts at the next gain.
    bool AddPlayerExpInBattleScene(int exp);
    int GetPlayerLevelInBattleScene() const { return mPlayerLevelInBattleScene_; }
    int GetPlayerExpInBattleScene() const { return mPlayerExpInBattleScene_; }
    /// What it takes to leave the present level. Levels beyond the table need what its last one does.
    int GetPlayerMaxExpInBattleScene() const { return mPlayerLevelInBattleScene_ < 1 ? 0 : ExpToLeaveLevel(); }
    bool IsPlayerLvMaxInBattleScene() const { return mIsPlayerLvMax_; }
    /// Null for a level that the table lacks.
    const std::vector<StageSkillType>* GetLevelUpCanSelectStageSkillList(int level) const;

    // The levels that await their choice of a skill.
    bool IsExistLevelUpInfoInBattleScene() const { return !mSavedLevelUpInfoList_.empty(); }
    int GetNeedPopUpLevelUpInfoCountInBattleScene() const { return static_cast<int>(mSavedLevelUpInfoList_.size()); }
    /// -1 when there is none.
    int GetFirstSavedLevelInBattleScene() const;
    void PopUpLevelUpInfoInBattleScene();

    int GetPlayerExpRisePercentInBattleScene() const { return mExpRisePercent_; }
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

private:
    int ExpToLeaveLevel() const;
};
