#pragma once

#include <memory>
#include <vector>

#include "data/rules/QualityType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/widgets/items/ForgeEquipView.h"

class BaseEquipmentData;

/// A piece in the forge's or the recast's list: fusable, chosen or locked, as the forge keeps it on the record.
class RowCellForce final : public ForgeEquipView {
public:
    void SetData(const std::shared_ptr<BaseEquipmentData>& record);
    void Hide() { GetNode().SetActive(false); }
    int GetSameCount() const;

    // A time-limited offer's glow in its quality, its clock and its count-down, where the template has them.
    Handle<Node> PaymentGlowPurple;
    Handle<Node> PaymentGlowYellow;
    Handle<Node> PaymentClock;
    Handle<Node> PaymentCountdown;
    Handle<Text> TextCountdown;

private:
    friend Reflect<RowCellForce>;

    void OnStart() override;
    void Update() override;
    void OnClick();
    /// Shows the offer's glow and count-down while it lasts; one that has run out leaves the bag.
    void ShowOffer(bool shown);
    void ShowOfferParts(bool shown, QualityType quality);

    bool updateTag = false;
    /// Starts above the step, so that a new cell counts down in its first frame.
    float updateTimeInterval = 1.1f;
};

/// A piece to choose for the wishing bottle or a flash sale.
class RowCellSelect : public Component {
public:
    enum class ForgeItemState { eNormal = 0, eSelected = 1 };

    void SetData(const std::shared_ptr<BaseEquipmentData>& record);
    void Hide() { GetNode().SetActive(false); }
    ForgeItemState ForgeState() const { return mState; }
    void SetForgeState(ForgeItemState state);

    View<Image> mBackIcon{this, "BackIcon"};
    View<Image> mTypeIcon{this, "TypeIcon"};
    View<Node> mImgSelected{this, "Img_Selected"};

protected:
    friend Reflect<RowCellSelect>;

    void OnStart() override;
    virtual void Draw();
    virtual void OnClick();

    Handle<Image> mIcon;
    Handle<Image> mTypeBackIcon;
    std::shared_ptr<BaseEquipmentData> mData;
    ForgeItemState mState = ForgeItemState::eNormal;
};

/// The flash sale's choice of a piece, with its name.
class RowCellSelectFlashSale final : public RowCellSelect {
public:
    View<Text> mEquipName{this, "EquipName"};

private:
    void Draw() override;
    void OnClick() override;
};

/// Rows of pieces for the forge and the choosers; a row shows at most `numberOfCellsPerRow` of its places.
template <class Cell>
class EquipmentGridRow : public RecycleScrollerCell {
public:
    using Records = std::vector<std::shared_ptr<BaseEquipmentData>>;

    void SetData(const Records& list, int startingIndex, int numberOfCellsPerRow) {
        for (int i = 0; i < static_cast<int>(rowCells.size()); ++i) {
            if (!rowCells[i]) continue;
            const int index = startingIndex + i;
            if (index < static_cast<int>(list.size()) && i < numberOfCellsPerRow) {
                rowCells[i]->SetData(list[index]);
                AfterFill(*rowCells[i]);
            } else {
                rowCells[i]->Hide();
            }
        }
    }

    std::vector<Handle<Cell>> rowCells;

protected:
    virtual void AfterFill(Cell&) {}
};

class ItemRowForce final : public EquipmentGridRow<RowCellForce> {
private:
    /// The first three pieces drawn are where the fuse tutorial points.
    void AfterFill(RowCellForce& cell) override;
};
class ItemRowSelect final : public EquipmentGridRow<RowCellSelect> {};
class ItemRowSelectFlashSale final : public EquipmentGridRow<RowCellSelectFlashSale> {};
