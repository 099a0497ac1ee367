/*
 * Turns a row of the table Plane into a reward that shares the player's own plane record, from
 * which it takes its name. The pictures come from the table instead, so they are set even without
 * that record.
 */
#include "data/hangar/PlaneItemData.h"

#include "data/RunningFacts.h"
#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "framework/Prelude.h"
#include "tables/Plane.h"

void PlaneItemData::Init(int typeIndex, int row) {
    BaseItemData::Init(typeIndex, row);
    mBaseItemType_ = BaseItemType::ePlaneItem;
    // Replaces the pointer only when a record is found.
    if (auto plane = Facts().Plane(row)) mPlaneData_ = std::move(plane);
    mIconSpritePath_ = Cell(tables::Plane::Icon, row);
    mPlaneShowSpritePath_ = Cell(tables::Plane::GiftPicture, row);
    MarkAsyncDataReady();
}

std::string PlaneItemData::mName_() const {
    return mPlaneData_ ? mPlaneData_->mName_() : "";
}
