/*
 * Fills a stage award from its table row, following its links to the stage and to the rewards.
 */
#include "data/stages/StageAward.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/Stage.h"
#include "tables/StageAward.h"

void StageAward::Init(int index) {
    namespace column = tables::StageAward;
    mIndex_ = index;
    // The table knows nothing of claims, so each Init starts the award as not yet claimed.
    mGotTag_ = false;
    mNameKey_ = Cell(column::Name, index);
    mStage_ = Cell(tables::Stage::SortId, Cell(column::Stage, index).row);
    mWave_ = Cell(column::Wave, index);
    mAwardList_ = Reward::LinkedFrom(column::kTable, index);
    mMainTag_ = Cell(column::Main, index);
    mDifficulty_ = CellAs<StageDifficulty>(column::Difficulty, index);
    mIsValid_ = Cell(column::Valid, index) == 1;
    mRewardIndex_ = Cell(column::Bit, index);
}

std::string StageAward::mName_() const {
    return Localizer::Get(mNameKey_);
}
