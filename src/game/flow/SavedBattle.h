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
    /// The same, saved, where the server is not told: it still holds the battle open, and would take the next
    /// entry of its stage or mode for that battle resumed, as the resume window's confirm sends it.
    void LetGoUntold();
    /// True once after a battle was let go untold: the next start tells the server first.
    bool TakeLetGoUntold();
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

private:
    /// Outlives the resets: only the game's own run knows that it told the server nothing.
    bool mLetGoUntold_ = false;
};
