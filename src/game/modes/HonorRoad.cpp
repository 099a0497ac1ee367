/*
 * Keeps one number, the count of levels won, and moves it between the facet and its archive
 * section through a single layout. Choosing a level only prepares the next battle; a win raises
 * the count and saves directly.
 */
#include "game/modes/HonorRoad.h"

#include "game/flow/CurrentBattle.h"
#include "game/state/battle/StageCatalogue.h"
#include "save/PlayerArchive.h"
#include "save/files/SectionLayout.h"

namespace {

void SectionKeys(Section& keys) {
    keys.Key("HonorRoadCompleteLevelNum", Manager<HonorRoad>().mHonorRoadCompleteLevelNum_);
}

constexpr SectionLayout kSection{&ArchiveData::_mHonorRoadData, "LoadHonorRoadData Error", SectionKeys};

}  // namespace

void HonorRoad::SetCurrentHonorRoadModeIndex(int index) {
    mCurrentHonorRoadStageIndex_ = index;
    Running<StageCatalogue>().SetCurrentHonorRoadData(index);
    Manager<CurrentBattle>().mGameModeType_ = GameModeType::eHonorRoadMode;
}

// Adds one without looking at the chosen level: a count of 4 becomes 5, and
// GetHonorRoadCompleteLevelNum then answers 6.
void HonorRoad::UpdateHonorRoadCompleteLevelNum() {
    ++mHonorRoadCompleteLevelNum_;
    SaveHonorRoadData(CurrentArchive(), true);
}

void HonorRoad::SaveHonorRoadData(ArchiveData* data, bool isDirectSave) const {
    kSection.Save(data, isDirectSave);
}

void HonorRoad::LoadHonorRoadData(const ArchiveData* data) {
    kSection.Load(data);
}
