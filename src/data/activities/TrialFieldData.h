#pragma once

#include <memory>
#include <string>

class BaseItemData;

/// One level of the proving ground's upgrades: its price, and what it gives on each of the three tracks.
class TrialFieldUpgradeData {
public:
    void Init(int row);

    std::shared_ptr<BaseItemData> mItem_;
    int mCostCoinCount_ = 0;
    int mUpHpNum_ = 0;
    int mUpAtkNum_ = 0;
    int mUpScoreNum_ = 0;
};

/// A computer pilot on the proving ground's leaderboard.
class TrialFieldRankAIData {
public:
    void Init(int row);

    std::string mChinaName_, mEnglishName_;
    int mAtk_ = 0;
    int mHp_ = 0;
    int mAddScore_ = 0;
    int mScore_ = 0;
};
