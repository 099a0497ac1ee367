/*
 * Reads a chest's gold prices as a list and its diamond price as one number.
 */
#include "data/homeland/HomelandCannonBoxData.h"

#include "data/Tables.h"
#include "engine/core/base/Strings.h"
#include "tables/CannonChest.h"

void HomelandCannonBoxData::Init(int row) {
    mCostCoinList_.clear();
    for (const std::string& price : engine::Split(Cell(tables::CannonChest::GoldPrices, row), '/')) {
        // An unreadable price becomes 0 instead of being dropped, so later prices keep their
        // positions.
        mCostCoinList_.push_back(engine::TryParse<int32_t>(price).value_or(0));
    }
    mCostDiamondCount_ = Cell(tables::CannonChest::Diamonds, row);
}

// With "100/200", n = 1 gives 200 and n = 2 gives -1. A negative n makes at() throw.
int HomelandCannonBoxData::GetCostCoinByNumber(int n) const {
    return n < std::ssize(mCostCoinList_) ? mCostCoinList_.at(n) : -1;
}
