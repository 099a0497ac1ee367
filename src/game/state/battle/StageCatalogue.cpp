#include "game/state/battle/StageCatalogue.h"

#include "game/state/PlayerProgress.h"

std::shared_ptr<StageData> StageCatalogue::GetAchievedMaxStageData() const {
    if (mAllStageDataList_.empty()) return nullptr;
    const int last = std::ssize(mAllStageDataList_) - 1;
    return mAllStageDataList_[std::clamp(Running<PlayerProgress>().mAchieveStage_, 0, last)];
}
