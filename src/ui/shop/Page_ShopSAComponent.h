#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton/Skeleton.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "services/sdk/KeloSdk.h"
#include "ui/shop/EpicBoxCells.h"
#include "ui/shop/ShopCells.h"

class PaymentKAC;
class KAC;
class CustomGift;
class ScrollRectCenter;
namespace PlaneTcp {
class DiamondHourlyShop;
}
class TreasureBox;
class BaseEquipmentData;
class ShopEpicAwardData;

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
    /// The obsidian chest's animations: while the openings count towards the perfect chest, and once it is due.
    static constexpr std::string_view kEpicCountingClip = "box6";
    static constexpr std::string_view kEpicDueClip = "box11";

    // The gem and gold packs.

    int IndexConvertToPayId(int index) const;
    int GetGoldCount(int index) const;
    /// Takes the gems and shows the gold; `goldCount` is what the server granted, or 0 on the local road.
    void GoldSellBtnEvent(int index, int goldCount);
    /// What the server's answer to a video brings, which the player gets also when the page has gone meanwhile.
    static void GoldSellByVideo(const Handle<Page_ShopSAComponent>& page, int goldCount, bool isTicket);
    static void DiamondSellByVideo(const Handle<Page_ShopSAComponent>& page, int diamondCount, bool isTicket);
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

    // The gift sections, the links to other stores and the hourly gem shop.

    void InitStageGiftInfo();
    /// The menu calls it as the page comes into view: the stage gifts slide in from their far end.
    void ScrollStageGiftRect();
    Routine WaitToScrollStageGiftRect();
    void InitFighterPack();
    void RefreshFighterPackAndSuperValuePack();
    void InitMonthlyGiftInfo();
    void CheckMonthlyGift();
    void InitCustomGiftInfo();
    void CheckCustomGift();
    void InitLoginGiftInfo();
    void CheckLoginGiftInfo();
    bool IsGetedLoginGift() const;
    void DoUpdateLoginGiftTimeLogic();
    void InitVantorExchange();
    void InitSelfServiceShop();
    /// A refresh keeps the selection's analytics quiet.
    void InitDiamondShopSellInfo(bool isRefresh);
    void DoDiamondShopUpdate();
    int HourlyCellCount() const { return static_cast<int>(mDiamondShopItemList_.size()); }

    // The lucky epic box: prizes for obsidian chests opened while it runs.

    void CheckLuckyEpic();
    void DoUpdateLuckyEpicBoxLogic();
    void InitEipcBoxUI();
    void RefreshEipcBox(bool init);
    void ShowEipcBoxAwards(int index);
    void SelectEipcAwardEquip(int index);
    void CheckToScrollEpicAwardsSuitable();
    /// Claims the open prize with the chosen piece, or with its random item.
    void ClaimEpicAward();
    /// The chest section grows by the prize row and by the open prize's panel.
    void FitChestGroup();
    int CurEpicBoxIndex() const { return curEpicBoxIndex; }
    const std::shared_ptr<BaseEquipmentData>& CurEpicEquipData() const { return curEpicEquipData; }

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
    View<Button> Btn_GoldenChestRate{this, "Btn_GoldenChestRate"};
    View<Button> Btn_ObsidianChestRate{this, "Btn_ObsidianChestRate"};
    View<Node> Btn_DropRate_G{this, "Btn_DropRate_G"};
    View<Node> Btn_DropRate_O{this, "Btn_DropRate_O"};
    View<Node> Title_Chest_Activity{this, "Title_Chest_Activity"};
    View<Node> Title_Chest_NoActivity{this, "Title_Chest_NoActivity"};
    View<Text> Text_Chest_Activity{this, "Text_Chest_Activity"};
    // The lucky epic box's layout.
    View<Node> OChest_Layout_0_1{this, "OChest_Layout_0_1"};
    View<Node> Dividing_Line{this, "Dividing_Line"};
    View<Text> Text_OpenCount_Total{this, "Text_OpenCount_Total"};
    View<Slider> Slider_OpenCount_1{this, "Slider_OpenCount_1"};
    View<Icon_OpenCountChestSAComponent> Icon_OpenCountChest{this, "Icon_OpenCountChest"};
    View<Node> Bg_SelectEquip{this, "Bg_SelectEquip"};
    View<Button> Btn_CloseSelectEquip{this, "Bg_SelectEquip/Btn_CloseSelectEquip"};
    View<Button> Btn_SelectEquip_Claim{this, "Bg_SelectEquip/Btn_SelectEquip_Claim"};
    View<Node> Btn_SelectEquip_Unfinished{this, "Bg_SelectEquip/Btn_SelectEquip_Unfinished"};
    View<Node> Text_SelectEquip_Claimed{this, "Bg_SelectEquip/Text_SelectEquip_Claimed"};
    View<Text> Text_SelectEquip_Desc{this, "Bg_SelectEquip/Text_SelectEquip_Desc"};
    View<Node> Bg_SelectEquip_Selected{this, "Bg_SelectEquip/Bg_SelectEquip_Selected"};
    View<ItemEpicEquipSAComponent> ItemEpicEquip{this, "ItemEpicEquip"};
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
    View<engine::Skeleton> SkeletonView_MythicalBox{this, "Mythical_Box/SkeletonView_MythicalBox"};
    View<Node> MythicalChest_Reward{this, "MythicalChest_Reward"};

    // The gift sections' views.
    View<Node> StageGiftGroup{this, "StageGiftGroup"};
    View<ScrollView> StageGift_ScrollView{this, "StageGift_ScrollView"};
    View<Node> StageGift{this, "StageGift"};
    View<Node> SpecialGift{this, "SpecialGift"};
    View<Node> SpecialGift_Comet{this, "SpecialGift_Comet"};
    View<Button> Btn_StageGift_L{this, "Btn_StageGift_L"};
    View<Button> Btn_StageGift_R{this, "Btn_StageGift_R"};
    View<Node> NewPlaneGroup{this, "NewPlaneGroup"};
    View<ScrollView> NewPlane_ScrollView{this, "NewPlane_ScrollView"};
    View<Node> PlanePack{this, "PlanePack"};
    View<Button> Btn_NewPlane_L{this, "Btn_NewPlane_L"};
    View<Button> Btn_NewPlane_R{this, "Btn_NewPlane_R"};
    View<Node> SuperValuePack{this, "SuperValuePack"};
    View<Node> PlanePromotion{this, "PlanePromotion"};
    View<Button> Btn_PromotionGift{this, "Btn_PromotionGift"};
    View<Node> MonthlyGiftPack{this, "MonthlyGiftPack"};
    View<Button> Btn_MonthlyGift{this, "Btn_MonthlyGift"};
    View<Node> CustomGiftGroup{this, "CustomGift"};
    View<Button> Bg_Custom{this, "Bg_Custom"};
    View<Node> DailyItemGroup{this, "DailyItemGroup"};
    View<Button> Bg_DailyItem{this, "Bg_DailyItem"};
    View<Node> Bg_DailyItem_Mask{this, "Bg_DailyItem_Mask"};
    View<Node> Mark_Hint_DailyFreePack{this, "Mark_Hint_DailyFreePack"};
    View<Text> Text_EndTime{this, "Text_EndTime"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};
    View<Node> Daily_Item{this, "Daily_Item"};
    View<Node> Img_Add{this, "Img_Add"};
    View<Node> VantorTokenShop{this, "VantorTokenShop"};
    View<Button> Btn_VantorToken{this, "Btn_VantorToken"};
    View<Node> ShoppingMallGroup{this, "ShoppingMallGroup"};
    View<Button> Bg_ShoppingMall{this, "Bg_ShoppingMall"};
    View<Node> GemUseGroup{this, "GemUseGroup"};
    View<Btn_AdvItemSAComponent> Btn_AdvItem{this, "Btn_AdvItem"};
    View<Btn_BuyItemSAComponent> Btn_BuyItem{this, "Btn_BuyItem"};
    View<Text> Text_Time{this, "Text_Time"};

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
    static void OnVideoAnswer(const Handle<Page_ShopSAComponent>& page, bool gems, bool isTicket, bool success,
                              const std::shared_ptr<class RewardItems>& increase);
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
    Handle<Node> mBoxClickOpenTips_;
    int64_t mLuckyEpicEndTime = 0;

    /// Gives a carousel its arrows, which show while there is a cell on their side.
    void WireCarousel(const Handle<ScrollView>& view, const Handle<Button>& left, const Handle<Button>& right);
    void ShowDiamondShop(const PlaneTcp::DiamondHourlyShop& shop, bool isRefresh);
    void ClaimLoginGift();

    bool lastShowFighterTag = true;
    bool lastShowDarkFighterTag = true;
    bool lastShowLightFighterTag = true;
    bool lastShowSageFighterTag = true;
    bool lastShowMirrorFighterTag = true;
    /// The five planes' packs, in the order of the carousel.
    std::array<Handle<Node>, 5> mPlanePacks_;
    bool mInitPlanePromotionTag = false;
    std::vector<Handle<Node>> mLoginGiftItems_;
    std::string LoginGiftTimeStr;
    bool updateLoginGiftTag = false;
    std::shared_ptr<CustomGift> mCustomGift_;
    bool mUpdateCustomGiftTag_ = false;
    std::vector<Handle<Node>> mDiamondShopItemList_;
    int64_t mDiamondShopCountDown_ = 0;
    std::string mDiamondShopCountDownStr_;

    bool UpdateLuckyEpicBoxTag = false;
    bool InitEipcBoxUITag = false;
    std::string EipcBoxOpenCountStr;
    std::vector<std::shared_ptr<ShopEpicAwardData>> mShopEpicAwardData;
    std::vector<Handle<Icon_OpenCountChestSAComponent>> mEpicAwardItemList;
    int curEpicBoxIndex = 0;
    std::shared_ptr<BaseEquipmentData> curEpicEquipData;
    std::vector<Handle<ItemEpicEquipSAComponent>> mEpicEquipItemList;
};
