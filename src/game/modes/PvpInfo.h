#pragma once

#include <string>
#include <vector>

/// What one player of a duel last told the other: the state that the HUD, the end of the duel and its result read.
struct PvpInfo {
    std::string mName_;
    /// Never below 0 when read from a rival.
    int mCurWave_ = 0;
    /// -1 when the plane is not there.
    int mPlayerHp_ = 0;
    int mMaxPlayerHp_ = 0;
    /// Stage-skill rows, in the order collected, as decimal texts.
    std::vector<std::string> mCurGetSkillList_;
    /// The tricks sent at the rival, as decimal texts.
    std::vector<std::string> mUseAtkSkillList_;
    /// 0 still playing, 1 this player has won, 2 this player has lost.
    int mOverTag_ = 0;
    /// 0 none, else the phrase's kind + 1.
    int mTalkTag_ = 0;
};
