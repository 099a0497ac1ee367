#pragma once

#include <memory>
#include <vector>

#include "framework/Prelude.h"
#include "ui/widgets/cells/CrystalCell.h"
#include "ui/widgets/cells/EquipPaymentCell.h"
#include "ui/widgets/cells/EvolutionCell.h"
#include "ui/widgets/cells/ExchangeCell.h"
#include "ui/widgets/cells/ForgeAllItemCell.h"
#include "ui/widgets/cells/RowCell.h"
#include "ui/widgets/cells/RowCellForce.h"
#include "ui/widgets/lists/GridScrollController.h"
#include "ui/widgets/lists/ListScrollController.h"

class BaseItemData;
class BaseEquipmentData;
class CrystalData;
struct EvolutionData;
class VantorExchange;

/// The equipment page's bag.
class EnhancedScrollController final : public GridScrollController<BaseItemData, ItemRow> {
public:
    EnhancedScrollController() : GridScrollController(5, 130.f) {}

private:
    void Fill(ItemRow& row, int start) override { row.SetData(*_data, start); }
};

/// Rows of equipment whose row types show at most `numberOfCellsPerRow` of their places.
template <class Row>
class EquipmentRowsController : public GridScrollController<BaseEquipmentData, Row> {
protected:
    EquipmentRowsController(int perRow, float rowSize)
        : GridScrollController<BaseEquipmentData, Row>(perRow, rowSize) {}
    void Fill(Row& row, int start) override { row.SetData(*this->_data, start, this->numberOfCellsPerRow); }
};

/// The forge's and the recast's lists of pieces.
class EnhancedScrollConrollerNew final : public EquipmentRowsController<ItemRowForce> {
public:
    EnhancedScrollConrollerNew() : EquipmentRowsController(5, 130.f) {}
};

/// The wishing bottle's choice of a piece.
class EquipSelectEnhancedScrollConroller final : public EquipmentRowsController<ItemRowSelect> {
public:
    EquipSelectEnhancedScrollConroller() : EquipmentRowsController(4, 130.f) {}
};

/// The flash sale's choice of a piece.
class FlashSaleEqSelectEnhancedScrollConroller final : public EquipmentRowsController<ItemRowSelectFlashSale> {
public:
    FlashSaleEqSelectEnhancedScrollConroller() : EquipmentRowsController(4, 150.f) {}
};

/// The crystal cores that the player holds.
class EnhancedScrollController_Crystal final : public GridScrollController<CrystalData, CrystalRow> {
public:
    EnhancedScrollController_Crystal() : GridScrollController(5, 130.f, "Crystal ") {}

private:
    void Fill(CrystalRow& row, int start) override { row.SetData(*_data, start); }
};

/// The crystal cores that can go into the fuse.
class EnhancedScrollController_CrystalForge final : public GridScrollController<CrystalData, CrystalForgeRow> {
public:
    EnhancedScrollController_CrystalForge() : GridScrollController(5, 130.f, "Forge ") {}

private:
    void Fill(CrystalForgeRow& row, int start) override { row.SetData(*_data, start); }
};

/// The shop mall: pieces to buy for gems, which fly to `mFlyPos`, the shopping cart.
class EquipPaymentScrollController final : public GridScrollController<BaseEquipmentData, EquipPaymentRow> {
public:
    EquipPaymentScrollController() : GridScrollController(4, 210.f) {}

    void SetData(std::shared_ptr<Records> list, Handle<Node> flyPos) {
        mFlyPos = flyPos;
        GridScrollController::SetData(std::move(list));
    }

    Handle<Node> mFlyPos;

private:
    void Fill(EquipPaymentRow& row, int start) override { row.SetData(*_data, start, mFlyPos); }
};

/// The forge's evolution recipes, one to a row.
class EvolutionScrollController final : public ListScrollController<EvolutionData, EvolutionCell> {
private:
    float CellSize() override { return 218.f; }
};

/// The forge-all window: each row three pieces and what they fuse into. `SetData` takes one goal for each triple.
class ForgeAllScrollController final : public ListScrollController<ForgeAllItemCell::Triple, ForgeAllItemCell> {
public:
    using Goals = std::vector<std::shared_ptr<BaseEquipmentData>>;

    void SetData(std::shared_ptr<Records> triples, std::shared_ptr<Goals> goals) {
        _goal = std::move(goals);
        ListScrollController::SetData(std::move(triples));
    }

private:
    float CellSize() override { return 112.f; }
    void Fill(ForgeAllItemCell& cell, int dataIndex) override {
        const std::shared_ptr<BaseEquipmentData> goal =
            _goal && dataIndex < static_cast<int>(_goal->size()) ? (*_goal)[dataIndex] : nullptr;
        cell.SetData((*_data)[dataIndex], goal, dataIndex);
    }

    std::shared_ptr<Goals> _goal;
};

/// The crystal cores' fuse-all: each row a crystal and what three of it become. `SetData` takes one goal for each.
class CrystalForgeAllScrollController final : public ListScrollController<CrystalData, CrystalForgeAllCell> {
public:
    void SetData(std::shared_ptr<Records> data, std::shared_ptr<Records> goal) {
        _goal = std::move(goal);
        ListScrollController::SetData(std::move(data));
    }

private:
    float CellSize() override { return 112.f; }
    void Fill(CrystalForgeAllCell& cell, int dataIndex) override {
        const auto goal = _goal && dataIndex < static_cast<int>(_goal->size()) ? (*_goal)[dataIndex] : nullptr;
        cell.SetData((*_data)[dataIndex], goal, dataIndex);
    }

    std::shared_ptr<Records> _goal;
};

/// The token exchange store's entries.
class VantorExchangeScrollController final : public ListScrollController<VantorExchange, ExchangeCell> {
private:
    float CellSize() override { return 250.f; }
    void Fill(ExchangeCell& cell, int dataIndex) override { cell.SetData((*_data)[dataIndex], dataIndex); }
};
