#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "data/table/Column.h"

class BaseItemData;
class GameDataContainer;
struct RowReader;

/// One wave of a stage: what may be spawned, how strong it is and what it pays.
class BattleWaveData {
public:
    BattleWaveData() = default;
    /// Row di of the wave table ti. The counts are the range of skill drops in a boss rush.
    BattleWaveData(const GameDataContainer& gdc, int ti, int di, int minCount, int maxCount);

    /// The formations to pick from, as positions in the wave list: "12/15/3:4".
    std::string mWaveCreateRandomStr_;
    int mWaveExp_ = 0;
    /// The percentages that are added to the enemies' own.
    int mWaveEnemyAttackChangeValue_ = 0;
    int mWaveEnemyHpChangeValue_ = 0;
    int mWaveRecoverHpDropRate_ = 0;
    int mWaveRecoverHpDropMaxCount_ = 0;
    int mWaveGoldDropCount_ = 0;
    int mWaveGoldDropCountOfSage_ = 0;
    /// How often a defend stage plays the wave, and how many formations each round picks from.
    int mSecondStepWaveCount_ = 0;
    int mSecondStepWaveRandomRange_ = 0;
    /// The row of the supply shop that opens after the wave, or -1.
    int mLinkShopExpIndex_ = -1;
    /// For the first clear. It is rolled once, when the record is built.
    std::shared_ptr<BaseItemData> mLinkFirstReward_;
    /// A boss rush offers a skill right after this wave.
    bool mIsDirectUp_ = false;
    float mPilotSkillEnergyPer_ = 0;
    /// The least and the most.
    std::pair<int, int> mBossRushDropSkillMTCount_;

private:
    void ReadModeColumns(const RowReader& wave);
    void ReadLinks(const RowReader& wave);
};

using WaveDataList = std::vector<std::shared_ptr<BattleWaveData>>;

/// One record for each row.
WaveDataList WavesOfTable(TableId table);
