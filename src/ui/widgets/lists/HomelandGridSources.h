#pragma once

#include "framework/Prelude.h"
#include "ui/widgets/cells/HomelandForgeCells.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/lists/GridScrollController.h"

/// A grid of the home base's layout in a recycling list: each list cell is a row that holds a fixed number of item
/// cells, every row as tall as its row template.
template <class Record, class Row, int kPerRow, int kRowHeight = 130>
class HomelandGridSource : public GridScrollController<Record, Row> {
public:
    HomelandGridSource() : GridScrollController<Record, Row>(kPerRow, static_cast<float>(kRowHeight)) {}

protected:
    void Fill(Row& row, int start) override { row.SetData(*this->_data, start); }
};

class EnhancedScrollController_HomePlatform final
    : public HomelandGridSource<HL_PlatformData, ItemRow_HomePlatform, 2> {};
class EnhancedScrollController_HomeCannon final : public HomelandGridSource<HL_CannonData, ItemRow_HomeCannon, 5> {};
class EnhancedScrollController_HomeBoss final : public HomelandGridSource<HL_BossData, ItemRow_HomeBoss, 4> {};
/// Larger cells than the defence window's, so that the rows of a full hangar fill the forge's page.
class EnhancedScrollController_HomeForge final : public HomelandGridSource<HL_CannonData, ItemRow_HomeForge, 4, 166> {};

/// A platform's booster bag, four to a row; its boosters are offered for that platform.
class EnhancedScrollController_HomeBooster final : public GridScrollController<ItemData, ItemRow_HomeBooster> {
public:
    // A row is as tall as the booster cell with its two lines of name and its time.
    EnhancedScrollController_HomeBooster() : GridScrollController(4, 216.f) {}

    void SetData(std::shared_ptr<Records> list, int platIndex) {
        mPlatIndex = platIndex;
        GridScrollController::SetData(std::move(list));
    }

    int mPlatIndex = 0;

private:
    void Fill(ItemRow_HomeBooster& row, int start) override { row.SetData(*_data, start, mPlatIndex); }
};
