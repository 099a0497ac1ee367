/*
 * Builds the list of forging kinds, each a cost item with the pieces it can buy, and picks the
 * energy settings that fit the player's progress. Both come from tables in one call, but only the
 * settings are read anew each time, so the call has to be repeated after progress for them to move
 * on.
 */
#include "game/sync/catalogues/ForgingEnergy.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/state/PlayerProgress.h"
#include "tables/ForgingEnergy.h"
#include "tables/ForgingKind.h"
#include "tables/Item.h"

void ForgingEnergy::InitForgingData() {
    namespace kind = tables::ForgingKind;
    if (mForgingDatasList_.empty()) {
        for (int row = 0; row < RowCount(kind::kTable); ++row) {
            const RowRef cost = Cell(kind::CostItem, row);
            if (cost.table != tables::Item::kNumber) continue;
            ForgingTypeData& forging = mForgingDatasList_.emplace_back();
            // The index is the place in this list, not the table row: when row 1 is skipped for
            // its cost, row 2 gets index 1.
            forging.mDataIndex_ = static_cast<int>(mForgingDatasList_.size()) - 1;
            forging.mCostItem = BaseItemData::CreateBaseItem<ItemData>(cost.table, cost.row);
            if (forging.mCostItem) forging.mCostItem->mCount_ = Cell(kind::CostCount, row);
            for (const DataLinkList& link : Links(kind::kTable, row)) {
                if (auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(link.table, link.row)) {
                    piece->mCount_ = 1;
                    forging.mSelectTargetList.push_back(std::move(piece));
                }
            }
        }
    }

    namespace energy = tables::ForgingEnergy;
    const PlayerProgress& progress = Running<PlayerProgress>();
    mForging_CheckDataIndex_ = 0;
    for (int row = 0; row < RowCount(energy::kTable); ++row) {
        const int stage = Cell(energy::Stage, row);
        // With stage 5 achieved and wave 12 in the next, a row for stage 6, wave 10 counts as
        // reached, while one for stage 6, wave 12 does not.
        const bool isReached = stage <= progress.mAchieveStage_ || (stage == progress.mAchieveStage_ + 1 &&
                                                                    progress.mAchieveWave_ > Cell(energy::Wave, row));
        // Row 0 applies even when unreached, so the settings come from the table as soon as it has
        // a row. Later reached rows overwrite earlier ones, so the last one reached wins.
        if (!isReached && row != 0) continue;
        mForging_CheckDataIndex_ = row;
        mForging_StartForgingEnergyMinV_ = Cell(energy::StartMin, row);
        mForging_StartForgingEnergyMaxV_ = Cell(energy::StartMax, row);
        mForging_RiseEnergyNeedDiamondV_ = Cell(energy::DiamondsToRaise, row);
        mForging_RiseEnergyV_ = Cell(energy::Raise, row);
        mForging_NormalEnemyRiseEnergyV_ = Cell(energy::PerEnemy, row);
        mForging_BossRiseEnergyV_ = Cell(energy::PerBoss, row);
    }
}
