/*
 * Builds wave records from rows whose table is known only at run time. The constructor reads the
 * columns that the wave tables share, then ReadModeColumns adds those of the particular table.
 * ReadLinks then takes a supply shop and one randomly drawn reward from the row's links.
 * WavesOfTable does this for each row of a table.
 */
#include "data/stages/BattleWaveData.h"

#include "data/Tables.h"
#include "data/items/BaseItemData.h"
#include "data/stages/RowReader.h"
#include "framework/Prelude.h"
#include "tables/ActivityWave.h"
#include "tables/ExpeditionWave.h"
#include "tables/FirstPlayWave.h"
#include "tables/HonorRoadWave.h"
#include "tables/PvpWave.h"
#include "tables/SupplyShop.h"
#include "tables/Wave.h"

BattleWaveData::BattleWaveData(const GameDataContainer& gdc, int ti, int di, int minCount, int maxCount)
    : mBossRushDropSkillMTCount_(minCount, maxCount) {
    // Every wave table starts with these.
    namespace column = tables::Wave;
    const RowReader wave{gdc, ti, di};
    mWaveCreateRandomStr_ = wave[column::Formations];
    mWaveExp_ = wave[column::Exp];
    mWaveEnemyAttackChangeValue_ = wave[column::Attack];
    mWaveEnemyHpChangeValue_ = wave[column::Hp];
    mWaveRecoverHpDropRate_ = wave[column::RepairChance];
    mWaveRecoverHpDropMaxCount_ = wave[column::MostRepairs];
    mWaveGoldDropCount_ = wave[column::Gold];
    ReadModeColumns(wave);
    // The honour road's links are its skill groups.
    if (ti != tables::HonorRoadWave::kNumber) ReadLinks(wave);
}

void BattleWaveData::ReadModeColumns(const RowReader& wave) {
    using namespace tables;
    // The first three tables add nothing here, so their energy, sage gold and second-step counts
    // keep the default of 0.
    switch (wave.table) {
        case FirstPlayWave::kNumber:
        case HonorRoadWave::kNumber:
        case PvpWave::kNumber:
            break;
        case ExpeditionWave::kNumber:
            mPilotSkillEnergyPer_ = wave[ExpeditionWave::Energy];
            mWaveGoldDropCountOfSage_ = wave[ExpeditionWave::AlchemyGold];
            break;
        case ActivityWave::kNumber:
            mIsDirectUp_ = wave[ActivityWave::OffersSkill];
            mPilotSkillEnergyPer_ = wave[ActivityWave::Energy];
            mWaveGoldDropCountOfSage_ = wave[ActivityWave::AlchemyGold];
            break;
        // Any other table number is read with the layout of Wave, so a wave table with different
        // columns needs its own case.
        default:
            mSecondStepWaveCount_ = wave[Wave::Rounds];
            mSecondStepWaveRandomRange_ = wave[Wave::FormationsPerRound];
            mPilotSkillEnergyPer_ = wave[Wave::Energy];
            mWaveGoldDropCountOfSage_ = wave[Wave::AlchemyGold];
    }
}

void BattleWaveData::ReadLinks(const RowReader& wave) {
    std::vector<DataLink> candidates;
    for (const DataLink& link : wave.Links()) {
        if (link.table == tables::SupplyShop::kNumber) {
            // If a row links several shops, the last one wins. A shop never takes part in the
            // reward draw.
            mLinkShopExpIndex_ = link.row;
        } else {
            candidates.push_back(link);
        }
    }
    // Without this return the draw would index an empty list. The reward then stays null.
    if (candidates.empty()) return;
    const DataLink& picked = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    mLinkFirstReward_ = BaseItemData::CreateCounted(picked.table, picked.row, 1);
}

WaveDataList WavesOfTable(TableId table) {
    WaveDataList waves;
    for (int row = 0; row < RowCount(table); ++row) {
        // Records are added in row order, so a position in the list is also a row number.
        waves.push_back(std::make_shared<BattleWaveData>(Tables().Set(table.set), table.number, row, 0, 0));
    }
    return waves;
}
