#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/ItemType.h"
#include "data/rewards/TreasureBox.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/shop/OpenTenSAComponent.h"

class BaseEquipmentData;
class ItemEquip;

/// The panel that opens one chest: the chest shakes open, a card flies out and turns to show the piece, which goes
/// into the bag; then it offers the same chest again, cheaper after a gem opening, or for a key.
class OpenOnceSAComponent final : public Component {
public:
    using Pieces = std::vector<std::shared_ptr<BaseEquipmentData>>;
    /// What a repeat bought with gems costs less than the table's price.
    static constexpr int kGoldRepeatDiscount = 10;
    static constexpr int kLegendRepeatDiscount = 40;

    void InitWithData(TreasureType boxType, Handle<Image> chest, Handle<Node> epicEffect, bool isFirst);
    void SetIsUseTcpAndEquipData(bool isTcp, Pieces equipData);
    void SetKeyTag(bool tag) { mLastCostKeyTag = tag; }
    void CallOpenEndCallback();
    /// The piece of the current opening.
    std::shared_ptr<BaseEquipmentData> mEquipmentData();

    std::function<void()> OpenEndCallback;

    /// What a tap on each button does.
    void BuyAgain(bool discounted);
    void BuyAgainWithKey();
    void Back();

    bool IsRevealed() const { return mRevealed_; }
    int CostCount() const { return mCostCount; }
    int OriginCostCount() const { return mOriginCostCount; }

    View<Button> Btn_BuyAgain{this, "Btn_BuyAgain"};
    View<Text> Text_TMP_FakeNum{this, "Btn_BuyAgain/Text_TMP_FakeNum"};
    View<Text> Text_TMP_Num{this, "Btn_BuyAgain/Text_TMP_Num"};
    View<Button> Btn_BuyAgain_OnePrice{this, "Btn_BuyAgain_OnePrice"};
    View<Text> Text_TMP_OriginNum{this, "Btn_BuyAgain_OnePrice/Text_TMP_OriginNum"};
    View<Button> Btn_BuyAgain_Key{this, "Btn_BuyAgain_Key"};
    View<Node> ImgKeyGood{this, "Btn_BuyAgain_Key/ImgKeyGood"};
    View<Node> ImgKeyEpic{this, "Btn_BuyAgain_Key/ImgKeyEpic"};
    View<Text> Text_TMP_Key_Num{this, "Btn_BuyAgain_Key/Text_TMP_Key_Num"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> EquipItem_Pos{this, "EquipItem_Pos"};
    View<Text> Text_TMP_Name{this, "EquipItem_Pos/Text_TMP_Name"};
    View<Text> Text_TMP_Quality{this, "EquipItem_Pos/Text_TMP_Quality"};
    View<Node> ItemNo{this, "ItemNo"};
    View<Node> Text_TMP_Again{this, "Text_TMP_Again"};
    View<Text> Text_Epic_Tips1{this, "Text_Epic_Tips1"};
    View<Node> Text_Epic_Tips2{this, "Text_Epic_Tips2"};
    View<Node> Text_TimesLimit{this, "Text_TimesLimit"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void StartOpen();
    /// What an opening counts, with its panel or without: the week's and the novice week's tasks, and for an
    /// obsidian chest the day's openings, the lucky epic box and the count to the lucky draw.
    static void CountOpen(TreasureType boxType);
    /// A repeat that the server sold after the panel has gone: counted and kept as the panel would have.
    static void KeepUnshown(TreasureType boxType, ItemType paidWith, int price, const Pieces& pieces);
    Routine OpenBox();
    void Reveal();
    void RevealFinish();
    /// Takes a repeat's gems, and reports them.
    void DoBoxDotLogic(int cost);
    bool IsGold() const { return mBoxType == TreasureType::eTreasureGold; }
    void RegisterBackKey(bool closes);

    TreasureType mBoxType = TreasureType::eTreasureGold;
    ItemType mKeyType = ItemType::eKeyGood;
    bool mFirstTag = false;
    bool mDoTeach_ = false;
    Handle<ItemEquip> mEquipItem;
    int mOriginCostCount = 0;
    int mCostCount = 0;
    int mKeyCount = 0;
    bool mLastCostKeyTag = false;
    bool mIsUseTcp_ = false;
    Pieces mEquipDataByTcp_;
    std::shared_ptr<BaseEquipmentData> mEquipmentData_;
    Handle<Node> mBgParticleObj;
    Handle<Image> mChest_;
    Handle<Node> EpicEffect;
    bool mRevealed_ = false;
};

/// The window that shows what a chest gave. The shop has taken the price and kept the wish before it opens it.
class UI_OpenChest final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_OpenChest";

    void SetEquipTeach() { mIsEquipTeach_ = true; }
    /// `keyOpen`: the opening was not paid with gems.
    void SetOpenType(TreasureType boxType, bool keyOpen, bool isUseTcp,
                     const std::vector<std::shared_ptr<BaseEquipmentData>>& equipData);
    void SetCallback(std::function<void()> action);
    void Init() override;

    Handle<OpenOnceSAComponent> Once() const { return *OpenOnce; }
    Handle<OpenTenSAComponent> Ten() const { return *OpenTen; }

private:
    void OnDisposed() override;

    bool mIsEquipTeach_ = false;
    View<OpenOnceSAComponent> OpenOnce{this, "OpenOnce"};
    View<OpenTenSAComponent> OpenTen{this, "OpenTen"};
    View<Image> Chest{this, "Chest"};
    View<Node> Fx_Epic{this, "Fx_Epic"};
};
