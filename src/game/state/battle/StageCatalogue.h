#pragma once

#include <vector>

#include "game/Facets.h"

class BulletGroupList;
class GameDataContainer;
class StageData;
enum class PvpLevelDataType;

/// A facet of GameRunningData: the stages of every mode, and the one that is being played.
class StageCatalogue {
public:
    using Stage = std::shared_ptr<StageData>;
    using StageList = std::vector<Stage>;

    // One record for each row of a table. The container is the second data set.
    void InitStageData();
    void InitActivityModeGameData(const GameDataContainer& container);
    void InitFirstPlayStageData(const GameDataContainer& container);
    void InitHonorRoadStageData(const GameDataContainer& container);

    // An index outside its list gives null.
    Stage GetStageData(int index) const;
    Stage GetActivityStageData(int index) const;
    Stage GetFirstPlayModeStageData(int index) const;
    Stage GetTrialFieldStageData(int index) const;
    /// The honour road goes round and round its stages.
    Stage GetHonorRoadStageData(int index) const;

    /// An endless battle has a stage of its own.
    Stage GetCurrentStageData() const;
    /// The furthest campaign stage that the player has reached.
    Stage GetAchievedMaxStageData() const;

    const StageList& GetAllStageData() const { return mAllStageDataList_; }
    const StageList& GetShowStageData() const { return mShowStageDataList_; }
    int GetAllStagesCount() const { return static_cast<int>(mAllStageDataList_.size()); }
    int GetTrialFieldStageDataCount() const { return static_cast<int>(mTrialFieldDataList_.size()); }
    /// The waves of the campaign up to and including that stage, but 0 for stage 0.
    int GetStageWaveCountByIndex(int index) const;

    // Choosing the stage.
    void SetCurrentStageData(int index) { mCurrentStageData_ = GetStageData(index); }
    void SetCurrentActivityStageData(int index);
    void SetCurrentFirstPlayModeStageData(int index) { mCurrentStageData_ = GetFirstPlayModeStageData(index); }
    void SetCurrentTrialFieldStageData(int index) { mCurrentStageData_ = GetTrialFieldStageData(index); }
    void SetCurrentHonorRoadData(int index);
    void SetCurrentHomelandData();

    // These replace the waves of the current stage, if it is one of their mode.
    void SetCurrentPvpData(PvpLevelDataType kind);
    /// One of the event's waves, made as strong as the player.
    void SetExpeditionActivityExtraData(int replaceIndex, int difficulty);

    /// The campaign. A stage's index is its position here.
    StageList mAllStageDataList_;
    /// What the play page shows, which includes stages that are not out yet.
    StageList mShowStageDataList_;
    StageList mActivityModeDataList_;
    StageList mTrialFieldDataList_;
    StageList mFirstPlayModeDataList_;
    StageList mHonorRoadStageDataList_;

    Stage mCurrentStageData_;
    /// The paths of the emitters that a battle creates by index; null if that asset is missing.
    std::shared_ptr<BulletGroupList> mBulletGroupList_;
};
