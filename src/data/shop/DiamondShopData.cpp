/*
 * Reads a shelf's numbers and its goods, one entry for each link, whose four values are the least
 * count, greatest count, price and opening level.
 */
#include "data/shop/DiamondShopData.h"

#include "data/Tables.h"
#include "tables/GemShelf.h"

void DiamondShopData::Init(int row) {
    mRateValue_ = Cell(tables::GD_ID_DailyShop_Discount_Int, row);
    mDoubleValue_ = Cell(tables::GD_ID_DailyShop_Multiple_Int, row);
    mQt_ = CellAs<QualityType>(tables::GD_ID_DailyShop_Quality_Data, row);
    for (const DataLinkList& link : Links(tables::GD_TYPE_DailyShop, row)) {
        mRewardDataList_.push_back(
            {{link.table, link.row}, link.Value(0), link.Value(1), link.Value(2), link.Value(3)});
    }
}
