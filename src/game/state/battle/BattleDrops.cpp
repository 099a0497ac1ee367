/*
 * Prepares what a battle may drop: the chance, the limits and a list of entries with running
 * weights, taken from the current stage or, in endless mode, from the running wave. InitDropInfo
 * serves a fresh battle and clears the counts, while RestoreDropInfo serves a resumed one and
 * rebuilds them from the saved goods. Both end in RefreshDropInfo, which refills the list.
 */
#include "game/state/battle/BattleDrops.h"

#include "data/items/BaseItemData.h"
#include "data/items/ItemType.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/StageCatalogue.h"
#include "tables/Item.h"

namespace {

// On the per-mille scale of mDropRate_ this is certainty.
constexpr int kEndlessDropRate = 1000;
constexpr int kEndlessDropLimit = 20;
constexpr int kSkillModulesFromStage = 3;

bool IsEndless() {
    return Manager<CurrentBattle>().IsMode(GameModeType::eEndlessMode);
}

bool CanDropYet(int table, int row) {
    // Table and row are both compared, because the same row number in another table is a different
    // thing.
    const bool isModuleMaterial = table == tables::Item::kNumber && row == static_cast<int>(ItemType::eMaterialSkillEq);
    return !isModuleMaterial || Running<PlayerProgress>().mAchieveStage_ >= kSkillModulesFromStage;
}

}  // namespace

void BattleDrops::InitDropInfo() {
    if (IsEndless()) {
        // ResetDropInfo does not read the stage's limits in endless mode, so the values are set
        // here.
        mDropRate_ = kEndlessDropRate;
        mMaxDropCountInBVattleScene_ = mMaxDropEquipCountInBattleScene_ = kEndlessDropLimit;
    }
    ResetDropInfo(true);
}

void BattleDrops::ResetDropInfo(bool clearData) {
    if (!IsEndless()) ReadStageLimits();
    if (!clearData) return;
    mDroppedItemCountInBattleScene_ = mDroppedEquipCountInBattleScene_ = 0;
    // The timed boxes are counted a battle at a time: a battle after one that dropped its box may drop its own.
    mDroppedNMGVCount_ = 0;
    mDroppedDictInBattleScene_.clear();
    RefreshDropInfo();
}

void BattleDrops::RestoreDropInfo() {
    mDroppedItemCountInBattleScene_ = mDroppedEquipCountInBattleScene_ = 0;
    // In endless mode the refresh at the end puts its own limits over these, and its own rate if a
    // wave is running.
    ReadStageLimits();
    for (const auto [table, row, count, dropType] : Manager<SavedBattle>().mDropItemList_) {
        const auto goods = Storage::CreateBaseItem(table, row, count);
        // A saved entry that yields no goods is skipped and counts towards neither limit.
        if (!goods) continue;
        goods->mDropType_ = dropType;
        Manager<CollectedItems>().AddDropItemInBattleScene(goods, true);
        // Counts pieces, not entries: a saved stack of 3 adds 3.
        if (goods->mBaseItemType_ == BaseItemType::eItem) mDroppedItemCountInBattleScene_ += count;
        if (goods->mBaseItemType_ == BaseItemType::eEquipment) mDroppedEquipCountInBattleScene_ += count;
    }
    RefreshDropInfo();
}

void BattleDrops::ReadStageLimits() {
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();
    // Without a stage the earlier rate and limits stay in force.
    if (!stage) return;
    mDropRate_ = stage->mBaseDropReate_;
    mMaxDropCountInBVattleScene_ = stage->mItemDropMaxLimit_;
    mMaxDropEquipCountInBattleScene_ = stage->mEquipmentDropMaxLimit_;
}

void BattleDrops::RefreshDropInfo() {
    if (IsEndless()) return RefreshEndlessDropInfo();
    // Emptied before the stage is looked up, so without a stage nothing is left to drop.
    mDropList_.clear();
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();
    if (!stage) return;

    mMaxDropRate_ = 0;
    for (const StageDropData& drop : stage->mDroppableDataList_) {
        AppendDrop(drop.mDataTypeIndex_, drop.mDataIndex_, drop.mDropRarity_, drop.mDropMaxCount_);
    }
}

void BattleDrops::RefreshEndlessDropInfo() {
    mMaxDropCountInBVattleScene_ = mMaxDropEquipCountInBattleScene_ = kEndlessDropLimit;
    const auto* wave = Manager<EndlessWaves>().RunningEndlessWave();
    // Unlike the stage's path, this one keeps the previous list when no wave is running.
    if (!wave) return;

    mDropList_.clear();
    mMaxDropRate_ = 0;
    mDropRate_ = wave->mEndlessDropList_.empty() ? 0 : kEndlessDropRate;
    for (const auto& drop : wave->mEndlessDropList_)
        AppendDrop(drop.mDataTypeIndex, drop.mDataIndex, drop.mDropRate, 1);
}

// Weights 10, 30 and 60 are stored as 10, 40 and 100, and mMaxDropRate_ ends at 100. A row that
// may not drop yet returns before its weight is added, so it leaves no gap in the sums. The caller
// must set the total to 0 before the first entry.
void BattleDrops::AppendDrop(int table, int row, int weight, int maxCount) {
    if (!CanDropYet(table, row)) return;
    mMaxDropRate_ += weight;
    mDropList_.push_back({mMaxDropRate_, table, row, maxCount});
}

// Leaves mPlayerGoldInBattleScene_ alone; a fresh battle start sets that to 0 separately.
void BattleDrops::ForgetCoinsAndGems() {
    mRegisterGoldObjectSet_.clear();
    mRegisterExpObjectSet_.clear();
    mWillGetExpCount_ = 0;
    mFallenGold_ = 0;
}
