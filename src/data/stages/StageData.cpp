/*
 * Fills one record type from three table layouts: campaign stages through Init, activities and
 * first battles through InitDataFromOrvel, and the honour road through InitDataFromHonorRoad. Each
 * of them wraps its row in a RowReader, copies columns into fields and sorts the row's links by
 * the table they lead to. ReadDrops and AddReward serve more than one of these paths. The wave
 * list is emptied before it is filled, so reading a record again does not append to the old waves.
 * Fields that a path does not read keep what the record held before.
 */
#include "data/stages/StageData.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/stages/RowReader.h"
#include "framework/Prelude.h"
#include "framework/localization/Localizer.h"
#include "tables/Activity.h"
#include "tables/ActivityWave.h"
#include "tables/FirstPlayWave.h"
#include "tables/HonorRoadEvent.h"
#include "tables/HonorRoadStage.h"
#include "tables/Item.h"
#include "tables/Stage.h"
#include "tables/StageSkill.h"
#include "tables/Wave.h"

namespace {

/// The rows up to this one are the starting weapon's, which no stage unlocks.
constexpr int kLastStarterWeaponRow = 2;

/// The campaign's lists count as their enumerations do, and know only the first three values.
template <class Enum>
Enum FirstThreeOf(int entry) {
    // Entries 1 and 2 are cast as they stand, and everything else, -1 included, becomes the value
    // 0. For a difficulty, 2 gives eHell, while 3 falls back to eSimple.
    return entry == 1 || entry == 2 ? static_cast<Enum>(entry) : Enum{};
}

}  // namespace

void StageData::Init(const GameDataContainer& gdc, int ti, int di) {
    namespace column = tables::Stage;
    const RowReader stage{gdc, ti, di};
    mIndex_ = di;
    mStageType_ = StageType::eNormalWave;
    mStageRunningTemplatePath_.clear();
    // Init reads no column for these, so they are put back to 100 in case the record held an
    // activity's values.
    mEnemyGlobleHpChangePercent_ = mEnemyGlobleAtkChangePercent_ = 100;
    mSortId_ = stage[column::SortId];
    mNameKey_ = stage[column::Name];
    mDescriptionKey_ = stage[column::Description];
    mNeedStamina_ = stage[column::Stamina];
    mWaveCount_ = stage[column::Waves];
    mIsLocked_ = stage[column::Locked];
    mGameModeType_ = FirstThreeOf<GameModeType>(stage[column::Mode]);
    mStageDf_ = FirstThreeOf<StageDifficulty>(stage[column::Difficulty]);
    // These reads take neither gdc nor ti. The row number alone picks the cell, so the asset rows
    // must line up with the stage rows.
    mStageTemplatePath_ = Cell(column::Preview, di);
    mStageModelPath_ = Cell(column::Model, di);
    mStageBattleMusicPath_ = Cell(column::Music, di);
    mStageBossMusicPath_ = Cell(column::BossMusic, di);

    mBattleWaveDataList_.clear();
    for (const DataLink& link : stage.Links()) {
        // Links to other tables are passed over. The zero counts leave the wave without a range of
        // skill drops, which only a boss rush needs.
        if (link.table != tables::Wave::kNumber) continue;
        mBattleWaveDataList_.push_back(std::make_shared<BattleWaveData>(gdc, link.table, link.row, 0, 0));
    }
    ReadCampaignRewards(stage);
    // This needs mIndex_ and marks the record's data as ready, so it comes after everything else
    // has been filled.
    LoadIconAsync();
}

void StageData::ReadCampaignRewards(const RowReader& stage) {
    namespace column = tables::Stage;
    mBaseExp_ = stage[column::Exp];
    mWaveExp_ = stage[column::ExpPerWave];
    mBaseDropReate_ = stage[column::DropRate];
    mEquipmentDropMaxLimit_ = stage[column::MostEquipment];
    mItemDropMaxLimit_ = stage[column::MostItems];
    mExpGemExchangeGoldRatio = stage[column::GoldPerGem];
    mGoldCountPerHour_ = stage[column::GoldPerHour];
    mGoldRiseVal_ = Cell(column::IdleGoldPerWave, stage.row);
    mSweepGoldCount_ = stage[column::SweepGold];
    mSweepEquipCount_ = stage[column::SweepEquipment];
    mSweepItemCount_ = stage[column::SweepItems];
    mSweepExp_ = stage[column::SweepExp];
    // The braces are full-width ones, so the row is never filled in.
    if (!ReadDrops(stage.set, stage[column::Drops])) Log::Warning("关卡展示无掉落列表 Index｛0｝ ", stage.row);

    const RowRef weapon = stage[column::UnlocksWeapon];
    // Rows up to 2, and a negative row, give null, which also removes a weapon left from an
    // earlier reading. Row 3 is the first that creates one.
    mUnlockWeapon = weapon.row > kLastStarterWeaponRow
                        ? BaseItemData::CreateBaseItem<BaseEquipmentData>(weapon.table, weapon.row)
                        : nullptr;
}

void StageData::InitDataFromOrvel(const GameDataContainer& gdc, int ti, int di, bool isFirstPlay) {
    // The table of first battles has the same columns, up to the 14th.
    namespace column = tables::Activity;
    const RowReader stage{gdc, ti, di};
    mIndex_ = di;
    mGameModeType_ = isFirstPlay ? GameModeType::eFirstPlayMode : GameModeType::eActivityMode;
    mStageType_ = StageType::eNormalWave;
    mStageRunningTemplatePath_.clear();
    mStageTemplatePath_.clear();
    mStageModelPath_.clear();
    mIsLocked_ = false;
    // This must follow the resets above, because it overwrites the stage type and the running
    // template path. A first battle skips it and keeps the reset values.
    if (!isFirstPlay) ReadActivityColumns(stage);

    mNameKey_ = stage[column::Name];
    mDescriptionKey_ = stage[column::Description];
    mNeedStamina_ = stage[column::Stamina];
    mWaveCount_ = stage[column::Waves];
    mBaseExp_ = stage[column::Exp];
    mWaveExp_ = stage[column::ExpPerWave];
    mShowSpritePath_ = stage[column::Picture];
    mBaseDropReate_ = stage[column::DropRate];
    mEquipmentDropMaxLimit_ = stage[column::MostEquipment];
    mItemDropMaxLimit_ = stage[column::MostItems];
    mStageBattleMusicPath_ = stage[column::Music];
    mStageBossMusicPath_ = stage[column::BossMusic];

    ReadActivityLinks(stage, isFirstPlay ? tables::FirstPlayWave::kNumber : tables::ActivityWave::kNumber);
    // The result is not needed: the check for an empty list covers both a cell that names no list
    // and a list without entries.
    ReadDrops(gdc, stage[column::Drops]);
    if (mDroppableDataList_.empty()) Log::Info("活动关卡无掉落列表");
    // The other table does not reach as far as these two columns, so the fields stay as they were
    // for a first battle.
    if (ti == column::kNumber) {
        mMaxBossItemDropCount_ = stage[column::MostBossItems];
        mSkillEnergyPer_ = stage[column::Energy];
    }
}

void StageData::ReadActivityColumns(const RowReader& stage) {
    namespace column = tables::Activity;
    mStageType_ = static_cast<StageType>(stage[column::Layout]);
    // A kind of -1 keeps the current value, which is eNormal in a fresh record.
    if (const int kind = stage[column::Kind]; kind != -1) mActivityType_ = static_cast<ActivityType>(kind);
    mEnemyGlobleAtkChangePercent_ = stage[column::EnemyAttack];
    mEnemyGlobleHpChangePercent_ = stage[column::EnemyHp];
    mDropGoldEachEnemy_ = stage[column::GoldPerEnemy];
    mDropGoldMinCount_ = stage[column::LeastCoins];
    mDropGoldMaxCount_ = stage[column::MostCoins];
    mRecommendAtk_ = stage[column::AdvisedAttack];
    mRecommendHp_ = stage[column::AdvisedHp];
    // A row number means something only within its own table, so a link that leads to another
    // table leaves mLinkedDataID_ alone, at -1 in a fresh record.
    if (const RowRef next = stage[column::ContinuesWith]; next.table == stage.table) mLinkedDataID_ = next.row;

    mStageRunningTemplatePath_ = stage[column::Scene];
    // A path such as "a|b|c" splits into three clips, so the count becomes 3 and play starts at
    // index 0. A single path leaves the three clip fields below untouched.
    mMulitClipTemplatePathArray_ = Split(mStageRunningTemplatePath_, '|');
    if (mMulitClipTemplatePathArray_.size() > 1) {
        mIsMulitClipStage_ = true;
        mMulitClipCount_ = std::ssize(mMulitClipTemplatePathArray_);
        mMulitClipIndex_ = 0;
    }
}

// Sorts the links by target table and ignores those to other tables. The meaning of a link's
// numbers depends on its target: for a wave they are the least and the most skill drops, for a
// skill the first is the weight.
void StageData::ReadActivityLinks(const RowReader& stage, int waveTable) {
    mBattleWaveDataList_.clear();
    mStageSkillDataTupleList_.clear();
    mRewardGoodsList_.clear();
    for (const auto& link : stage.Links()) {
        if (link.table == waveTable) {
            mBattleWaveDataList_.push_back(
                std::make_shared<BattleWaveData>(stage.set, waveTable, link.row, link.first, link.second));
        } else if (link.table == tables::StageSkill::kNumber) {
            mStageSkillDataTupleList_.push_back({link.table, link.row, link.first});
        } else if (link.table == tables::Item::kNumber) {
            AddReward(link);
        }
    }
}

// Reads far less than the other two: no row index, name, stamina or wave count. The wave list is
// emptied and not filled again here.
void StageData::InitDataFromHonorRoad(const GameDataContainer& gdc, int ti, int di) {
    namespace column = tables::HonorRoadStage;
    const RowReader stage{gdc, ti, di};
    mGameModeType_ = GameModeType::eHonorRoadMode;
    mBattleWaveDataList_.clear();
    mDroppableDataList_.clear();
    mRewardGoodsList_.clear();
    mHREventDataTupleList_.clear();
    mStageBattleMusicPath_ = stage[column::Music];
    mStageBossMusicPath_ = stage[column::BossMusic];
    for (const DataLink& link : stage.Links()) {
        const bool isExp = link.row == static_cast<int>(ItemType::eExp);
        if (isExp) mBaseExp_ = link.first;
        if (link.table == tables::Item::kNumber && !isExp) AddReward(link);
        if (link.table == tables::HonorRoadEvent::kNumber) {
            mHREventDataTupleList_.push_back({link.row, link.first, link.second});
        }
    }
    mHonorRoadLevelShowSpritePath_ = stage[column::Picture];
}

// The cell points to a row of another table, and the links of that row are the drops. The old
// drops are cleared before the check, so they do not survive a missing list. A list row without
// links still returns true.
bool StageData::ReadDrops(const GameDataContainer& gdc, RowRef list) {
    mDroppableDataList_.clear();
    if (list.table < 0 || list.row < 0) return false;
    for (const DataLink& link : RowReader{gdc, list.table, list.row}.Links()) mDroppableDataList_.emplace_back(link);
    return true;
}

void StageData::AddReward(const DataLink& link) {
    // The link's row is used as the item type, so ItemType must count in the order of the item
    // table. A null item is left out, which keeps null pointers out of the list.
    if (auto item = ItemData::Create(static_cast<ItemType>(link.row), link.first)) mRewardGoodsList_.push_back(item);
}

void StageData::SetBaseDropRate(int rate) {
    mBaseDropReate_ = rate;
    mIsSetNewValue_ = true;
}

std::string StageData::mName_() const {
    return Localizer::Get(mNameKey_);
}

std::string StageData::mDescription_() const {
    return Localizer::Get(mDescriptionKey_);
}

void StageData::LoadIconAsync() {
    // mIndex_ is taken as a row of the campaign's table. In an activity's record it counts the
    // rows of a different table, so the icon would belong to an unrelated stage.
    mSweepIconPath_ = Cell(tables::Stage::Icon, mIndex_);
    MarkAsyncDataReady();
}
