/*
 * Declares the event's pop-up and its rules window. Controls are bound to layout nodes by name,
 * and many are tested before use, so a layout may leave those out. Two of the cell views serve as
 * templates that are copied at run time, and the lists below keep the resulting cells.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/shop/EpicBoxCells.h"

class BaseEquipmentData;
class ShopEpicAwardData;

/// Announces the lucky epic box: the obsidian chests opened, the prizes they reach, the time left, and the way to the
/// shop's chests. It offers a prize's random piece; the shop's own row lets the player choose.
class UI_Tips_MainShop_EpicChest final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Tips_MainShop_EpicChest";

    void Init() override;
    void ShowEipcBoxAwards(int index);
    // With `init` true the prize cells are not redrawn.
    void RefreshEipcBox(bool init);
    /// Nothing is chosen here.
    void SelectEipcAwardEquip(int) {}

    View<Slider> Slider_OpenCount_EpicChest{this, "Slider_OpenCount_EpicChest"};
    View<Node> Bg_SelectEquip_EpicChest{this, "Bg_SelectEquip_EpicChest"};
    View<Button> Btn_SelectEquip_Claim{this, "Btn_SelectEquip_Claim"};
    View<Node> Btn_SelectEquip_Unfinished{this, "Btn_SelectEquip_Unfinished"};
    View<Node> Text_SelectEquip_Claimed{this, "Text_SelectEquip_Claimed"};

private:
    void Update() override;
    void OnDisposed() override;
    void CheckEvent();
    void CloseWindow();
    void FitToPrize();
    void Claim();

    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Go{this, "Btn_Go"};
    View<Button> Btn_Rule{this, "Btn_Rule"};
    View<Text> Text_OpenCountEpicChest_Total{this, "Text_OpenCountEpicChest_Total"};
    View<Icon_OpenCountChest_EpicChestTipsSAComponent> Icon_OpenCountChest_EpicChestTips{
        this, "Icon_OpenCountChest_EpicChestTips"};
    View<Text> Text_Chest_Activity{this, "Text_Chest_Activity"};
    View<Button> BtnCloseEpicSelectEquip{this, "BtnCloseEpicSelectEquip"};
    View<Node> Bg_SelectEquip_Selected{this, "Bg_SelectEquip_Selected"};
    View<ItemEpicEquip_EpicChestTipsSAComponent> ItemEpicEquip_EpicChestTips{this, "ItemEpicEquip_EpicChestTips"};

    std::vector<std::shared_ptr<ShopEpicAwardData>> mShopEpicAwardData;
    // One cell per prize, in the order of mShopEpicAwardData.
    std::vector<Handle<Icon_OpenCountChest_EpicChestTipsSAComponent>> mEpicAwardItemList;
    // Patterns read from the labels in Init, before their text is replaced.
    std::string EipcBoxOpenCountStr;
    std::string mEndsInStr;
    int mTimes_ = 0;
    // The prize last shown, which Claim passes on; 0 until one is tapped.
    int curEpicBoxIndex = 0;
    std::shared_ptr<BaseEquipmentData> curEpicEquipData;
    // A pool that only grows. Its first cell is the template itself, and cells a prize does not
    // need are hidden.
    std::vector<Handle<ItemEpicEquip_EpicChestTipsSAComponent>> mEpicEquipItemList;
    // In milliseconds; 0 means that no countdown is shown or that it has run out.
    uint64_t mLuckyEpicEndTime = 0;
};

/// How the lucky epic box works.
class UI_MainShop_Epicbox_Rule final : public UI_WindowBase {
public:
    void Init() override;

private:
    void OnDisposed() override;

    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
    View<Node> Redeem_ItemList{this, "Redeem_ItemList"};
};
