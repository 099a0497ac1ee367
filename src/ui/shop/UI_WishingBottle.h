#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class BaseEquipmentData;
class EquipSelectEnhancedScrollConroller;
class ItemEquip;

/// Lets the player name one purple piece of the obsidian chest as a wish, which the server's chests favour. The first
/// time it closes, a bottle flies to the shop's wishing-bottle button.
class UI_WishingBottle final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_WishingBottle";
    /// How much likelier the wished piece and the three rows below it are, as the window words it.
    static constexpr std::string_view kRateText = "300%";

    void Init() override;
    /// Where the bottle flies to, in the world.
    void SetFlyPos(float x, float y, float z) { mFlyPos = Vec3(x, y, z); }
    /// Marks the fly as shown, when the shop shows the bottle by itself.
    void OverFly();
    /// A wish is a piece's table times 1000 plus its row.
    void SelectedItem(int wishIndex);
    void SelectedItem(const std::shared_ptr<BaseEquipmentData>& data);

    const std::vector<std::shared_ptr<BaseEquipmentData>>& PurpleList() const { return *purpleList; }
    int SelectedEquipId() const { return mCurSelectedEquipId; }

    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_View{this, "Btn_View"};
    /// Stands where the buttons come, until a piece is picked.
    View<Node> Text_PickHint{this, "Text_PickHint"};
    View<Node> Bg_Equip{this, "Bg_Equip"};
    View<RecycleScroller> Scroll_View{this, "Scroll_View"};

private:
    void OnDisposed() override;
    void BuildList();
    void ShowChoice(int wishIndex);
    void SetWish();
    void ShowDetails();
    void Leave();
    Routine Fly();
    void ToggleRule();
    void RegisterBackKey();

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Node> Popup{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> EquipPos{this, "EquipPos"};
    View<Text> Text_Desc_Rate{this, "Text_Desc_Rate"};
    View<Button> Btn_Rule{this, "Btn_Rule"};
    View<EquipSelectEnhancedScrollConroller> Bg_SelectItem{this, "Scroll_View"};
    View<UI_EventExtend> Panel_WishingBottle_Rule{this, "Panel_WishingBottle_Rule"};
    View<Node> PopupWishingBottleRule{this, "PopupWishingBottleRule"};
    View<Button> Btn_Close_WishingBottleRule{this, "Btn_Close_WishingBottleRule"};
    View<Node> FlyObj{this, "FlyObj"};
    View<Node> battleOn{this, "FlyObj/battleOn"};
    View<Node> battleOff{this, "FlyObj/battleOff"};

    Handle<ItemEquip> mEquipItem;
    Vec3 mFlyPos{0.f};
    int mLastIndex = 0;
    std::shared_ptr<std::vector<std::shared_ptr<BaseEquipmentData>>> purpleList =
        std::make_shared<std::vector<std::shared_ptr<BaseEquipmentData>>>();
    int mCurSelectedEquipId = 0;
    bool isActRule = false;
    bool mFlying_ = false;
};
