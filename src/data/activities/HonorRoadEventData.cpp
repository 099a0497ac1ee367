/*
 * Loads a twist's text keys and both of its percents from one row, and words the percent that
 * applies. That hangs on mBuffType_, which Init leaves alone, so one record can be turned either
 * way without loading again.
 */
#include "data/activities/HonorRoadEventData.h"

#include "data/Tables.h"
#include "engine/core/base/Format.h"
#include "framework/localization/Localizer.h"
#include "tables/HonorRoadEvent.h"

void HonorRoadEventData::Init(int row) {
    mEventType_ = static_cast<HonorRoadEventType>(row);
    mName_ = Cell(tables::GD_ID_HRSpecialEvent_Name_String, row);
    mDescribe_ = Cell(tables::GD_ID_HRSpecialEvent_Detail_String, row);
    mBuffValue_ = Cell(tables::GD_ID_HRSpecialEvent_Buff_Int, row);
    mDebuffValue_ = Cell(tables::GD_ID_HRSpecialEvent_DeBuff_Int, row);
}

int HonorRoadEventData::SignedPercent() const {
    // The debuff cell is negated here, so a cell of 20 reads as -20.
    return mBuffType_ == BuffType::eBuff ? mBuffValue_ : -mDebuffValue_;
}

std::string HonorRoadEventData::Description() const {
    return engine::Format(Localizer::Get(mDescribe_), Localizer::GetPercent(SignedPercent(), true));
}
