#pragma once

#include "framework/Prelude.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/lists/GridScrollController.h"

/// A grid of the home base's layout in a recycling list: each list cell is a row that holds a fixed number of item
/// cells, every row 130 tall.
template <class Record, class Row, int kPerRow>
class HomelandGridSource : public GridScrollController<Record, Row> {
public:
    HomelandGridSource() : GridScrollController<Record, Row>(kPerRow, 130.f) {}

protected:
    void Fill(Row& row, int start) override { row.SetData(*this->_data, start); }
};

class EnhancedScrollController_HomePlatform final
    : public HomelandGridSource<HL_PlatformData, ItemRow_HomePlatform, 2> {};
class EnhancedScrollController_HomeCannon final : public HomelandGridSource<HL_CannonData, ItemRow_HomeCannon, 5> {};
class EnhancedScrollController_HomeBoss final : public HomelandGridSource<HL_BossData, ItemRow_HomeBoss, 4> {};
