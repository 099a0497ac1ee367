#pragma once

#include <array>
#include <vector>

#include "game/Facets.h"

/// A facet of GameManager: what is kept of a running battle, so that it can be resumed after the game was closed.
class SavedBattle {
public:
    static constexpr int kNoSavedHp = -10000;

    /// Afterwards there is no battle to resume.
    void ResetBattleData(bool save);
    /// Writes the archive's battle and battle-detail sections at once.
    void SaveBattleAndDetail() const;

    /// A battle is running and may be resumed.
    bool mInBattleTag_ = false;
    bool mBattleDataInitTag_ = false;
    int mPlayerHp_ = kNoSavedHp;
    /// The extra skill that acts once in a battle has done so.
    bool mExtraGenxingUsedTag_ = false;
    /// Rows of the stage skills that are held.
    std::vector<int> mGettedStageSkillIndexList_;
    /// The table, row, count and drop type of what was picked up.
    std::vector<std::array<int, 4>> mDropItemList_;

    // The choices before the first wave: whether each was made, and else the skills that it offered.
    bool mSelectedTalentRandSkillTag_ = false;
    bool mSelectedPlaneSkillRandSkillTag_ = false;
    bool mSelectedEndlessRandSkillTag_ = false;
    std::vector<int> mTalentRandSkillIndexList_;
    std::vector<int> mPlaneSkillRandSkillIndexList_;
    std::vector<int> mEndlessRandSkillIndexList1_;
    std::vector<int> mEndlessRandSkillIndexList2_;
};
