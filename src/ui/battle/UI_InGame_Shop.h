#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ChargePointInfo;
class DiamondSellInfo;
class GoldSellInfo;
class PaymentKAC;
class TopMenu;

/// A stage-limited gift pack: its rewards in a row, and the buy button with the store's price.
class StageGift_GameSAComponent final : public Component {
public:
    /// Does nothing for a null charge point.
    void InitWithData(std::shared_ptr<ChargePointInfo> gift, int index);

    std::shared_ptr<ChargePointInfo> mGiftData;
    int mIndex = 0;

    View<Text> Text_Title{this, "Text_Title"};
    View<Button> Bg_Gift{this, "Bg_Gift"};
    View<Node> Img_Green{this, "Img_Green"};
    View<Node> Img_Purple{this, "Img_Purple"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};
    View<Node> Gift_Item_Game{this, "Gift_Item_Game"};
    View<Node> Img_Add{this, "Img_Add"};
    View<Node> Price{this, "Price"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};

private:
    void InitUI();
    void Buy();
};

/// A pack of currency: its icon, what it gives and its price. The button is the cell itself.
class CurrencyPackButton : public Component {
public:
    View<Button> Self{this, "."};
    View<Image> imgIcon{this, "imgIcon"};
    View<Text> Text_TMP_Des{this, "Text_TMP_Des"};
    View<Text> Text_TMP_Price{this, "Text_TMP_Price"};
};

/// Gems for money.
class Btn_BuyGem_GameSAComponent final : public CurrencyPackButton {
public:
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};
    /// The badge of the gems that the pack's first purchase adds.
    View<Node> Bg_Extra{this, "Bg_Extra"};
    View<Text> Text_Extra{this, "Text_Extra"};
};

/// Gold for gems.
class Btn_BuyCoin_GameSAComponent final : public CurrencyPackButton {
public:
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
};

/// Sells currency without leaving the battle: stage gift packs and gem packs through the store, gold packs for gems.
/// Nothing in the game opens it by itself; whoever does may hand it what to do when the player closes it.
class UI_InGame_Shop final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_InGame_Shop";

    void Init() override;
    void SetCallBack(std::function<void()> exit) { ExitAc = std::move(exit); }
    /// The fly-in of collected currency is on the screen.
    static bool CheckCollectUIExist();
    /// A gold pack's amount, which grows with the idle gold; 0 beyond the list.
    int GetGoldCount(int index) const;
    /// Pays the pack's gems and shows its gold; `goldAmount` below 1 is the local amount.
    void GoldSellBtnEvent(int index, int goldAmount);
    /// Grants a gem pack without the store, its first purchase doubled.
    void DiamondSellBtnEvent(int index);

    const std::vector<Handle<StageGift_GameSAComponent>>& GiftCells() const { return mGiftCells_; }
    const std::vector<Handle<Btn_BuyGem_GameSAComponent>>& GemButtons() const { return DiamondSellItemList; }
    const std::vector<Handle<Btn_BuyCoin_GameSAComponent>>& GoldButtons() const { return mGoldButtons_; }

private:
    void OnDisposed() override;
    void CloseShop();
    void InitRankInfo();
    void RefreshTopInfo();
    /// Each gold pack's price in gems, red while the player holds fewer.
    void ShowGoldPrices();
    void InitStageGiftInfo();
    /// Without stage gifts, the gem and gold packs take the gifts' room, a row's share each, in taller cells that
    /// stand their picture over their amount.
    void GivePacksTheGiftsRoom();
    void InitDiamondSellInfo();
    void InitGoldSellInfo();
    void RefreshDiamondFirstBuyInfo();
    void RefreshDiamondChargeInfo();
    void BuyGems(int index);
    void BuyGold(int index);
    /// Takes the gems of a gold pack and shows its gold, which the got-items window adds.
    static void SellGold(int cost, int local, int goldAmount);
    void OnPaymentResult(const std::string& payId);
    void RefreshScrollArrows(int index);

    std::function<void()> ExitAc;
    std::shared_ptr<PaymentKAC> netGiftData;
    std::vector<std::shared_ptr<DiamondSellInfo>> diamondSellDataList;
    std::vector<Handle<Btn_BuyGem_GameSAComponent>> DiamondSellItemList;
    std::string mDiamondPriceStr;
    std::vector<std::shared_ptr<GoldSellInfo>> goldSellDataList;
    /// Kept empty, as it always was: the gold buttons are found through their own list.
    std::vector<Handle<Btn_BuyCoin_GameSAComponent>> goldSellItemList;
    std::vector<Handle<Btn_BuyCoin_GameSAComponent>> mGoldButtons_;
    std::vector<Handle<StageGift_GameSAComponent>> mGiftCells_;
    bool mPacksHaveGiftsRoom_ = false;
    int mGiftIndex_ = 0;

    View<TopMenu> PlayerBar{this, "PlayerBar"};
    View<Node> AdaptUI{this, "AdaptUI"};
    View<Node> AdaptEmpty{this, "AdaptEmpty"};
    View<Node> StageGiftGroup{this, "StageGiftGroup"};
    View<Node> Gems{this, "Gems"};
    View<Node> Gold{this, "Gold"};
    View<Node> StageGift_ScrollView{this, "StageGift_ScrollView"};
    View<StageGift_GameSAComponent> StageGift_Game{this, "StageGift_Game"};
    View<Node> SpecialGift_Game{this, "SpecialGift_Game"};
    View<Button> Btn_StageGift_L{this, "Btn_StageGift_L"};
    View<Button> Btn_StageGift_R{this, "Btn_StageGift_R"};
    View<Node> Title_Gem_Activity{this, "Title_Gem_Activity"};
    View<Node> Title_Gem_NoActivity{this, "Title_Gem_NoActivity"};
    View<Btn_BuyGem_GameSAComponent> Btn_BuyGem_Game{this, "Btn_BuyGem_Game"};
    View<Btn_BuyCoin_GameSAComponent> Btn_BuyCoin_Game{this, "Btn_BuyCoin_Game"};
    View<Button> Btn_Back{this, "Btn_Back"};
};
