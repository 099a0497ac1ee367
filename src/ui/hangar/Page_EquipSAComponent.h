#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "engine/animation/tween/Tween.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/ui/input/UI_EventDrugExtend.h"
#include "ui/widgets/cells/RowCell.h"
#include "ui/widgets/lists/EquipmentListSources.h"

class BaseItemData;
class ItemEquip;

/// The choice of which of a pair of slots a piece goes to, when both are taken.
class ExcahngePanelSAComponent final : public Component {
public:
    View<Button> SelectArrow1{this, "SelectArrow1"};
    View<Button> SelectArrow2{this, "SelectArrow2"};
    View<Node> ExchangeItems{this, "ExchangeItems"};
    View<Node> TempEquipPos{this, "TempEquipPos"};
    View<Button> Btn_Dismiss{this, "Btn_Dismiss"};
};

/// The hangar's equipment page: the plane with its eight slots, its attack, hit points and power, the pilot and the
/// crystal cores, and the bag of what is not worn, with tabs by kind. Pieces are worn and raised in their own window,
/// which a slot or a place of the bag opens; the page redraws on what that window tells.
class Page_EquipSAComponent final : public Component {
public:
    static constexpr int kSlots = 8;
    static constexpr int kTabs = 6;

    /// Back to the tab that shows everything.
    void ResetToggle();
    void AheadUnlockPlaneUpgrade();
    void CheckEquipOpen();
    /// Whether the page is still locked: its mask then covers everything on it.
    bool IsLocked() const;
    void HideExchangePanel();

    void RefreshEquipedInfo();
    void RefreshEquipList();
    void CheckAtkAndHp();
    void CheckForgeTips();
    void CheckSkillEquipOpen();
    void CheckCrystal();
    void RefreshPlaneInfo();
    void RefreshPilotInfo();
    void ShowLoadEquipmentAct();
    void ExchangeEquipment();
    /// Puts the waiting piece into the first or the second slot of its pair.
    void ChooseExchangeSlot(int which);
    /// Flies the waiting piece from the panel into the slot it was given.
    void ShowExchangeAct();
    void ShowSelectPlane();
    /// The plane-upgrade button's padlock while upgrades are locked, and its look while the plane is at its cap.
    void ShowUpgradeLook();
    void DoEquipTutorStep2();

    // The turning model of the plane flown, with its wingmen and the suit's effect (Page_EquipModelDisplay.cpp).

    Routine RefreshPlaneModelInPageEquip();
    Routine RefreshWingmanModel();
    Routine RefreshSuitModel();
    void RemoveSuitEffect();
    const Handle<Node>& PlaneModel() const { return mPlaneModel_; }
    const Handle<Node>& WingmanModel(bool left) const { return left ? mWingmanLModel_ : mWingmanRModel_; }
    const Handle<Node>& SuitModel(int place) const {
        return place == 0 ? mSuitModel_ : place == 1 ? mSuitModelWingmanL_ : mSuitModelWingmanR_;
    }

    int ShowTag() const { return mShowTag; }
    bool IsForgeHintShown() const { return Mark_Hint && Mark_Hint->IsActive(); }
    const std::vector<std::shared_ptr<BaseItemData>>& BagList() const { return *mBagList_; }
    Handle<ItemEquip> SlotCell(EquipGoodPos slot) const;

    std::array<View<Node>, kSlots> mEquipedTransList{
        View<Node>{this, "WeaponPos"},         View<Node>{this, "ArmorPos"},
        View<Node>{this, "LeftChipPos"},       View<Node>{this, "RightChipPos"},
        View<Node>{this, "LeftWingmanPos"},    View<Node>{this, "RightWingmanPos"},
        View<Node>{this, "LeftSkillEquipPos"}, View<Node>{this, "RightSkillEquipPos"}};
    std::array<View<Toggle>, kTabs> mShowTypeToggleList{View<Toggle>{this, "Toggle_0"}, View<Toggle>{this, "Toggle_1"},
                                                        View<Toggle>{this, "Toggle_2"}, View<Toggle>{this, "Toggle_3"},
                                                        View<Toggle>{this, "Toggle_4"}, View<Toggle>{this, "Toggle_5"}};
    std::array<View<Node>, kTabs> mShowTypeOnImgList{View<Node>{this, "Toggle_0/On"}, View<Node>{this, "Toggle_1/On"},
                                                     View<Node>{this, "Toggle_2/On"}, View<Node>{this, "Toggle_3/On"},
                                                     View<Node>{this, "Toggle_4/On"}, View<Node>{this, "Toggle_5/On"}};

    View<Node> Bg_Locked_Mask{this, "Bg_Locked_Mask"};
    View<Text> Text_Locked_Tips{this, "Bg_Locked_Mask/Text_Locked_Tips"};
    View<Node> LeftSkillEquip_Locked{this, "LeftSkillEquip_Locked"};
    View<Text> Text_LeftSkill_Locked{this, "LeftSkillEquip_Locked/Text_Locked"};
    View<Node> RightSkillEquip_Locked{this, "RightSkillEquip_Locked"};
    View<Text> Text_RightSkill_Locked{this, "RightSkillEquip_Locked/Text_Locked"};
    View<Node> LeftSkillEquip_Icon{this, "LeftSkillEquipPos/Icon"};
    View<Node> RightSkillEquip_Icon{this, "RightSkillEquipPos/Icon"};
    View<Button> MyEquip_Core{this, "MyEquip_Core"};
    View<Node> Core_Locked{this, "MyEquip_Core/Core_Locked"};
    View<Text> Text_Core_Locked{this, "MyEquip_Core/Core_Locked/Text_Core_Locked"};
    View<Node> Mark_Hint_CoretUpgrade{this, "MyEquip_Core/Mark_Hint_CoretUpgrade"};
    View<Button> MyEquip_Pilot{this, "MyEquip_Pilot"};
    View<Image> Pilot{this, "MyEquip_Pilot/Pilot"};
    View<Node> Pilot_Mask{this, "MyEquip_Pilot/Pilot_Mask"};
    View<Text> Text_Pilot_Locked{this, "MyEquip_Pilot/Pilot_Mask/Text_Pilot_Locked"};
    View<Node> Mark_Hint_PilotUpgrade{this, "MyEquip_Pilot/Mark_Hint_PilotUpgrade"};
    View<Node> Legendary_Equipment_Disable{this, "Btn_Legendary_Equipment/Legendary_Equipment_Disable"};
    View<Button> Btn_Legendary_Equipment{this, "Btn_Legendary_Equipment"};
    View<Node> Btn_allSuit{this, "Btn_allSuit"};
    View<Text> Text_TMP_AtkNum{this, "Text_TMP_AtkNum"};
    View<Text> Text_TMP_HpNum{this, "Text_TMP_HpNum"};
    View<Text> Text_TMP_PowerNum{this, "Text_TMP_PowerNum"};
    View<Text> Text_TMP_AtkChange{this, "Text_TMP_AtkChange"};
    View<Text> Text_TMP_HpChange{this, "Text_TMP_HpChange"};
    View<Text> Text_TMP_PowerChange{this, "Text_TMP_PowerChange"};
    View<Image> PlaneImage{this, "PlaneImage"};
    View<UI_EventDrugExtend> DontMovePageArea{this, "DontMovePageArea"};
    View<Text> Text_TMP_PlaneName{this, "Text_TMP_PlaneName"};
    View<Text> Text_TMP_PlaneLevel{this, "Text_TMP_PlaneLevel"};
    View<Button> Btn_Upgrade{this, "Btn_Upgrade"};
    View<Node> Upgrade_Disable{this, "Btn_Upgrade/Upgrade_Disable"};
    View<Node> Mark_Hint_PlaneUpgrade{this, "Btn_Upgrade/Mark_Hint_PlaneUpgrade"};
    View<Button> Btn_Replace{this, "Btn_Replace"};
    View<Node> Mark_Hint_PlaneReplace{this, "Btn_Replace/Mark_Hint_PlaneReplace"};
    View<Button> Btn_AllStats{this, "Btn_AllStats"};
    View<Button> Btn_Merge{this, "Btn_Merge"};
    View<Node> Mark_Hint{this, "Btn_Merge/Mark_Hint"};
    View<Node> Hint{this, "Btn_Merge/Hint"};
    View<Node> Scroll_View{this, "Scroll_View"};
    View<EnhancedScrollController> mBag{this, "Scroll_View"};
    View<Node> Text_Warehouse_empty{this, "Text_Warehouse_empty"};
    View<ExcahngePanelSAComponent> ExcahngePanel{this, "ExcahngePanel"};
    View<Node> ShowActObj{this, "ShowActObj"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void RegisterEvents();
    void WireButtons();
    void OnTabChanged(int index, bool on);
    void OnPaymentResult(const std::string& payId);
    void AnimateChange(const Handle<Text>& label, Tween& running, const std::string& format, int change, float y0,
                       float y1);
    Routine FlyIntoSlot(Handle<Node> cell, EquipGoodPos slot, bool exchange);
    void Shield(bool close);
    void RestartModelDisplay();
    void StopModelDisplay();
    void ResetHolderRotation();
    void OnModelDrag(const PointerEvent& event);
    Routine LoadWingman(bool left);
    Routine LoadSuitEffect(std::string path, Handle<Node> model, std::string_view anchor, Handle<Node>& effect);

    std::array<Handle<ItemEquip>, kSlots> mEquipedItemList;
    std::array<Handle<ItemEquip>, 2> mExchangeItemList;
    Handle<ItemEquip> mExchangeActItem;
    int mShowTag = 0;
    int mLastAtk = 0;
    int mLastHp = 0;
    int mLastPower = 0;
    bool isInit = true;
    int mGoldNum = 0;
    bool CanUpgrade = false;
    int mLastPilotType = -1;
    std::string PlaneLvStr;
    std::string mAtkChangeStr, mHpChangeStr, mPowerChangeStr;
    std::string pilotLockedStr;
    std::string mCoreLockStr;
    Tween mAtkTween_, mHpTween_, mPowerTween_;
    Handle<Node> mEquipTutorClickTip;
    /// The scene's dice, which this page keeps out of sight.
    Handle<Node> mDiceObj_Show;
    std::shared_ptr<std::vector<std::shared_ptr<BaseItemData>>> mBagList_ =
        std::make_shared<std::vector<std::shared_ptr<BaseItemData>>>();
    int mShields_ = 0;

    Handle<Node> mPlaneObj_Equip;
    Handle<Node> mPlaneModel_;
    Handle<Node> mWingmanLeftTrans_, mWingmanRightTrans_;
    Handle<Node> mWingmanLModel_, mWingmanRModel_;
    Handle<Node> mSuitModel_, mSuitModelWingmanL_, mSuitModelWingmanR_;
    std::string mPlaneModelPath, mWingmanLModelPath, mWingmanRModelPath, mSuitModelPath;
};
