#pragma once

#include "data/loading/RecordAssets.h"
#include "data/stages/BattleWaveData.h"
#include "data/stages/StageTypes.h"
#include "data/table/DataType.h"

class BaseEquipmentData;
class ItemData;

/// Something that can drop in a stage.
struct StageDropData {
    StageDropData(const DataLink& link)
        : mDataTypeIndex_(link.table), mDataIndex_(link.row), mDropRarity_(link.first), mDropMaxCount_(link.second) {}

    int mDataTypeIndex_;
    int mDataIndex_;
    /// Its weight in the draw.
    int mDropRarity_;
    int mDropMaxCount_;
};

/// One playable stage of any mode. The records are shared, and the battle changes a few of their fields.
class StageData : public RecordAssets {
public:
    struct SkillPickup {
        int table, row, weight;
    };
    struct HonorRoadEvent {
        int row, first, second;
    };

    /// A campaign stage.
    void Init(const GameDataContainer& gdc, int ti, int di);
    /// An activity's stage, or a new player's first battle.
    void InitDataFromOrvel(const GameDataContainer& gdc, int ti, int di, bool isFirstPlay);
    void InitDataFromHonorRoad(const GameDataContainer& gdc, int ti, int di);

    void SetBaseDropRate(int rate);
    void SetItemDropMaxLimit(int count) { mItemDropMaxLimit_ = count; }
    void SetStageWaveCount(int count) { mWaveCount_ = count; }

    std::string mName_() const;
    std::string mDescription_() const;
    /// Only campaign stages have one.
    void GetIcon(SpriteCallback callback) const { LoadSprite(mSweepIconPath_, std::move(callback)); }
    void LoadIconAsync();

    GameModeType mGameModeType_{};
    ActivityType mActivityType_ = ActivityType::eNormal;
    StageDifficulty mStageDf_{};
    StageType mStageType_{};
    /// Its row.
    int mIndex_ = 0;
    /// Its place in the campaign; negative outside it.
    int mSortId_ = -1;
    std::string mNameKey_;
    std::string mDescriptionKey_;
    bool mIsIllegalZoneStage_ = false;
    bool mIsChaseStage_ = false;
    bool mIsLocked_ = false;
    int mNeedStamina_ = 0;
    int mRecommendAtk_ = 0;
    int mRecommendHp_ = 0;

    // The fight.
    int mWaveCount_ = 0;
    WaveDataList mBattleWaveDataList_;
    int mEnemyGlobleHpChangePercent_ = 100;
    int mEnemyGlobleAtkChangePercent_ = 100;
    float mSkillEnergyPer_ = 0;
    std::vector<SkillPickup> mStageSkillDataTupleList_;
    std::vector<HonorRoadEvent> mHREventDataTupleList_;
    /// The row of the stage that follows on, or -1.
    int mLinkedDataID_ = -1;

    // Drops.
    /// Per mille, for each kill.
    int mBaseDropReate_ = 0;
    /// SetBaseDropRate has replaced the table's rate.
    bool mIsSetNewValue_ = false;
    int mEquipmentDropMaxLimit_ = 0;
    int mItemDropMaxLimit_ = 0;
    int mMaxBossItemDropCount_ = 0;
    std::vector<StageDropData> mDroppableDataList_;
    /// -1 leaves these to the general rule.
    int mDropGoldEachEnemy_ = -1;
    int mDropGoldMinCount_ = -1;
    int mDropGoldMaxCount_ = -1;

    // Rewards.
    int mBaseExp_ = 0;
    int mWaveExp_ = 0;
    std::vector<std::shared_ptr<ItemData>> mRewardGoodsList_;
    std::shared_ptr<BaseEquipmentData> mUnlockWeapon;
    /// Gold for each experience gem that is left at the end.
    int mExpGemExchangeGoldRatio = 0;
    /// Idle gold a minute, for each wave that has been cleared.
    float mGoldRiseVal_ = 0;
    int mGoldCountPerHour_ = 0;
    int mSweepGoldCount_ = 0;
    int mSweepEquipCount_ = 0;
    int mSweepItemCount_ = 0;
    int mSweepExp_ = 0;

    // Assets.
    std::string mStageTemplatePath_ = "StageShowTemplates/Stage1";
    std::string mStageModelPath_;
    std::string mStageBattleMusicPath_;
    std::string mStageBossMusicPath_;
    std::string mHonorRoadLevelShowSpritePath_;
    std::string mShowSpritePath_;
    std::string mSweepIconPath_;
    /// The scene that is flown through, or its clips joined by "|".
    std::string mStageRunningTemplatePath_;
    std::vector<std::string> mMulitClipTemplatePathArray_;
    bool mIsMulitClipStage_ = false;
    int mMulitClipCount_ = 0;
    /// The clip that is being played.
    int mMulitClipIndex_ = 0;

private:
    void ReadCampaignRewards(const RowReader& stage);
    void ReadActivityColumns(const RowReader& stage);
    void ReadActivityLinks(const RowReader& stage, int waveTable);
    /// False when the cell names no list.
    bool ReadDrops(const GameDataContainer& gdc, RowRef list);
    void AddReward(const DataLink& link);
};
