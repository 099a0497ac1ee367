#pragma once

#include <vector>

#include "data/items/ItemType.h"
#include "engine/core/base/OrderedMap.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class ItemData;
class ItemEquip;
class ItemNormal;

/// An entry of a voucher's menu, with the picks that the player puts on it.
class SelfSelectCellSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseItemData> data, int index);
    /// The count picked, and whether the plus can add one more.
    void RefreshCount(int count, bool canAdd = true);

    View<Button> Item_Equip{this, "Item_Equip"};
    View<Node> SkillBg{this, "SkillBg"};
    View<Image> SkillIcon{this, "SkillIcon"};
    View<Image> Icon_Equip{this, "Icon_Equip"};
    View<Image> Bg_EquipType{this, "Bg_EquipType"};
    View<Image> Icon_EquipType{this, "Icon_EquipType"};
    View<Text> Text_eNum{this, "Text_eNum"};
    View<Button> Item_Normal{this, "Item_Normal"};
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Text> Text_lNum{this, "Text_lNum"};
    View<Node> Icon_Pilot{this, "Icon_Pilot"};
    View<Button> Btn_Minus{this, "Btn_Minus"};
    View<Text> Text_Select_Count{this, "Text_Select_Count"};
    View<Button> Btn_Plus{this, "Btn_Plus"};

private:
    void OnStart() override;

    std::shared_ptr<BaseItemData> mData;
    int mIndex = 0;
};

/// What a voucher buys: the menu of its item row, each voucher one pick, redeemed with the server. Shown alone for a
/// preview, or for the choice, which the window leaves only by a redemption.
class UI_Token_Optional final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Token_Optional";

    /// Right after opening; callers pass the voucher.
    void InitWithData(ItemType type, bool preview);
    void Init() override;
    /// Every pick, its menu index once for each voucher spent on it, in the menu's order.
    std::vector<int> Picks() const;
    const SharedList<BaseItemData>& Menu() const { return mRewardList; }
    void ClearUIComponents() override;

    /// The dimmed backdrop of the pop-up.
    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Node> SelfSelectCell{this, "SelfSelectCell"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Text_Item_Preview_Title{this, "Text_Item_Preview_Title"};
    View<Node> ScrollContent{this, "ScrollContent"};
    View<Node> BottomGroup{this, "BottomGroup"};
    View<Image> SelectCard{this, "SelectCard"};
    View<Text> Text_Num{this, "Text_Num"};
    View<Node> Mark_HintNum_Shop{this, "Mark_HintNum_Shop"};
    /// The footer's: each menu cell has one of its own.
    View<Text> Text_Select_Count{this, "Mark_HintNum_Shop/Text_Select_Count"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};

private:
    void OnDisposed() override;
    void ShowPreview();
    void ShowChoice();
    void Add(const std::string& index);
    void Reduce(const std::string& index);
    void RefreshTotal();
    int Total() const;
    void Confirm();

    std::shared_ptr<ItemData> mData;
    bool mPreviewTag = false;
    SharedList<BaseItemData> mRewardList;
    std::vector<Handle<ItemNormal>> mItemList;
    std::vector<Handle<ItemEquip>> mEquipList;
    std::vector<Handle<SelfSelectCellSAComponent>> mCellList;
    engine::OrderedMap<int, int> mSelectNumDic;
};
