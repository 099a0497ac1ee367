#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"
#include "game/payments/ChargeType.h"
#include "ui/widgets/commerce/CustomGiftChoices.h"

class BaseItemData;
struct NewComerSign;

/// The monthly packs are these charge types, in order; each is bought once until the server resets the counts.
inline constexpr int kMonthlyGiftFirstType = static_cast<int>(ChargeType::eMonthlyGift1);
inline constexpr int kMonthlyGiftPacks = 3;

/// A reward box of the first-pay gift: the reward's icon and count; a tap shows the item.
class Bg_BoxSAComponent final : public Component {
public:
    void InitWithData(const std::shared_ptr<BaseItemData>& data);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mData_;
    View<Button> SrcType{this, "."};
    View<Node> Bg_Purple{this, "Bg_Purple"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    bool mClickAdded_ = false;
};

/// The video marker of a gift item; it only shows.
class Video_ShowSAComponent final : public Component {
public:
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Image> Video{this, "Video"};
};

/// A choice slot of a monthly pack: what is picked for it; a tap opens the hub's choice panel for the slot.
class Bg_Item1SAComponent final : public Component {
public:
    void InitUI(const std::vector<std::shared_ptr<NewComerSign>>& options, int giftIndex, int itemIndex);
    void RefreshUI(const std::shared_ptr<NewComerSign>& pick);
    void HideItem();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Button> SrcType{this, "."};
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Text> Text{this, "Text"};
    View<Node> New_Tips{this, "New_Tips"};
    /// The sign of an empty slot, where the cell has one.
    View<Node> Icon_Add{this, "Icon_Add"};

private:
    void OnStart() override;

    std::vector<std::shared_ptr<NewComerSign>> mOptions_;
    int mGiftIndex_ = 0;
    int mItemIndex_ = 0;
    bool mClickAdded_ = false;
};

/// A monthly pack's card: its title, fixed items, choice slots, price, and whether it is bought.
class Gift_Item_MonthlyPackSAComponent final : public Component {
public:
    using Entries = std::map<int, std::vector<std::shared_ptr<NewComerSign>>>;

    static Entries ReadEntries(int index);
    /// The picks a pack needs before it can be bought.
    static size_t PicksNeeded(int index);

    void InitUI(int index);
    void RefreshButton(bool isCanBuy);
    void InitItem();
    void InitButtonEvent();
    void AddBtnEvent(Node& cell, const std::shared_ptr<BaseItemData>& record);
    void RefreshUI(const std::map<int, std::shared_ptr<NewComerSign>>& picks, int packIndex);
    /// The buy action: the fixed items and the picks, merged by kind, as the payload.
    void GetCurrentBuyItemList();
    SharedList<BaseItemData> PurchaseRewards() const;
    void DoDotLogic(const SharedList<BaseItemData>& rewards) const;
    void DoDotLogicNew() const;
    void ClearSelectItem();
    bool IsBought() const;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    int mIndex_ = 0;
    Entries mAllItemData_;
    std::vector<Handle<Bg_Item1SAComponent>> mCustomItemList_;

    View<Text> Text_Title{this, "Text_Title"};
    View<Node> Bg_Item{this, "Bg_Item"};
    View<Node> Bg_Item1{this, "Bg_Item1"};
    View<Node> Bg_Item2{this, "Bg_Item2"};
    View<Text> Text_Iimit{this, "Text_Iimit"};
    View<Button> Btn_Buy_re_3{this, "Btn_Buy_re_3"};
    View<Text> Text_Price_re_2{this, "Text_Price_re_2"};
    View<Text> Text_Price_re_3{this, "Text_Price_re_3"};
    View<Node> Btn_Buyed_re_0{this, "Btn_Buyed_re_0"};
    View<Node> Btn_No_Buy_re_0{this, "Btn_No_Buy_re_0"};

private:
    void OnPurchased(const std::string& payId);
};

/// The monthly pack page of the activities hub: the three cards.
class Monthly_Pack_ExSAComponent final : public Component {
public:
    void RefreshUI();
    const std::vector<Handle<Gift_Item_MonthlyPackSAComponent>>& Packs() const { return mPackItemList_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::vector<Handle<Gift_Item_MonthlyPackSAComponent>> mPackItemList_;

    View<Node> ScrollRect{this, "ScrollRect"};
    View<Node> Gift_Item_MonthlyPack{this, "Gift_Item_MonthlyPack"};

private:
    void OnStart() override;
};

/// The monthly pack tab of the hub: shown while a pack is left to buy, with a red point until the page is seen.
class Monthly_Pack_ItemSAComponent final : public Component {
public:
    void Evaluate(bool refresh);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Node> SrcType{this, "CheckBox"};
    View<Node> Red_Dot_re_6{this, "Red_Dot_re_6"};

private:
    void OnStart() override;
};

/// The hub's panel in which one slot of a monthly pack is chosen.
class Selected_CustomSAComponent final : public Component, public CustomGiftChooser {
public:
    void Init();
    void InitButtonEvent();
    void RefreshMaskUIAndSelectUI(const std::shared_ptr<NewComerSign>& option) override;
    void RefreshUI(const std::shared_ptr<NewComerSign>& option);
    void AddItemData();
    void ClearItem();
    void Confirm();
    void Cancel();
    const std::vector<Handle<Mask_Selected_ExSAComponent>>& Options() const { return mAllMaskSelect_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::vector<Handle<Mask_Selected_ExSAComponent>> mAllMaskSelect_;
    std::shared_ptr<NewComerSign> mCurrentSelectItemData_;

    View<Item_Selected_CustomSAComponent> Item_Selected_Custom{this, "Item_Selected_Custom"};
    View<Text> Text_Title{this, "Text_Title"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Confirm_Dis{this, "Btn_Confirm_Dis"};
    View<Button> Btn_Next{this, "Btn_Next"};
    View<Text> Text_Optional{this, "Text_Optional"};
    View<Node> Scroll_View{this, "Scroll_View"};
    View<Node> Mask_Selected_Ex{this, "Mask_Selected_Ex"};
};
