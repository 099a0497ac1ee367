/*
 * Fills a fund step from one row of either of two tables, replacing the whole record, so mGotTag_
 * falls back to false.
 */
#include "data/shop/LevelFund.h"

#include "data/Tables.h"
#include "tables/GrowthFund.h"
#include "tables/VeteranFund.h"

void LevelFund::Init(int row) {
    using namespace tables::GrowthFund;
    *this = {row, Cell(Rank, row), Cell(Gems, row), Cell(Fund, row)};
}

void LevelFund::InitNew(int row) {
    using namespace tables::VeteranFund;
    *this = {row, Cell(Rank, row), Cell(Gems, row), Cell(Fund, row)};
}
