#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/shop/offers/OfferWindow.h"

class BaseEquipmentData;
class FlashSaleEqSelectEnhancedScrollConroller;
class FlashSaleSelectCellSAComponent;
class KAC;
class UserThreeGifts;

/// The personal flash sale: the three packs of the need and spending tier that the play page picked, for two hours,
/// each sold once. In most needs the third pack is the player's own: up to four pieces from a fixed list, forty in
/// all, whose price step and bonus gems follow the count.
class UI_OfferGift_FlashSale final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_FlashSale";
    static constexpr int kMostSlots = 4;
    static constexpr int kMostPieces = 40;
    static constexpr int kGemsAPiece = 60;

    void Init() override;

    /// Hours of gold income, in steps of 36 hours, from the second gold pack; 0 without three gold packs.
    static int CalculateGoldCount(int hour);
    /// From 10000 down to the ten thousand, below it to the thousand (halves up) and at least 1000.
    static int RegularGoldCount(int goldCount);
    /// The pack's rewards as the window shows and sells them: its pilot, gold, gems and goods.
    static SharedList<BaseItemData> RewardsOf(const KAC& pack);

    /// A row of the piece list was tapped; true when it takes a slot.
    bool OnSelectEquipment(const std::shared_ptr<BaseEquipmentData>& piece);
    void OnUnSelectEquipment(const std::shared_ptr<BaseEquipmentData>& piece);
    void RefreshSelectedItems();
    void RefreshExtraDiamondAndPayment();
    void RefreshUI();
    void OprateSelectUI();
    bool IsThreePackLayout() const;

    const UserThreeGifts* mThreeData = nullptr;
    SharedList<BaseItemData> itemDataList1, itemDataList2, itemDataList3;
    bool IsIOS = false;
    std::shared_ptr<std::vector<std::shared_ptr<BaseEquipmentData>>> mDataList =
        std::make_shared<std::vector<std::shared_ptr<BaseEquipmentData>>>();
    std::vector<Handle<FlashSaleSelectCellSAComponent>> mSelectedItems;
    int mSSGiftPayId = 0;
    int extraGemCount = 0;
    offer::SecondTicker updateTimeInterval;
    bool isRuleAct = false;

    View<Text> Text_RemainingTime{this, "Text_RemainingTime"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> FlashSale_Item{this, "FlashSale_Item"};
    View<Node> ItemList_1{this, "ItemList_1"};
    View<Node> ItemList_2{this, "ItemList_2"};
    View<Node> ItemList_3{this, "ItemList_3"};
    View<Button> Btn_Buy_1{this, "Btn_Buy_1"};
    View<Button> Btn_Buy_2{this, "Btn_Buy_2"};
    View<Button> Btn_Buy_3{this, "Btn_Buy_3"};
    View<Text> Text_Price_1{this, "Text_Price_1"};
    View<Text> Text_Price_2{this, "Text_Price_2"};
    View<Text> Text_Price_3{this, "Text_Price_3"};
    View<Node> Btn_Buyed1{this, "Btn_Buyed1"};
    View<Node> Btn_Buyed2{this, "Btn_Buyed2"};
    View<Node> Btn_Buyed3{this, "Btn_Buyed3"};
    View<Node> Mask_1{this, "Mask_1"};
    View<Node> Mask_2{this, "Mask_2"};
    View<Node> Mask_3{this, "Mask_3"};
    View<Node> Img_FS_1{this, "Img_FS_1"};
    View<Node> Img_FS_2{this, "Img_FS_2"};
    View<Node> FlashSale_3{this, "FlashSale_3"};
    View<Node> FlashSale_4{this, "FlashSale_4"};
    View<Node> SelectItemGrop{this, "SelectItemGrop"};
    View<Node> FlashSaleSelectCell{this, "FlashSaleSelectCell"};
    View<Node> Extra_Gift{this, "Extra_Gift"};
    View<Text> Text_Extra_Gift{this, "Text_Extra_Gift"};
    View<Node> Text_ChooseEquipment{this, "Text_ChooseEquipment"};
    View<Button> Btn_Buy_4{this, "Btn_Buy_4"};
    View<Text> Text_Price_4{this, "Text_Price_4"};
    View<UI_EventExtend> Selected_Custom{this, "Selected_Custom"};
    View<FlashSaleEqSelectEnhancedScrollConroller> Bg_SelectItem{this, "Bg_SelectItem"};
    View<Button> Btn_Close_Select{this, "Btn_Close_Select"};
    View<Node> Scroll_View{this, "Scroll_View"};

private:
    void Update() override;
    void CheckLocalData();
    void InitUI();
    void InitSelfServiceGift();
    void DrawPack(int number, const KAC* pack);
    void BuyCustom() const;
    void OnPaid(const std::string& payId);
    int CandidateIndexOf(const BaseEquipmentData& piece) const;
    void SaveSlots() const;
};

/// One reward of a flash-sale pack.
class FlashSale_ItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseItemData> reward, int index);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}
    /// Gold above 9999 in thousands ("12.3K", "12K"); anything else "x9999".
    static std::string CountText(const BaseItemData& reward);

    std::shared_ptr<BaseItemData> mData;
    int mIndex = 0;

    View<Button> Btn_Info{this, "Btn_Info"};
    View<Node> Img_Light{this, "Img_Light"};
    View<Node> ImgBg1{this, "ImgBg1"};
    View<Node> ImgBg2{this, "ImgBg2"};
    View<Node> ImgBg3{this, "ImgBg3"};
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Image> Icon_Pilot{this, "Icon_Pilot"};
    View<Node> PilotMtTip{this, "PilotMtTip"};
    View<Text> Text_Count{this, "Text_Count"};
    /// What the good is, under its tile.
    View<Text> Text_Name{this, "Text_Name"};

private:
    void OnStart() override;
    void OpenDetail() const;
};

/// One slot of the player's own flash-sale pack: the chosen piece and its count.
class FlashSaleSelectCellSAComponent final : public Component {
public:
    void RefreshUI(const std::shared_ptr<BaseEquipmentData>& piece, int key);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}
    /// The stepper's count: how many copies of the slot's piece the pack holds, "x10".
    static std::string CopiesText(int count);

    int mKeyIndex = -1;

    View<Button> Bg_Select{this, "Bg_Select"};
    View<Node> Equip{this, "Equip"};
    View<Image> Icon{this, "Icon"};
    View<Image> Icon_EquipType{this, "Icon_EquipType"};
    View<Button> Btn_Minus{this, "Btn_Minus"};
    View<Text> Text_Count{this, "Text_Count"};
    View<Button> Btn_Plus{this, "Btn_Plus"};
    View<Text> Text_Name{this, "Text_Name"};

private:
    void OnStart() override;
    void ChangeCount(int by);

    /// The name's size as the layout gives it.
    std::optional<float> mNameSize_;
};
