#include "game/state/Roster.h"

#include "data/Tables.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/session/PlaneSelection.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"

void Roster::InitAllPlaneData() {
    mAllPlaneDataDic_.clear();
    for (const auto& plane : RecordsOf<PlayerPlaneData>(tables::Plane::kTable)) {
        plane->mGotTag_ = plane->mDataIndex_ == 0;
        mAllPlaneDataDic_[plane->mDataIndex_] = plane;
    }
    SetPlaneAbUpdateDirty();
}

void Roster::InitAllPilotData() {
    mAllPilotDataDic_.clear();
    for (const auto& pilot : RecordsOf<PilotData>(tables::Pilot::kTable)) {
        pilot->mGotTag_ = pilot->mDataIndex_ == 0;
        mAllPilotDataDic_[pilot->mType_] = pilot;
    }
}

const OrderedMap<PlaneExtraABType, int>& Roster::GetAllPlaneAttribute() {
    if (mPlaneAbChangeDirty_) UpdatePlaneAttribute();
    return mPlaneAttributeValueDic_;
}

void Roster::UpdatePlaneAttribute() {
    mPlaneAbChangeDirty_ = false;
    mPlaneAttributeValueDic_.clear();
    const int flown = Manager<PlaneSelection>().GetCurSelectedPlaneIndex();
    for (const auto& [row, plane] : mAllPlaneDataDic_) {
        if (!plane->mGotTag_) continue;
        for (const PlaneExtraAB& bonus : plane->mABList_) {
            const bool inForce = plane->mLv_ >= bonus.mActiveLv_ && (bonus.mEffectAllTag_ || row == flown);
            if (inForce) mPlaneAttributeValueDic_[bonus.mType_] += bonus.mABValue_;
        }
    }
}
