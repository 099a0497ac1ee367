#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/shop/ExpShopOffer.h"
#include "ui/widgets/items/ItemDescPanel.h"

class BaseItemData;
class ItemEquip;
class Panel_Item_DescSAComponent;

/// One good of the merchant's: its name, icon and price in battle experience. The cell itself is the button that buys
/// it, once.
class Bg_ExpShop_ItemSAComponent final : public Component {
public:
    void InitInfo(std::shared_ptr<BaseItemData> data, Handle<Panel_Item_DescSAComponent> parent, bool isPausePlayer);
    void ShowRecommend();
    bool IsPurchased() const { return mPurchased_; }
    const std::shared_ptr<BaseItemData>& Data() const { return mData_; }

    View<Button> SrcType{this, "."};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Text> Text_ItemName{this, "Text_ItemName"};
    View<Node> Item{this, "Item"};
    View<Image> IconSkill{this, "IconSkill"};
    View<Image> IconItem{this, "IconItem"};
    View<Text> Text_Num{this, "Text_Num"};
    View<Text> Text_ExpNum{this, "Text_ExpNum"};
    View<Node> Text_Purchased{this, "Text_Purchased"};
    View<Node> Icon_Recommend{this, "Icon_Recommend"};

private:
    void OnDestroy() override;
    void Buy();
    void Purchase();
    void PurchaseInExpedition();
    void FlyIn(Handle<Node> shown, float scale, std::function<void()> atEnd);
    void StartFlyCoin();
    void RedrawPrice();
    void SetPurchased(bool purchased);

    std::shared_ptr<BaseItemData> mData_;
    Handle<Panel_Item_DescSAComponent> mParent_;
    Handle<ItemEquip> mEquipCell_;
    int mGoldCount_ = 0;
    bool mIsPausePlayer_ = false;
    bool mPurchased_ = false;
};

/// The merchant between the waves: the goods rolled for this visit and the close button.
class Panel_Shop_ExpSAComponent final : public Component {
public:
    /// Where a good's description is shown.
    void SetDecribeParent(Handle<Panel_Item_DescSAComponent> parent) { mParent_ = parent; }
    void InitUIInfo(int shopIndex, bool isPausePlayer);
    void InitUIInfoInEndless(int shopIndex, bool isPausePlayer);
    /// Before an expedition's shop is filled: the battle as the archive keeps it.
    void LoadExpeditionBattleData();

    const std::vector<Handle<Bg_ExpShop_ItemSAComponent>>& Cells() const { return mCells_; }

    View<Node> Popup{this, "Popup"};
    View<Text> Text_ExpNum_Lave{this, "Text_ExpNum_Lave"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Bg_ExpShop_ItemSAComponent> Bg_ExpShop_Item{this, "Bg_ExpShop_Item"};
    View<Node> SkeletonView_npc_4{this, "SkeletonView_npc_4"};
    View<Node> SkeletonView_npc_4_en{this, "SkeletonView_npc_4_en"};

private:
    void OnStart() override;
    void RedrawExp();
    void Close();

    ExpShopOffer mOffer_;
    Handle<Panel_Item_DescSAComponent> mParent_;
    bool mIsEndlessShop_ = false;
    std::vector<Handle<Bg_ExpShop_ItemSAComponent>> mCells_;
};

/// The window of the merchant's shop. The battle waits until it is gone.
class UI_InGame_Shop_Exp final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_InGame_Shop_Exp";

    void Init() override;

    View<Panel_Shop_ExpSAComponent> Panel_Shop_Exp{this, "Panel_Shop_Exp"};
    View<Panel_Item_DescSAComponent> Panel_Item_Desc{this, "Panel_Item_Desc"};

private:
    void OnDisposed() override;
};
