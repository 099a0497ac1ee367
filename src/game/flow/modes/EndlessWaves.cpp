/*
 * Turns the endless tables into wave records, map paths and a made-up stage, and works out which
 * record a wave uses. LoadEndlessData must run first, as the lookups read the list that it fills.
 * The lookups take the current wave index from CurrentBattle, so their results change as the
 * battle goes on.
 */
#include "game/flow/modes/EndlessWaves.h"

#include "data/Tables.h"
#include "data/stages/RowReader.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/show/GameSounds.h"
#include "tables/EndlessMap.h"
#include "tables/EndlessShop.h"
#include "tables/EndlessWave.h"
#include "tables/Item.h"

namespace {

constexpr int kRepeatedRows = 10;
constexpr float kAttackPerExtraWave = 0.02f;
constexpr float kHpPerExtraWave = 0.07f;

EndlessWaves::EndlessWaveData ReadWave(int row) {
    namespace column = tables::EndlessWave;
    // Attack and HP are percentages in the table: 25 becomes 0.25. The shop link is left at -1
    // here and set from the links below.
    EndlessWaves::EndlessWaveData wave{
        .mWaveIndexStr = Cell(column::Formations, row),
        .mAtkRatio_ = Cell(column::Attack, row) / 100.f,
        .mHpRatio_ = Cell(column::Hp, row) / 100.f,
        .mWaveExp_ = Cell(column::Exp, row),
        .mRecoveryDropRate_ = Cell(column::RepairChance, row),
        .mRecoveryDropMaxCount_ = Cell(column::MostRepairs, row),
        .mGoldTotalValue_ = Cell(column::Gold, row),
        .mGoldTotalValueOfSage_ = Cell(column::AlchemyGold, row),
        .mPilotSkillEnergyPer_ = Cell(column::Energy, row),
    };
    for (const DataLink& link : RowReader{Tables().Set(DataSet::eMain), column::kNumber, row}.Links()) {
        // If a row links to several shops, the last one counts, while every item link adds a drop.
        // Links to other tables are ignored.
        if (link.table == tables::EndlessShop::kNumber) wave.mLinkShopIndex_ = link.row;
        if (link.table == tables::Item::kNumber) wave.mEndlessDropList_.push_back({link.table, link.row, link.first});
    }
    return wave;
}

void ReadMaps() {
    EndlessMaps& maps = Manager<EndlessMaps>();
    maps.mAllEndlessMapPathList_.clear();
    maps.mAllEndlessMapShowEffectPathList_.clear();
    for (int row = 0; row < RowCount(tables::EndlessMap::kTable); ++row) {
        maps.mAllEndlessMapPathList_.push_back(Cell(tables::EndlessMap::Map, row));
        // Both lists are filled row by row, so the same index gives a map and its effect.
        maps.mAllEndlessMapShowEffectPathList_.push_back(Cell(tables::EndlessMap::Impact, row));
    }
}

std::shared_ptr<StageData> MakeStage(int waveCount) {
    const auto stage = std::make_shared<StageData>();
    stage->mActivityType_ = ActivityType::eEndless;
    stage->mGameModeType_ = GameModeType::eEndlessMode;
    stage->mStageType_ = StageType::eNormalWave;
    stage->mGoldRiseVal_ = 1.f;
    stage->SetStageWaveCount(waveCount);
    return stage;
}

}  // namespace

void EndlessWaves::LoadEndlessData() try {
    if (Tables().mEditorDataTamri) {
        // The waves are read again only if the number of rows differs from what is held. The
        // leading colons are needed, because the member RowCount hides the function of that name.
        if (const int rows = ::RowCount(tables::EndlessWave::kTable); rows != RowCount()) {
            mAllEndlessWaveDataList_.clear();
            for (int row = 0; row < rows; ++row) mAllEndlessWaveDataList_.push_back(ReadWave(row));
        }
        ReadMaps();
    }
    // Made even when there is no table data, with as many waves as the list holds then.
    mEndlessFakeStageData_ = MakeStage(RowCount());
    Manager<GameSounds>().LoadEndlessMusicPaths();
} catch (const std::exception& error) {
    Log::Warning("LoadEndlessData Error {}", error.what());
}

int EndlessWaves::GetEndlessWaveIndex(int waveIndex) const {
    // With 50 rows, wave 49 uses row 49, wave 50 goes back to row 40, and wave 52 uses row 42.
    return waveIndex < RowCount() ? waveIndex : RowCount() - kRepeatedRows + waveIndex % kRepeatedRows;
}

int EndlessWaves::EndlessWaveIndex() const {
    return GetEndlessWaveIndex(Manager<CurrentBattle>().GetCurrentWaveIndex());
}

// Points into the list, so the result must not be kept across a reload. The lower bound matters
// for an empty table, where wave 5 gives row -5.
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
    // With 50 rows, index 49 gives 0 and index 52 gives 3, which adds 0.06 to attack and 0.21 to
    // HP.
    return std::max(0, Manager<CurrentBattle>().GetCurrentWaveIndex() + 1 - RowCount());
}
