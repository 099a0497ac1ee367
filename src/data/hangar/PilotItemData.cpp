#include "data/hangar/PilotItemData.h"

#include "data/Tables.h"
#include "data/hangar/PilotData.h"
#include "game/state/Roster.h"
#include "tables/Pilot.h"

void PilotItemData::Init(int typeIndex, int row) {
    BaseItemData::Init(typeIndex, row);
    mBaseItemType_ = BaseItemType::ePilotItem;
    if (const auto* pilot = Running<Roster>().mAllPilotDataDic_.TryGet(static_cast<PilotType>(row)))
        mPilotData_ = *pilot;
    mIconSpritePath_ = Cell(tables::Pilot::Portrait, row);
    MarkAsyncDataReady();
}

std::string PilotItemData::mName_() const {
    return mPilotData_ ? mPilotData_->mName_() : "";
}
