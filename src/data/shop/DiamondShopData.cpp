#include "data/shop/DiamondShopData.h"

#include "data/Tables.h"
#include "tables/GemShelf.h"

void DiamondShopData::Init(int row) {
    namespace column = tables::GemShelf;
    mRateValue_ = Cell(column::Weight, row);
    mDoubleValue_ = Cell(column::DoubleChance, row);
    mQt_ = CellAs<QualityType>(column::Quality, row);
    for (const DataLinkList& link : Links(column::kTable, row)) {
        mRewardDataList_.push_back(
            {{link.table, link.row}, link.Value(0), link.Value(1), link.Value(2), link.Value(3)});
    }
}
