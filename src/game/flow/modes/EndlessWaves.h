#pragma once

#include <string>
#include <vector>

#include "game/Facets.h"

class StageData;

/// A facet of GameManager: the waves of endless mode. Past the end of the table its last ten come round again, each
/// wave a little stronger than the one before.
class EndlessWaves {
public:
    struct EndlessDropData {
        int mDataTypeIndex = 0;
        int mDataIndex = 0;
        int mDropRate = 0;
    };

    struct EndlessWaveData {
        /// The formations to pick from, as in a stage's wave.
        std::string mWaveIndexStr;
        /// The shares that are added to the enemies' own.
        float mAtkRatio_ = 0.f;
        float mHpRatio_ = 0.f;
        int mWaveExp_ = 0;
        int mRecoveryDropRate_ = 0;
        int mRecoveryDropMaxCount_ = 0;
        int mGoldTotalValue_ = 0;
        int mGoldTotalValueOfSage_ = 0;
        /// The shop that opens after the wave, or -1.
        int mLinkShopIndex_ = -1;
        float mPilotSkillEnergyPer_ = 0.f;
        std::vector<EndlessDropData> mEndlessDropList_;
    };

    /// Reads the waves and the maps, and makes the stage. A failure leaves what was built so far.
    void LoadEndlessData();
    const std::vector<EndlessWaveData>& GetAllEndlessWaveData() const { return mAllEndlessWaveDataList_; }

    /// The row that a wave uses, and that of the running one.
    int GetEndlessWaveIndex(int waveIndex) const;
    int EndlessWaveIndex() const;
    /// Null when that row does not exist.
    const EndlessWaveData* RunningEndlessWave() const;

    float EndlessWaveExtraAtkFactor() const;
    float EndlessWaveExtraHpFactor() const;

    std::vector<EndlessWaveData> mAllEndlessWaveDataList_;
    /// The stage of every endless battle.
    std::shared_ptr<StageData> mEndlessFakeStageData_;

private:
    int RowCount() const { return static_cast<int>(mAllEndlessWaveDataList_.size()); }
    int WavesPastTable() const;
};
