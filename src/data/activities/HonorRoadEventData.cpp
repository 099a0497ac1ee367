#include "data/activities/HonorRoadEventData.h"

#include "data/Tables.h"
#include "tables/HonorRoadEvent.h"

void HonorRoadEventData::Init(int row) {
    mEventType_ = static_cast<HonorRoadEventType>(row);
    mName_ = Cell(tables::GD_ID_HRSpecialEvent_Name_String, row);
    mDescribe_ = Cell(tables::GD_ID_HRSpecialEvent_Detail_String, row);
    mBuffValue_ = Cell(tables::GD_ID_HRSpecialEvent_Buff_Int, row);
    mDebuffValue_ = Cell(tables::GD_ID_HRSpecialEvent_DeBuff_Int, row);
}
