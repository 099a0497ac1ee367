/*
 * Turns a row of the table Pilot into a reward that points to the player's own pilot record. The
 * base Init runs first because it marks the data as not ready, which the last call reverses.
 */
#include "data/hangar/PilotItemData.h"

#include "data/RunningFacts.h"
#include "data/Tables.h"
#include "data/hangar/PilotData.h"
#include "framework/Prelude.h"
#include "tables/Pilot.h"

void PilotItemData::Init(int typeIndex, int row) {
    BaseItemData::Init(typeIndex, row);
    mBaseItemType_ = BaseItemType::ePilotItem;
    // The row doubles as the PilotType. When no record is found, the pointer keeps its former
    // value.
    if (auto pilot = Facts().Pilot(static_cast<PilotType>(row))) mPilotData_ = std::move(pilot);
    mIconSpritePath_ = Cell(tables::Pilot::Portrait, row);
    MarkAsyncDataReady();
}

std::string PilotItemData::mName_() const {
    return mPilotData_ ? mPilotData_->mName_() : "";
}
