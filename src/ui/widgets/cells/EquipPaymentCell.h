#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseEquipmentData;

/// One entry of the shop mall: the piece named over its tile; the player picks how many of it to buy for gems, and
/// each unit picked flies to the cart. The counts are kept in ListSelections, since the cells are recycled.
class EquipPaymentCell final : public Component {
public:
    /// At most this many of one entry.
    static constexpr int kMaxPicked = 99;

    void SetData(const std::shared_ptr<BaseEquipmentData>& record, Handle<Node> flyPos, int index);
    void Hide();
    void InitUI();
    void RefreshCountAndPrice();
    void FlyToCart();

    View<Text> TextName{this, "TextName"};
    View<Image> EquipIcon{this, "EquipIcon"};
    View<Image> EquipTypeIcon{this, "EquipTypeIcon"};
    View<Text> TextGemNum{this, "TextGemNum"};
    View<Text> TextCount{this, "TextCount"};
    View<Button> BtnMinus{this, "BtnMinus"};
    View<Button> BtnPlus{this, "BtnPlus"};
    View<Button> BtnEquip{this, "BtnEquip"};
    View<Node> HideObj1{this, "HideObj1"};
    View<Node> HideObj2{this, "HideObj2"};

private:
    void OnStart() override;
    /// The picked count of this entry, or null outside the list.
    int* Picked() const;
    void ChangePicked(int change);

    std::shared_ptr<BaseEquipmentData> mData;
    int mIndex = 0;
    Handle<Node> mFlyPos;
    bool isStart = false;
};

/// A row of the shop mall: its places show consecutive entries, and those past the end are hidden.
class EquipPaymentRow final : public RecycleScrollerCell {
public:
    using Records = std::vector<std::shared_ptr<BaseEquipmentData>>;

    void SetData(const Records& list, int startingIndex, const Handle<Node>& flyPos);

    std::vector<Handle<EquipPaymentCell>> rowCells;
};
