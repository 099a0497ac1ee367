#include "data/activities/HonorRoadEventData.h"

#include "data/Tables.h"
#include "tables/HonorRoadEvent.h"

void HonorRoadEventData::Init(int row) {
    namespace column = tables::HonorRoadEvent;
    mEventType_ = static_cast<HonorRoadEventType>(row);
    mName_ = Cell(column::Name, row);
    mDescribe_ = Cell(column::Description, row);
    mBuffValue_ = Cell(column::Buff, row);
    mDebuffValue_ = Cell(column::Debuff, row);
}
