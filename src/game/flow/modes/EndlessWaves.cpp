#include "game/flow/modes/EndlessWaves.h"

#include "game/flow/CurrentBattle.h"

namespace {

constexpr int kRepeatedRows = 10;
constexpr float kAttackPerExtraWave = 0.02f;
constexpr float kHpPerExtraWave = 0.07f;

}  // namespace

int EndlessWaves::GetEndlessWaveIndex(int waveIndex) const {
    return waveIndex < RowCount() ? waveIndex : RowCount() - kRepeatedRows + waveIndex % kRepeatedRows;
}

int EndlessWaves::EndlessWaveIndex() const {
    return GetEndlessWaveIndex(Manager<CurrentBattle>().GetCurrentWaveIndex());
}

const EndlessWaves::EndlessWaveData* EndlessWaves::RunningEndlessWave() const {
    const int row = EndlessWaveIndex();
    return row >= 0 && row < RowCount() ? &mAllEndlessWaveDataList_[row] : nullptr;
}

float EndlessWaves::EndlessWaveExtraAtkFactor() const {
    return kAttackPerExtraWave * WavesPastTable();
}

float EndlessWaves::EndlessWaveExtraHpFactor() const {
    return kHpPerExtraWave * WavesPastTable();
}

int EndlessWaves::WavesPastTable() const {
    return std::max(0, Manager<CurrentBattle>().GetCurrentWaveIndex() + 1 - RowCount());
}
