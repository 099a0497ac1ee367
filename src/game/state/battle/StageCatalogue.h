#pragma once

#include <vector>

#include "game/Facets.h"

class BulletGroupList;
class StageData;

/// A facet of GameRunningData: the stages of every mode, and the one that is being played.
class StageCatalogue {
public:
    using StageList = std::vector<std::shared_ptr<StageData>>;

    // One record for each row of a table.
    void InitStageData();
    void InitActivityModeGameData();
    void InitFirstPlayStageData();

    int GetAllStagesCount() const { return static_cast<int>(mAllStageDataList_.size()); }
    // An index outside its list throws.
    void SetCurrentStageData(int index) { mCurrentStageData_ = mAllStageDataList_.at(index); }
    void SetCurrentActivityStageData(int index);
    void SetCurrentFirstPlayModeStageData(int index) { mCurrentStageData_ = mFirstPlayModeDataList_.at(index); }

    std::shared_ptr<StageData> GetCurrentStageData() const { return mCurrentStageData_; }
    /// The furthest campaign stage that the player has reached.
    std::shared_ptr<StageData> GetAchievedMaxStageData() const;

    /// The campaign. A stage's index is its position here.
    StageList mAllStageDataList_;
    /// What the play page shows, which includes stages that are not out yet.
    StageList mShowStageDataList_;
    StageList mActivityModeDataList_;
    StageList mTrialFieldDataList_;
    StageList mFirstPlayModeDataList_;
    StageList mHonorRoadStageDataList_;

    std::shared_ptr<StageData> mCurrentStageData_;
    /// The paths of the emitters that a battle creates by index; null if that asset is missing.
    std::shared_ptr<BulletGroupList> mBulletGroupList_;
};
