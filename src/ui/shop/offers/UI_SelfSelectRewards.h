/*
 * Holds the state and node bindings of a window that offers a choice of rewards, and of the cell
 * copied for each of them. The window keeps the list and the current index, while a cell keeps a
 * shared pointer to its own reward and no link to the window. The two agree only through the
 * index.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/graphics/Image.h"
#include "ui/shop/offers/OfferWindow.h"

/// The choice of one reward of a list, whose index goes back to the window that opened it on Confirm.
class UI_SelfSelectRewards final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_SelfSelectRewards";

    // To be called before Init, which closes the window when the list is empty.
    void SetData(SharedList<BaseItemData> list, std::string name, std::function<void(int)> callback, int selectedIndex);
    void Init() override;
    void RefreshSelectItem(int index);

    SharedList<BaseItemData> mSelectDataList;
    std::string mName;
    // May be empty; Confirm then just closes the window.
    std::function<void(int)> mConfirmAction;
    // Position in mSelectDataList; -1 means that nothing is chosen.
    int mCurSelectedIndex = -1;

    View<Node> ImgAdd{this, "ImgAdd"};
    View<Image> ImgItem{this, "ImgItem"};
    View<Image> Icon_Item{this, "ImgItem/Icon_Item"};
    View<Text> Text_Num{this, "ImgItem/Text_Num"};
    View<Image> ImgEquip{this, "ImgEquip"};
    View<Image> Icon_Equip{this, "ImgEquip/Icon_Equip"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Confirm_Dis{this, "Btn_Confirm_Dis"};
    View<Node> SelfSelectItem{this, "SelfSelectItem"};
    View<Node> Select_ItemList{this, "Select_ItemList"};
};

/// A reward to choose in UI_SelfSelectRewards; a tap names its index to the window and to the other cells.
class SelfSelectItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseItemData> reward, int index, bool isSelected);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mData;
    // Position of the reward in the window's list, and the number that a tap publishes.
    int mIndex = 0;
    bool mSelectedTag = false;

    View<Button> SrcType{this, "."};
    View<Image> ImgEquip{this, "ImgEquip"};
    View<Image> Icon_Equip{this, "ImgEquip/Icon_Equip"};
    View<Image> Bg_EquipType{this, "Bg_EquipType"};
    View<Image> Icon_EquipType{this, "Icon_EquipType"};
    View<Node> EquipTypeShadow{this, "EquipTypeShadow"};
    View<Image> ImgItem{this, "ImgItem"};
    View<Image> Icon_Item{this, "ImgItem/Icon_Item"};
    // Bound directly under the cell, whereas the window's count sits under ImgItem.
    View<Text> Text_Num{this, "Text_Num"};
    View<Node> Bg_Selected{this, "Bg_Selected"};

private:
    void OnStart() override;
};
