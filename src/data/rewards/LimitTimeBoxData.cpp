#include "data/rewards/LimitTimeBoxData.h"

#include "data/Tables.h"
#include "tables/TimedBox.h"

void LimitTimeBoxData::Init(int typeIndex, int row) {
    BaseItemData::Init(typeIndex, row);
    mCount_ = 1;
    mBaseItemType_ = BaseItemType::eTimeLimitBox;
    mIconSpritePath_ = Cell(tables::TimedBox::Icon, row);
    MarkAsyncDataReady();
}
