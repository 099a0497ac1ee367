#include "data/hangar/PlaneItemData.h"

#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/state/Roster.h"
#include "tables/Plane.h"

void PlaneItemData::Init(int typeIndex, int row) {
    BaseItemData::Init(typeIndex, row);
    mBaseItemType_ = BaseItemType::ePlaneItem;
    if (const auto* plane = Running<Roster>().mAllPlaneDataDic_.TryGet(row)) mPlaneData_ = *plane;
    mIconSpritePath_ = Cell(tables::Plane::Icon, row);
    mPlaneShowSpritePath_ = Cell(tables::Plane::GiftPicture, row);
    MarkAsyncDataReady();
}

std::string PlaneItemData::mName_() const {
    return mPlaneData_ ? mPlaneData_->mName_() : "";
}
