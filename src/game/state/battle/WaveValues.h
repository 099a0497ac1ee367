#pragma once

#include "game/Facets.h"

class BattleWaveData;

/// A facet of GameRunningData: how hard the running wave is, and what its enemies leave behind.
class WaveValues {
public:
    /// For when the wave counter has advanced. Past the stage's last wave the values stay.
    void initNewWaveSomeVar();

    float mStageEnemyHpRiseFactor_ = 1.f;
    float mStageEnemyAtkRiseFactor_ = 1.f;

    /// Gold for each coin, and for each of the sage plane's extra coins.
    int mStageGoldValue_ = 1;
    int mStageGoldValueOfSage_ = 1;
    /// Experience gems for clearing the wave.
    int mStageExpValue_ = 1;

    /// The chance, in percent, that a kill drops a recovery pick-up.
    int mCurDropHpRecoveryObjectVal_ = 0;
    int mCurDroppedHpRecoveryObjectCount_ = 0;
    int mCurMaxDroppedHpRecoveryObjectCount_ = 0;

private:
    void TakeStageWave(const BattleWaveData& wave);
    void TakeEndlessWave();
    void RollGems(int gems);
};
