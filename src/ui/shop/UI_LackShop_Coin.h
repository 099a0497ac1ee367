#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"

/// A row of the gold shortage shop: the offer's picture, its gold and its price, and for the free row the video or
/// the ticket that pays for it, kept current as tickets come and go.
class Btn_BuyCoin_LackShop_VideoSAComponent final : public Component {
public:
    /// Shows the ticket with its count while tickets are held, the video otherwise.
    void Redraw();

    int mOfferIndex = 0;
    int mPosition = 0;

    View<Button> mButton{this, "."};
    View<Image> Icon{this, "Icon"};
    View<Text> Text_TMP_Des{this, "Text_TMP_Des"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Node> Text_VideoFree{this, "Text_VideoFree"};
    View<Text> Text_VideoTicket_Count{this, "Text_VideoTicket_Count"};
    View<Node> Price{this, "Price"};
    View<Text> Text_TMP_Price{this, "Text_TMP_Price"};
    View<Node> Img_Offer{this, "Img_Offer"};
    View<Node> Text_Offer10{this, "Text_Offer10"};
    View<Node> Text_Offer20{this, "Text_Offer20"};
    View<Node> Icon_Video{this, "Icon_Video"};
    View<Node> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Icon_VideoTicket/Text_VideoTicket_Num"};

private:
    void OnStart() override;
};

/// The gold daily video of the gold shortage shop, which a caller wires with InitVideoGold.
class Btn_AdvCoin_LackSAComponent final : public Component {
public:
    View<Button> mButton{this, "."};
    View<Text> Text_TMP_AdvCoinNum{this, "Text_TMP_AdvCoinNum"};
    View<Node> VideoAd_Coin{this, "VideoAd_Coin"};
    View<Node> VideoTicket_Ad_Coin{this, "VideoTicket_Ad_Coin"};
    View<Text> VideoTicket_Ad_Coin_Num{this, "VideoTicket_Ad_Coin/VideoTicket_Ad_Coin_Num"};
};

/// The gold shortage shop: gold for gems in offers that grow with the idle gold, each after a question, and while
/// free claims are left today a free row of the first offer for a watched video or a video ticket.
class UI_LackShop_Coin final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_LackShop_Coin";

    void Init() override;

    void InitGoldSellInfo();
    /// Each offer's price, red on a grey face while the player holds fewer gems.
    void ShowPrices();
    /// The frame ends below the last row shown.
    void FitFrame();
    /// 0 past the last offer.
    static int GetGoldCount(int index);
    void GoldSellBtnEvent(Handle<Btn_BuyCoin_LackShop_VideoSAComponent> row, int offerIndex, int goldCount,
                          int position);
    /// Hides the free row, and the first priced row with it, once no free claim is left today.
    void DestoryVideoItem();
    static void RefreshMovieTicket(Text& text);
    void InitVideoGold();
    void RefreshUI();

    /// 1 while the free row is offered.
    int mAddValue_ = 0;
    const std::vector<Handle<Btn_BuyCoin_LackShop_VideoSAComponent>>& Rows() const { return goldSellItemList; }

private:
    void OnDisposed() override;
    void GuardedClose();
    /// Shows and stores the gold of an offer, as this shop or the server counted it.
    static void Grant(int offerIndex, int gold);
    void ClaimFree(Handle<Btn_BuyCoin_LackShop_VideoSAComponent> row);
    void BuyOffer(int offerIndex);
    void OnAdEvent(KeloSdk::AdEventType type);
    /// Uses up one of today's free claims.
    static void UseFreeClaim();
    void OnVideoGold();
    /// What the server's answer to a video brings, which the player gets also when the window has closed meanwhile.
    static void OnVideoGoldAnswer(const Handle<UI_LackShop_Coin>& window, bool isTicket, bool success, int gold);
    static int ComputeAddValue();

    std::vector<Handle<Btn_BuyCoin_LackShop_VideoSAComponent>> goldSellItemList;
    Handle<Btn_BuyCoin_LackShop_VideoSAComponent> firstGold;
    bool isTcpRunning = false;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Btn_BuyCoin_LackShop_VideoSAComponent> Btn_BuyCoin_LackShop_Video{this, "Btn_BuyCoin_LackShop_Video"};
    View<Btn_AdvCoin_LackSAComponent> Btn_AdvCoin_Lack{this, "Btn_AdvCoin_Lack"};
};
