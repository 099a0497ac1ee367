#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "services/sdk/KeloSdk.h"
#include "ui/shop/ShopCells.h"

class PaymentKAC;
class TreasureBox;
class BaseEquipmentData;

/// The shop page of the main menu: one long scroll of sections. This class runs the frame of the page, the gem and
/// gold packs with their free daily videos, and the chests with the wishing bottle in front of them.
class Page_ShopSAComponent final : public Component {
public:
    /// Positions in the list of sections, which other windows scroll to.
    static constexpr int PageShopIndex_MonthlyGift = 4;
    static constexpr int PageShopIndex_ChestGroup = 6;
    static constexpr int PageShopIndex_GemGroup = 7;
    static constexpr int PageShopIndex_CoinGroup = 8;
    static constexpr int PageShopIndex_VantorExchange = 9;
    static constexpr int PageShopIndex_SelfShop = 10;
    /// Above this stage a chest asks for a wish first.
    static constexpr int UnLock_WishingBottle = 6;

    // The gem and gold packs.

    int IndexConvertToPayId(int index) const;
    int GetGoldCount(int index) const;
    /// Takes the gems and shows the gold; `goldCount` is what the server granted, or 0 on the local road.
    void GoldSellBtnEvent(int index, int goldCount);
    void GoldSellByVideo(int goldCount, bool isTicket);
    void DiamondSellByVideo(int diamondCount, bool isTicket);
    void RefreshDiamondSellInfo();
    void RefreshGoldSellInfo();
    void RefreshDiamondFirstBuyInfo();
    void RefreshDiamondChargeInfo();
    void InitMonthCardSellInfo();
    void BuyDiamond(int index);
    void BuyGold(int index);
    /// The gold pack once the spend-gem question has been answered yes.
    void ConfirmBuyGold(int index);
    void OnAdEventGetDiamondCallBack(KeloSdk::AdEventType type, int id, const std::string& tag, int adType);
    void OnAdEventGetGoldCallBack(KeloSdk::AdEventType type, int id, const std::string& tag, int adType);

    // The frame.

    Routine ScrollToItem(int index, float yoffset);
    void ScrollToItemImmediately(int index, float yoffset);
    void ForceLayout();
    void DoForceLayout();
    void CheckHasNotch();

    // The chests.

    void CheckOpenTreasureBoxUI();
    void initTreasureBoxInfo();
    void RefreshKeyCount();
    void RefreshVideoAdShow();
    void RefreshWishingBattle();
    void ResetLegendBoxControl();
    void DoUpdateTreasureBoxLogic();
    static std::string GetTimeStr(int totalSeconds);
    void CheckLegendMustEpicText();
    void ShowEpicBoxProgress();
    void OnAdEventCallBack(KeloSdk::AdEventType type, int id, const std::string& tag, int adType);
    /// Whether a chest must wait for a wish: then the wishing bottle opens instead.
    bool WishingBottleGate();

    /// What a tap on each chest button does.
    void OpenFreeGoldBox();
    void OpenGoldBoxWithGems();
    void OpenGoldBoxWithKey();
    void OpenTenGoldBoxesWithGems();
    void OpenTenGoldBoxesWithKeys();
    void OpenFreeLegendBox();
    void OpenLegendBoxWithGems();
    void OpenLegendBoxWithKey();
    void OpenTenLegendBoxesWithGems();
    void OpenTenLegendBoxesWithKeys();

    bool IsTcpRunning() const { return isTcpRunning; }

    View<ScrollView> Scroll_View{this, "Scroll_View"};
    View<Node> scrollContentRect{this, "Scroll_View/Content"};
    View<Node> AdaptEmpty{this, "AdaptEmpty"};
    View<Node> ChestGroup{this, "ChestGroup"};
    View<Node> GoldenChest{this, "GoldenChest"};
    View<Node> ObsidianChest{this, "ObsidianChest"};

    View<Btn_AdvGemSAComponent> Btn_AdvGem{this, "Btn_AdvGem"};
    View<Btn_BuyGemSAComponent> Btn_BuyGem{this, "Btn_BuyGem"};
    View<Node> Btn_BuyLoyaltyCard{this, "Btn_BuyLoyaltyCard"};
    View<Node> Title_Gem_Activity{this, "Title_Gem_Activity"};
    View<Node> Title_Gem_NoActivity{this, "Title_Gem_NoActivity"};
    View<Node> Text_DoubleGem{this, "Text_DoubleGem"};
    View<Node> Text_DoubleGem_Half{this, "Text_DoubleGem_Half"};
    View<Btn_AdvCoinSAComponent> Btn_AdvCoin{this, "Btn_AdvCoin"};
    View<Btn_BuyCoinSAComponent> Btn_BuyCoin{this, "Btn_BuyCoin"};

    // The chests' views.
    View<Button> Btn_Free_G{this, "Btn_Free_G"};
    View<Node> Icon_VideoAd{this, "Btn_Free_G/Icon_VideoAd"};
    View<Node> Icon_VideoTicket{this, "Btn_Free_G/Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Btn_Free_G/Icon_VideoTicket/Text_VideoTicket_Num"};
    View<Button> Btn_Gem_G{this, "Btn_Gem_G"};
    View<Text> Text_TMP_Price_G{this, "Btn_Gem_G/Text_TMP_Price_G"};
    View<Button> Btn_Key_G{this, "Btn_Key_G"};
    View<Text> Text_TMP_KeyNum_G{this, "Btn_Key_G/Text_TMP_KeyNum_G"};
    View<Button> Btn_Gem_Gx10{this, "Btn_Gem_Gx10"};
    View<Text> Text_TMP_Price_Gx10{this, "Btn_Gem_Gx10/Text_TMP_Price_Gx10"};
    View<Button> Btn_Key_Gx10{this, "Btn_Key_Gx10"};
    View<Text> Text_TMP_KeyNumGx10{this, "Btn_Key_Gx10/Text_TMP_KeyNumGx10"};
    View<Text> Text_TMP_Countdown_G{this, "Text_TMP_Countdown_G"};
    View<Button> Btn_Free_O{this, "Btn_Free_O"};
    View<Button> Btn_Gem_O{this, "Btn_Gem_O"};
    View<Text> Text_TMP_Price_O{this, "Btn_Gem_O/Text_TMP_Price_O"};
    View<Button> Btn_Key_O{this, "Btn_Key_O"};
    View<Text> Text_TMP_KeyNum_O{this, "Btn_Key_O/Text_TMP_KeyNum_O"};
    View<Button> Btn_Gem_Ox10{this, "Btn_Gem_Ox10"};
    View<Text> Text_TMP_Price_S{this, "Btn_Gem_Ox10/Text_TMP_Price_S"};
    View<Button> Btn_Key_Ox10{this, "Btn_Key_Ox10"};
    View<Text> Text_TMP_KeyNum_Ox10{this, "Btn_Key_Ox10/Text_TMP_KeyNum_Ox10"};
    View<Text> Text_TMP_Countdown_O{this, "Text_TMP_Countdown_O"};
    View<Text> Text_ObsidianChestx1_Tips1{this, "Text_ObsidianChestx1_Tips1"};
    View<Node> Text_ObsidianChestx1_Tips2{this, "Text_ObsidianChestx1_Tips2"};
    View<Node> Text_ObsidianChestx10_Tips{this, "Text_ObsidianChestx10_Tips"};
    View<Node> Text_ObsidianChestx10_Tips2{this, "Text_ObsidianChestx10_Tips2"};
    View<Button> Btn_WishingBottle{this, "Btn_WishingBottle"};
    View<Node> WishingBottle_On{this, "Btn_WishingBottle/WishingBottle_On"};
    View<Node> WishingBottle_Off{this, "Btn_WishingBottle/WishingBottle_Off"};
    View<Button> Btn_WishingBottle_Activity{this, "Btn_WishingBottle_Activity"};
    View<Node> WishingBottle_Activity_On{this, "Btn_WishingBottle_Activity/WishingBottle_Activity_On"};
    View<Node> WishingBottle_Activity_Off{this, "Btn_WishingBottle_Activity/WishingBottle_Activity_Off"};
    View<Node> Btn_DropRate_G{this, "Btn_DropRate_G"};
    View<Node> Btn_DropRate_O{this, "Btn_DropRate_O"};
    View<Node> LuckyEpicLayout{this, "LuckyEpicLayout"};
    View<Text> Text_Chest_Activity{this, "Text_Chest_Activity"};
    // The epic chest's progress.
    View<Node> Title_Epic{this, "Title_Epic"};
    View<Node> Title_PerfectEpic{this, "Title_PerfectEpic"};
    View<Node> OChest_Layout_0{this, "OChest_Layout_0"};
    View<Slider> Slider_Epic{this, "OChest_Layout_0/Slider_Epic"};
    View<Text> Text_MythicalBox_Tips{this, "OChest_Layout_0/Text_MythicalBox_Tips"};
    View<Text> Text_Mythical_BoxNum{this, "OChest_Layout_0/Text_Mythical_BoxNum"};
    View<Node> Bg_Desc2{this, "Bg_Desc2"};
    View<Node> Text_Desc1a{this, "Text_Desc1a"};
    View<Button> Mythical_Box{this, "Mythical_Box"};
    View<Node> MythicalChest_Reward{this, "MythicalChest_Reward"};

private:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;
    void RegisterRefreshEvents();
    void InitDiamondSellInfo();
    void InitGoldSellInfo();
    void OnPaymentResult(const std::string& payId);
    void OnVideoGems();
    void OnVideoGold();
    void OnVideoAnswer(bool gems, bool isTicket, bool success, const std::shared_ptr<class RewardItems>& increase);
    /// The window shows and grants the pieces even when the page has gone meanwhile.
    static void OpenChestWindow(int boxType, bool keyOpen,
                                const std::vector<std::shared_ptr<BaseEquipmentData>>& pieces,
                                std::function<void()> afterAnimation, bool isTeach = false);
    static void KeepWish(int wish, int wishRate);
    /// Sends a chest purchase and, for a reply with pieces, runs `opened`.
    void BuyChest(int index, int openMode,
                  std::function<void(const std::vector<std::shared_ptr<BaseEquipmentData>>&)> opened,
                  bool isTeach = false, bool oldRequest = false);
    void WireChestButtons();
    void ShowOnceFree(bool gold, bool free, int keys);
    /// How much of the scroll shows at once.
    float ViewHeight() const;

    /// The page's sections in the order of the scroll.
    std::vector<Handle<Node>> mScrollItems;
    std::vector<Handle<Btn_BuyGemSAComponent>> DiamondSellItemList;
    std::vector<Handle<Btn_BuyCoinSAComponent>> goldSellItemList;
    std::vector<int> indexToPayIdDict_;
    bool isTcpRunning = false;
    bool IsDiamondSellInfoInit = false;
    bool IsGoldSellInfoInit = false;
    int mRemoteDoubleGems_Int = -1;
    std::shared_ptr<PaymentKAC> netGiftData;
    float timeInterval = 1.f;
    bool mIsDestory_ = false;

    std::shared_ptr<TreasureBox> mGoldBoxData, mLegendBoxData, mSuperLegendBoxData, mSuperGoldBoxData;
    int mGoldBoxCostTime = 0;
    int mLegendBoxCostTime = 0;
    bool isInitTreasureBoxData = false;
    std::optional<bool> lastTreasureBoxOpenTag;
    bool startTiming = false;
    std::string mEpicTipStr_;
    std::string MythicalBoxStr;
    Handle<Node> mBoxClickOpenTips_;
    int64_t mLuckyEpicEndTime = 0;
};
