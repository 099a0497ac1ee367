#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <functional>
#include <map>
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"
#include "ui/shop/ShopCells.h"

class DiamondSellInfo;

/// A gem pack's row in the gem shortage shop.
class Btn_BuyGem_LackShopSAComponent final : public GemPackCell {};

/// The daily free gems of the gem shortage shop: a video, or a video ticket when one is held.
class Btn_AdvGem_LackGemSAComponent final : public Component {
public:
    View<Button> mButton{this, "."};
    View<Text> Text_TMP_AdvGemNum{this, "Text_TMP_AdvGemNum"};
    View<Node> VideoTicket_Ad_Gem{this, "VideoTicket_Ad_Gem"};
    View<Text> VideoTicket_Ad_Gem_Num_text{this, "VideoTicket_Ad_Gem/VideoTicket_Ad_Gem_Num_text"};
    View<Node> VideoAd_Gem{this, "VideoAd_Gem"};
};

/// A small view of a gem count, filled by the window that holds it.
class Item_GemSAComponent final : public Component {
public:
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Image> Icon_Item_Gem{this, "Icon_Item_Gem"};
    View<Text> Text_Num{this, "Text_Num"};
};

/// The pop-up shop for a player short of gems: the gem packs, their first-purchase doubles, and the daily free gems
/// in place of the first pack until they are taken.
class UI_LackShop_Gem final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_LackShop_Gem";

    /// Where the shop was opened from; a lucky chest draw marks the purchases made here as its own.
    void SetComeFrom(std::string_view comeFrom);
    const std::string& ComeFrom() const { return mComeFrom_; }
    void Init() override;

    /// -1 for a row without one.
    int IndexConvertToPayId(int index) const;
    void RefreshDiamondFirstBuyInfo();
    void RefreshDiamondChargeInfo();
    void RefreshDiamondSellInfo();
    void InitMonthCardSellInfo();
    /// What the server's answer to a video brings, which the player gets also when the window has closed meanwhile.
    static void DiamondSellByVideo(const Handle<UI_LackShop_Gem>& window, int diamondCount, bool isTicket);
    void OnAdEventGetDiamondCallBack(KeloSdk::AdEventType type, int id, const std::string& tag, int adType);
    void CheckHasNotch();
    /// What a tap on pack `index` does.
    void BuyDiamond(int index);
    int ReadyToBuyGemCount() const { return readyToBuyGemCount; }
    const std::vector<Handle<Btn_BuyGem_LackShopSAComponent>>& Rows() const { return DiamondSellItemList; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override;

private:
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    void OnDisposed() override;
    void OnVideoGems();
    static void OnVideoAnswer(const Handle<UI_LackShop_Gem>& window, bool isTicket, bool success,
                              const std::shared_ptr<class RewardItems>& increase);
    void OnPaymentResult();
    void GuardedClose();

    std::vector<std::shared_ptr<DiamondSellInfo>> diamondSellDataList;
    std::map<int, int> indexToPayIdDict_;
    std::vector<Handle<Btn_BuyGem_LackShopSAComponent>> DiamondSellItemList;
    std::string mComeFrom_;
    int readyToBuyGemCount = 0;
    bool isTcpRunning = false;

    View<Btn_BuyGem_LackShopSAComponent> Btn_BuyGem_LackShop{this, "Btn_BuyGem_LackShop"};
    View<Btn_AdvGem_LackGemSAComponent> Btn_AdvGem_LackGem{this, "Btn_AdvGem_LackGem"};
    View<Node> Btn_BuyLoyaltyCard_LackShop{this, "Btn_BuyLoyaltyCard_LackShop"};
    View<Button> Btn_Back{this, "Btn_Close"};
    View<Node> Title_Gem_Activity{this, "Title_Gem_Activity"};
    View<Node> Title_Gem_NoActivity{this, "Title_Gem_NoActivity"};
    View<Node> AdaptEmpty{this, "AdaptEmpty"};
    View<Canvas> mCanvas{this, "."};
};

/// The question before gems are spent: "spend N gems?", and what to do on yes.
class UI_Tips_SpendGem final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_SpendGem";

    void InitWithData(int gemCount);
    void Init() override;
    void ShowLog(std::string_view text) const;

    int mSpendGem_ = 0;
    std::function<void()> mConfirmCallBack_;

private:
    void OnDisposed() override;

    View<Text> mText{this, "Text"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
};
