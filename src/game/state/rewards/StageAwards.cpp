#include "game/state/rewards/StageAwards.h"

#include "data/Tables.h"
#include "data/stages/StageAward.h"
#include "tables/StageAward.h"

void StageAwards::InitStageAwardData() {
    mStageAwardList_ = RecordsOf<StageAward>(tables::StageAward::kTable);
    std::erase_if(mStageAwardList_, [](const auto& award) { return !award->mIsValid_; });
}

int StageAwards::StageAwardDataCount() {
    return RowCount(tables::StageAward::kTable);
}
