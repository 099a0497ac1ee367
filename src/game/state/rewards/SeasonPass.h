#pragma once

#include <vector>

#include "game/Facets.h"

class BattlePassConfig;
class BattlePassConfigNew;
class PassAward;

/// A facet of GameRunningData: the battle pass, whose steps are climbed by kills.
class SeasonPass {
public:
    using AwardList = std::vector<std::shared_ptr<PassAward>>;

    static constexpr int kStepsPerSeason = 32;

    /// The steps of all seasons.
    void InitPassAwardData();
    /// Replaces them by those of the older pass, once.
    void InitOldPassAwardData();
    /// The running season's steps, each with the kills that it needs in all. They stay when the season ends.
    /// Null before the first, and, with a warning, for one that the table lacks.
    std::shared_ptr<const AwardList> GetPassAwardList();
    /// The steps of the older pass, which were the same in every season.
    AwardList GetPassAwardList(int passIndex) const;

    AwardList mAllPassAwardList_;
    /// Null while no season runs.
    std::shared_ptr<BattlePassConfig> mBattlePassConfig;
    std::shared_ptr<BattlePassConfig> mBattlePassConfigBak;
    /// All seasons that the server has announced.
    std::vector<std::shared_ptr<BattlePassConfigNew>> mBattlePassConfigs;
    int mPassSeasonInt_ = -1;
    int mTokenSeasonInt_ = -1;
    int mCheckIsInOldSeason_ = -1;
    int mPassKillCount_ = 0;
    bool mHasPassToken_ = false;
    /// One bit for each step that was claimed, on the free and on the paid track.
    int mNormalPassBit_ = 0;
    int mTokenPassBit_ = 0;

private:
    void ReadPassAwards(bool older);

    bool mIsInitOld_ = false;
    std::shared_ptr<const AwardList> mCurPassAwardList;
    int mCurPassBlock_ = 0;
};
