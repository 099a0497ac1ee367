/*
 * Reads an event's menu entry from its row. The icon starts to load in Init, while the name stays
 * a key that is looked up anew at each call.
 */
#include "data/activities/TLActivityData.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/TimedActivity.h"

void TLActivityData::Init(int row) {
    mIndex_ = row;
    mNameKey_ = Cell(tables::TimedActivity::Name, row);
    LoadIconAsync(Cell(tables::TimedActivity::Icon, row));
}

std::string TLActivityData::mName_() const {
    return Localizer::Get(mNameKey_);
}
