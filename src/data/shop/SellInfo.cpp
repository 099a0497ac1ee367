/*
 * Copies the row of a shop pack into its record and then starts loading the icon; a gold pack
 * reads a price, while a gem pack reads a pay id.
 */
#include "data/shop/SellInfo.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/GemPack.h"
#include "tables/GoldPack.h"

// Looked up at each call, as the record holds the key and not the text.
std::string SellInfo::mDescription() const {
    return Localizer::Get(mDescriptionKey_);
}

void GoldSellInfo::Init(int row) {
    namespace column = tables::GoldPack;
    mIndex = row;
    mDescriptionKey_ = Cell(column::Description, row);
    mCount = Cell(column::Gold, row);
    mCost = Cell(column::Price, row);
    LoadIconAsync(Cell(column::Icon, row));
}

void DiamondSellInfo::Init(int row) {
    namespace column = tables::GemPack;
    mIndex = row;
    mDescriptionKey_ = Cell(column::Description, row);
    mCount = Cell(column::Gems, row);
    mFeeIndex = Cell(column::PayId, row);
    LoadIconAsync(Cell(column::Icon, row));
}
