#include "game/state/battle/StageCatalogue.h"

#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "game/state/PlayerProgress.h"
#include "tables/Activity.h"
#include "tables/FirstPlayStage.h"
#include "tables/Stage.h"

namespace {

StageCatalogue::StageList SecondSetStages(TableId table, bool isFirstPlay) {
    StageCatalogue::StageList stages;
    for (int row = 0; row < RowCount(table); ++row) {
        stages.push_back(std::make_shared<StageData>());
        stages.back()->InitDataFromOrvel(Tables().Set(table.set), table.number, row, isFirstPlay);
    }
    return stages;
}

}  // namespace

void StageCatalogue::InitStageData() {
    mAllStageDataList_.clear();
    mShowStageDataList_.clear();
    for (int row = 0; row < RowCount(tables::Stage::kTable); ++row) {
        const auto stage = std::make_shared<StageData>();
        stage->Init(Tables().Set(DataSet::eMain), tables::Stage::kNumber, row);
        mShowStageDataList_.push_back(stage);
        if (stage->mSortId_ >= 0) mAllStageDataList_.push_back(stage);
    }
}

void StageCatalogue::InitActivityModeGameData() {
    mActivityModeDataList_ = SecondSetStages(tables::Activity::kTable, false);
    mTrialFieldDataList_.clear();
    for (const std::shared_ptr<StageData>& stage : mActivityModeDataList_) {
        if (stage->mActivityType_ == ActivityType::eTrialField) mTrialFieldDataList_.push_back(stage);
    }
    mActivityModeDataList_.at(tables::Activity::row::Chase)->mIsChaseStage_ = true;
    // The zones are a chain.
    for (int row = tables::Activity::row::Zone1; row >= 0; row = Cell(tables::Activity::NextLevel, row).row) {
        if (std::exchange(mActivityModeDataList_.at(row)->mIsIllegalZoneStage_, true)) break;
    }
}

void StageCatalogue::InitFirstPlayStageData() {
    mFirstPlayModeDataList_ = SecondSetStages(tables::FirstPlayStage::kTable, true);
}

void StageCatalogue::SetCurrentActivityStageData(int index) {
    mCurrentStageData_ = mActivityModeDataList_.at(index);
    StageData& stage = *mCurrentStageData_;
    if (index != tables::Activity::row::Chase || stage.mIsSetNewValue_) return;
    const int reached = Running<PlayerProgress>().mAchieveStage_;
    stage.SetBaseDropRate(reached * stage.mBaseDropReate_);
    stage.SetItemDropMaxLimit(reached * stage.mItemDropMaxLimit_);
}

std::shared_ptr<StageData> StageCatalogue::GetAchievedMaxStageData() const {
    if (mAllStageDataList_.empty()) return nullptr;
    const int last = std::ssize(mAllStageDataList_) - 1;
    return mAllStageDataList_[std::clamp(Running<PlayerProgress>().mAchieveStage_, 0, last)];
}
