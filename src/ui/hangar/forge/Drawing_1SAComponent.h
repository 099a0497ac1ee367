#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "game/sync/catalogues/ForgingEnergy.h"

class BaseEquipmentData;

/// One target of a forging drawing: the piece's picture and, while it is chosen, a mark.
class Btn_DrawingSAComponent final : public Component {
public:
    void Init(const std::shared_ptr<BaseEquipmentData>& piece);
    void SetSelect(bool selected);

    View<Image> Icon_Drawing{this, "Icon_Drawing"};
    View<Node> Icon_Confirm{this, "Icon_Confirm"};
    View<Button> SrcType{this, "."};
};

/// One drawing of the forging event before a forging has started: the kind of equipment that it forges, a button for
/// each piece it may forge, and the button that buys it for gems, or the mark that it was bought. The event's window
/// calls Init again on every redraw.
class Drawing_1SAComponent final : public Component {
public:
    void Init(const ForgingEnergy::ForgingTypeData& choice, int index);
    void DoSelectTapLogic(int index);
    void Buy();

    int SelectedIndex() const { return mCurrentSelectIndex_; }
    const std::vector<Handle<Btn_DrawingSAComponent>>& Targets() const { return mItemShowList_; }

    View<Text> Text_Drawing_Weapon{this, "Text_Drawing_Weapon"};
    View<Text> Text_Drawing_Armor{this, "Text_Drawing_Armor"};
    View<Text> Text_Drawing_Chip{this, "Text_Drawing_Chip"};
    View<Text> Text_Drawing_Wingman{this, "Text_Drawing_Wingman"};
    View<Image> Icon_Weapon{this, "Icon_Weapon"};
    View<Image> Icon_Armor{this, "Icon_Armor"};
    View<Image> Icon_Chip{this, "Icon_Chip"};
    View<Image> Icon_Wingman{this, "Icon_Wingman"};
    View<Btn_DrawingSAComponent> Btn_Drawing{this, "Btn_Drawing"};
    View<Button> Btn_Buy_Drawing{this, "Btn_Buy_Drawing"};
    View<Node> Btn_Completed_Drawing{this, "Btn_Completed_Drawing"};

private:
    void OnBought(int group, int item, int progress, int gems);
    void ShowPrice();

    std::vector<Handle<Btn_DrawingSAComponent>> mItemShowList_;
    int mLastSelectIndex_ = -1;
    int mCurrentSelectIndex_ = -1;
    ForgingEnergy::ForgingTypeData mForgingTypeData_;
    int mDataIndex = 0;
    /// The drawing's gems.
    int64_t mPrice = 0;
    bool mInitted_ = false;
    bool mBought = false;
};
