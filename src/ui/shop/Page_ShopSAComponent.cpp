/*
 * Runs the shop page: it fills the chest, gift, gem and gold sections at start, then keeps them
 * current through named UI events and a slow tick in Update. Gem packs go to the payment code,
 * gold packs are bought with gems after a question, and a daily video or ticket gives free gems or
 * gold. Cells must be built before the sell-info refreshes do anything, since those return early
 * until then. Replies and popups can outlast the page, so their callbacks hold a handle and still
 * grant what was earned when the page is gone.
 */
#include "ui/shop/Page_ShopSAComponent.h"

#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/ChargeType.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/payments/ShopPacks.h"
#include "game/session/AppFocus.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/session/HangarRequests.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/PersonFields.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/RewardSets.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/shop/UI_ChestRate_Popup.h"
#include "ui/shop/UI_LackShop_Gem.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

// ScrollToItem waits this long before it measures the sections, so changes made in the same frame
// can settle first.
constexpr float kScrollWait = 0.1f;
constexpr float kScrollSeconds = 0.3f;
// Replaces the caller's offset when scrolling to the coin section while a later section is active,
// so the page stops 300 units short of the usual target.
constexpr float kCoinGroupOffset = -300.f;
// Used as the visible height when the page has no Scroll_View.
constexpr float kScreenHeight = 1280.f;
// Counted in real time, so the delayed layout does not depend on the game's time scale.
constexpr float kLayoutDelay = 0.1f;
constexpr int kNoVideoTip = 41;
constexpr int kNoNetworkTip = 39;
// Caps the step from a cell's index to a ChargeType, so RefreshDiamondChargeInfo asks for no more
// than six consecutive types from eDiamond1.
constexpr int kGemPackKinds = 6;
constexpr std::string_view kVideoPlacement = "freevideo";
/// The names of the page's sections, in the order of the scroll.
constexpr std::array<std::string_view, 13> kSections{
    "AdaptEmpty",        "StageGiftGroup", "NewPlaneGroup", "SuperValuePack", "MonthlyGiftPack",
    "CustomGift",        "ChestGroup",     "GemGroup",      "CoinGroup",      "VantorTokenShop",
    "ShoppingMallGroup", "DailyItemGroup", "GemUseGroup"};

// A node without a UiRect counts as 0, so it adds nothing to the scroll sums.
float HeightOf(const Node& node) {
    const auto rect = node.GetComponent<UiRect>();
    return rect ? rect->LocalRect().height : 0.f;
}

// One ticket is enough to swap the video icon for the ticket icon, which matches the test in
// OnVideoGems and OnVideoGold that spends a ticket instead of showing an ad. Parts that are absent
// are skipped.
void ShowTicketMark(const Handle<Node>& ticketIcon, const Handle<Node>& videoIcon, const Handle<Text>& count) {
    const int tickets = Running<Storage>().GetMovieTicketCount();
    if (ticketIcon) ticketIcon->SetActive(tickets >= 1);
    if (videoIcon) videoIcon->SetActive(tickets < 1);
    if (count) count->SetText(std::to_string(tickets));
}

}  // namespace

// Fills the sections first, then lays them out, and only then registers the refresh events, so no
// event handler meets a half-built page.
void Page_ShopSAComponent::OnStart() {
    // A section that is not found still takes its place in the list as an empty handle. Scroll
    // indexes are positions in kSections, so dropping one would shift all the later ones.
    for (const std::string_view name : kSections) mScrollItems.push_back(GetNode().FindDescendant(name));
    CheckHasNotch();
    const auto& gems = Running<ShopCatalogue>().GetDiamonSellInfo();
    // An empty catalogue entry is stored as -1, which keeps the list in step with the pack
    // indexes.
    for (const auto& pack : gems) indexToPayIdDict_.push_back(pack ? pack->mFeeIndex : -1);
    // The chest section starts hidden, and the event handlers below read an inactive ChestGroup as
    // a section still to be filled.
    ChestGroup.SetActive(false);
    CheckOpenTreasureBoxUI();
    RefreshWishingBattle();
    netGiftData = Running<Purchases>().mPaymentKAC_;
    InitStageGiftInfo();
    if (!Manager<RemoteSettings>().mIsShowPromotionTag_) InitFighterPack();
    RefreshFighterPackAndSuperValuePack();
    InitMonthlyGiftInfo();
    InitCustomGiftInfo();
    InitLoginGiftInfo();
    InitVantorExchange();
    InitSelfServiceShop();
    GemUseGroup.SetActive(false);
    // The false here marks the first fill; the RefreshDiamondShop event calls the same method with
    // true.
    InitDiamondShopSellInfo(false);
    InitMonthCardSellInfo();
    InitDiamondSellInfo();
    InitGoldSellInfo();
    ShowEpicBoxProgress();
    ForceLayout();
    RegisterRefreshEvents();
    if (Mythical_Box) {
        // The reward panel stays up for three seconds. Taps during that time are ignored, so a
        // second timer cannot start and hide the panel early on a later showing.
        Mythical_Box->OnClick.Add(this, [this] {
            if (!MythicalChest_Reward || MythicalChest_Reward->IsActive()) return;
            MythicalChest_Reward->SetActive(true);
            CallAfter(Seconds(3), [this] { MythicalChest_Reward.SetActive(false); });
        });
    }
    // Both buttons open the same popup and differ only in the value given to Init. That value is
    // captured by copy, because the loop variable is gone by the time of the tap.
    for (const auto& [button, op] : {std::pair(Handle<Button>(Btn_GoldenChestRate), UI_ChestRate_Popup::kGolden),
                                     std::pair(Handle<Button>(Btn_ObsidianChestRate), UI_ChestRate_Popup::kObsidian)}) {
        if (!button) continue;
        button->OnClick.Add(this, [op] {
            if (const auto rates =
                    UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_ChestRate_Popup>(UI_ChestRate_Popup::kName))
                rates->Init(op);
        });
    }
    Btn_DropRate_G.SetActive(false);
    Btn_DropRate_O.SetActive(false);
    CheckLuckyEpic();
    CheckOpenTreasureBoxUI();
}

// Ties the page to the UI events and the tutorial. An event may have several listeners here:
// PaymentResultWithPayload redraws the fighter and value packs, rebuilds the stage gifts and runs
// OnPaymentResult, each in its own handler.
void Page_ShopSAComponent::RegisterRefreshEvents() {
    UI_Manager::Listen(this, "UpdateShopUI_ScrollTo", [this](const std::string& text) {
        // The event carries the section index as text. Text with no leading number, or one too
        // large for an int, makes stoi throw, and the scroll request is dropped.
        int index = 0;
        try {
            index = std::stoi(text);
        } catch (const std::exception&) {
            return;
        }
        StartRoutine(ScrollToItem(index, 0.f));
    });
    UI_Manager::Listen(this, "ShopUI_EnablePageShop", [this] {
        if (Scroll_View) Scroll_View->SetScrolls(UiAxis::eAxisY, true);
    });
    UI_Manager::Listen(this, "UpdateShopUI_RefreshKeyCount", [this] {
        // A change in keys can arrive while the chest section is still hidden. It is filled and
        // laid out first, and then the key counts are written.
        if (ChestGroup && !ChestGroup->IsActive()) {
            initTreasureBoxInfo();
            ForceLayout();
        }
        RefreshKeyCount();
    });
    // Shared by CheckOpen and RefreshPageShop. It copies the gift data anew before the redraws,
    // and puts the layout off for a moment so that it measures the sections after they have
    // changed.
    const auto recheck = [this] {
        netGiftData = Running<Purchases>().mPaymentKAC_;
        RefreshDiamondFirstBuyInfo();
        CheckOpenTreasureBoxUI();
        if (Manager<TutorialFlags>().mOpenTreasureBoxTag_ && mBoxClickOpenTips_) mBoxClickOpenTips_->Destroy();
        CallAfter(RealSeconds(kLayoutDelay), [this] { ForceLayout(); });
    };
    UI_Manager::Listen(this, "CheckOpen", recheck);
    UI_Manager::Listen(this, "RefreshPageShop", recheck);
    const auto gifts = [this] {
        InitStageGiftInfo();
        InitLoginGiftInfo();
        CheckCustomGift();
    };
    UI_Manager::Listen(this, "CheckOpen", gifts);
    UI_Manager::Listen(this, "RefreshPageShop", gifts);
    for (const std::string_view event :
         {"RefreshPageShop", "PaymentResultWithPayload", "RefreshFighterPackAndSuperValuePack"})
        UI_Manager::Listen(this, event, [this] { RefreshFighterPackAndSuperValuePack(); });
    // A paid stage gift or first-pay gift leaves the carousel.
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this] { InitStageGiftInfo(); });
    UI_Manager::Listen(this, "CheckPaymentKAC_Refresh", [this] { CheckLoginGiftInfo(); });
    UI_Manager::Listen(this, "CheckCustomGift", [this] { CheckCustomGift(); });
    UI_Manager::Listen(this, "RefreshDiamondShop", [this] { InitDiamondShopSellInfo(true); });
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
    UI_Manager::Listen(this, "KeloSdk_RefreshChargePriceInfo", [this] { RefreshDiamondChargeInfo(); });
    // Reports a free-chest video only while its button is itself active, so a hidden offer is not
    // counted as shown.
    UI_Manager::Listen(this, "ShopDodot", [this] {
        if (Btn_Free_G && Btn_Free_G->GetNode().IsActive())
            analytics::TrackEvent("Store_video", "text,legendarychest_show");
        if (Btn_Free_O && Btn_Free_O->GetNode().IsActive()) analytics::TrackEvent("Store_video", "text,epicchest_show");
    });
    UI_Manager::Listen(this, "RefreshMonthCard", [this] { InitMonthCardSellInfo(); });
    UI_Manager::Listen(this, "RefreshShow_AD", [this] { RefreshVideoAdShow(); });
    UI_Manager::Listen(this, "RefreshWishingBattleState", [this](const std::string& text) {
        if (text == "pop") UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_WishingBottle");
        RefreshWishingBattle();
    });
    UI_Manager::Listen(this, "ShowEpicBoxProgressBuy", [this] { ShowEpicBoxProgress(); });
    // The refreshes come first because they decide whether the two video buttons are active, and
    // the tracking below reads that state.
    UI_Manager::Listen(this, "Enter_Shop_UI", [this] {
        RefreshDiamondSellInfo();
        RefreshGoldSellInfo();
        RefreshVideoAdShow();
        HangarRequests& fields = Manager<HangarRequests>();
        if (!fields.m_IsTrackDailyShopAdsFree) return;
        if (Btn_AdvCoin && Btn_AdvCoin->GetNode().IsActive()) analytics::TrackEvent("shopcoins_video_show");
        if (Btn_AdvGem && Btn_AdvGem->GetNode().IsActive()) analytics::TrackEvent("shopgems_video_show");
        // Clearing the flag makes the two events go out once; later entries return above until the
        // flag is set again.
        fields.m_IsTrackDailyShopAdsFree = false;
    });
    UI_TutorManager& tutor = *UI_TutorManager::GetInstance();
    // The tutorial holds this callback by name outside the page, so it captures a handle and
    // checks it, and OnDestroy removes it under the same name.
    tutor.AddAssignCallback("_Roll", [self = Handle<Page_ShopSAComponent>(this)] {
        if (!self) return;
        // Vertical scrolling is locked so the player cannot drag the chests away during the step.
        // The _EnablePageShop callback or the ShopUI_EnablePageShop event unlocks it.
        if (self->Scroll_View) self->Scroll_View->SetScrolls(UiAxis::eAxisY, false);
        self->StartRoutine(self->ScrollToItem(PageShopIndex_ChestGroup, 0.f));
    });
    tutor.AddAssignCallback("_EnablePageShop", [self = Handle<Page_ShopSAComponent>(this)] {
        if (self && self->Scroll_View) self->Scroll_View->SetScrolls(UiAxis::eAxisY, true);
    });
}

// Takes back the callbacks that were given to objects outliving the page. The ad handlers capture
// the bare page pointer, so they must not stay registered after this.
void Page_ShopSAComponent::OnDestroy() {
    mIsDestory_ = true;
    if (const auto tutor = UI_TutorManager::GetInstance()) {
        tutor->RemoveAssignCallback("_Roll");
        tutor->RemoveAssignCallback("_EnablePageShop");
    }
    KeloSdkListener::OnAdEvent->RemoveOwner(this);
}

// Runs the timed parts at most once per second instead of every frame. With frames of 0.4 the sum
// goes 0.4, 0.8, 1.2, so the third frame runs them; the extra 0.2 is dropped because the sum
// restarts at 0.
void Page_ShopSAComponent::Update() {
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    timeInterval = 0.f;
    DoUpdateTreasureBoxLogic();
    DoUpdateLuckyEpicBoxLogic();
    DoUpdateLoginGiftTimeLogic();
    DoDiamondShopUpdate();
}

// The frame.

void Page_ShopSAComponent::CheckHasNotch() {
    // AdaptEmpty is the first entry of kSections, so when a notch makes it active its height also
    // counts in each scroll to a later section.
    if (!AdaptEmpty) return;
    const bool notch = KeloSdk::Instance().HasNotch();
    AdaptEmpty->SetActive(notch);
    if (notch) {
        if (const auto rect = AdaptEmpty->GetComponent<UiRect>())
            rect->SetSizeDelta({100.f, static_cast<float>(KeloSdk::Instance().GetNotchHeight())});
    }
}

float Page_ShopSAComponent::ViewHeight() const {
    return Scroll_View ? HeightOf(Scroll_View->GetNode()) : kScreenHeight;
}

// Scrolls with a short tween so that the given section comes to the top. The target is the summed
// height of the active sections before it, limited by how far the content can move.
Routine Page_ShopSAComponent::ScrollToItem(int index, float yoffset) {
    const Handle<Page_ShopSAComponent> self(this);
    co_await Seconds(kScrollWait);
    // The page may have been destroyed during the wait, so no member is touched before this check.
    if (!self) co_return;
    const auto& items = mScrollItems;
    if (index < 0 || index >= static_cast<int>(items.size()) || !scrollContentRect) co_return;
    // One active section after the coins is enough to apply the fixed offset; when the coins are
    // the last active section, the caller's offset stands.
    if (index == PageShopIndex_CoinGroup) {
        for (int later = index + 1; later < static_cast<int>(items.size()); ++later)
            if (items[later] && items[later]->IsActive()) yoffset = kCoinGroupOffset;
    }
    float sum = 0.f;
    for (int i = 0; i < index; ++i)
        if (items[i] && items[i]->IsActive()) sum += HeightOf(*items[i]);
    // With 700 of active sections above, a content height of 2400 and a view of 1280, the limit is
    // 1120 and the target is 700. With 1500 above, the target would be 1120, the end of the
    // content.
    const float target = std::min(sum, HeightOf(*scrollContentRect) - ViewHeight()) + yoffset;
    const auto rect = scrollContentRect->GetComponent<UiRect>();
    if (!rect) co_return;
    // The tween starts from at least 1, the same lower limit that ScrollToItemImmediately keeps.
    if (rect->AnchoredPosition().y < 1.f) rect->SetAnchoredPosition({rect->AnchoredPosition().x, 1.f});
    co_await Tween(this).MoveAnchored(*scrollContentRect, Axis::eY, target, kScrollSeconds);
}

// The same sum as ScrollToItem, but without the wait, the tween or the special coin offset.
void Page_ShopSAComponent::ScrollToItemImmediately(int index, float yoffset) {
    const auto& items = mScrollItems;
    if (index < 0 || index >= static_cast<int>(items.size()) || !scrollContentRect) return;
    float sum = 0.f;
    for (int i = 0; i < index; ++i)
        if (items[i] && items[i]->IsActive()) sum += HeightOf(*items[i]);
    const auto rect = scrollContentRect->GetComponent<UiRect>();
    if (!rect) return;
    const float target = std::min(sum, HeightOf(*scrollContentRect) - ViewHeight()) + yoffset;
    // If the content is shorter than the view, the limit is negative: 1000 minus 1280 gives -280,
    // and the position is then raised to 1.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, std::max(target, 1.f)});
}

void Page_ShopSAComponent::ForceLayout() {
    // The order runs from the two chests to their group and then to the whole scroll content, so
    // that each outer rebuild can use sizes already settled inside it.
    for (const Handle<Node> node : {Handle<Node>(GoldenChest), Handle<Node>(ObsidianChest), Handle<Node>(ChestGroup),
                                    Handle<Node>(scrollContentRect)}) {
        if (node) Layouts::RebuildNow(*node);
    }
}

void Page_ShopSAComponent::DoForceLayout() {
    CallAfter(RealSeconds(kLayoutDelay), [this] { ForceLayout(); });
}

// After a payment a hidden chest section is filled only if the equipment menu has been opened to
// the player; the gem cells' first-purchase marks are updated in either case.
void Page_ShopSAComponent::OnPaymentResult(const std::string& payId) {
    if (ChestGroup && !ChestGroup->IsActive() && Manager<TutorialFlags>().mEquipMenuOpenTag_) {
        initTreasureBoxInfo();
        ForceLayout();
    }
    RefreshDiamondFirstBuyInfo();
}

// The gem packs.

int Page_ShopSAComponent::IndexConvertToPayId(int index) const {
    // Returns -1 for an index outside the list as well as for an empty catalogue entry, so callers
    // have one value to test for no pay id.
    return index >= 0 && index < static_cast<int>(indexToPayIdDict_.size()) ? indexToPayIdDict_[index] : -1;
}

// OnStart calls this before the gem cells exist, and the refresh then returns at once; it has an
// effect when RefreshMonthCard arrives later.
void Page_ShopSAComponent::InitMonthCardSellInfo() {
    Btn_BuyLoyaltyCard.SetActive(false);
    RefreshDiamondSellInfo();
}

void Page_ShopSAComponent::InitDiamondSellInfo() {
    if (Btn_AdvGem) {
        if (Btn_AdvGem->Text_TMP_AdvGemNum)
            Btn_AdvGem->Text_TMP_AdvGemNum->Format(Manager<PersonFields>().shopVideoRewardGems);
        Btn_AdvGem->mButton->OnClick.Add(this, [this] { OnVideoGems(); });
    }
    // Without the template cell the init flag stays unset, and RefreshDiamondSellInfo keeps
    // returning early.
    if (!Btn_BuyGem) return;
    const auto& packs = Running<ShopCatalogue>().GetDiamonSellInfo();
    for (int k = 0; k < static_cast<int>(packs.size()); ++k) {
        const auto& pack = packs[k];
        // Pack 0 uses the cell already in the page. Later packs get copies of it under the same
        // parent, so they follow it in the layout.
        Handle<Btn_BuyGemSAComponent> cell = *Btn_BuyGem;
        if (k > 0) {
            const Handle<Node> copy = Instantiate(Btn_BuyGem->GetNode(), Btn_BuyGem->GetNode().Parent());
            copy->SetName(Format("Btn_BuyGem_{0}", k));
            cell = copy->GetComponent<Btn_BuyGemSAComponent>();
        }
        if (cell->imgIcon) pack->GetIcon(ItemLook::Into(*cell->imgIcon));
        if (cell->Text_TMP_Des) cell->Text_TMP_Des->SetText(pack->mDescription());
        if (cell->Text_TMP_GemNum) cell->Text_TMP_GemNum->SetText(Counts::CountText(pack->mCount));
        if (cell->Text_Extra) cell->Text_Extra->Format(Counts::CountText(pack->mCount));
        // Gives 1, 5, 10, 20 for k = 0 to 3, doubling from there. RefreshDiamondChargeInfo
        // replaces the text as soon as a non-empty store price is known.
        if (cell->Text_TMP_Price) cell->Text_TMP_Price->Format(k == 0 ? 1 : 5 << (k - 1));
        cell->Bg_Extra2.SetActive(k > 2);
        // The lambda copies k, so each button keeps its own pack index after the loop ends.
        cell->mButton->OnClick.Add(this, [this, k] { BuyDiamond(k); });
        DiamondSellItemList.push_back(cell);
    }
    IsDiamondSellInfoInit = true;
    RefreshDiamondSellInfo();
}

// The free video button and the first gem pack take turns: until the daily gems are claimed the
// video button shows, afterwards the pack does.
void Page_ShopSAComponent::RefreshDiamondSellInfo() {
    if (!IsDiamondSellInfoInit) return;
    if (Btn_AdvGem)
        ShowTicketMark(*Btn_AdvGem->Icon_VideoTicket_Ad_Gem, *Btn_AdvGem->Icon_VideoAd_Gem,
                       *Btn_AdvGem->Text_VideoTicket_Ad_Gem_Num);
    if (Btn_AdvCoin)
        ShowTicketMark(*Btn_AdvCoin->Icon_VideoTicket_Ad_Coin, *Btn_AdvCoin->Icon_VideoAd_Coin,
                       *Btn_AdvCoin->Text_VideoTicket_Ad_Coin_Num);
    const bool claimed = Manager<PersonFields>().isDailyDiamondGot;
    if (!DiamondSellItemList.empty() && DiamondSellItemList[0]) DiamondSellItemList[0]->GetNode().SetActive(claimed);
    if (Btn_AdvGem) {
        Btn_AdvGem->GetNode().SetActive(!claimed);
        // OnVideoGems disables the button while it looks for an ad, so an unclaimed offer is made
        // tappable again here.
        if (!claimed) Btn_AdvGem->mButton->SetInteractable(true);
    }
    RefreshDiamondFirstBuyInfo();
    RefreshDiamondChargeInfo();
}

void Page_ShopSAComponent::RefreshDiamondFirstBuyInfo() {
    Title_Gem_Activity.SetActive(true);
    Title_Gem_NoActivity.SetActive(false);
    // A negative value means the remote setting has not been read yet. Once it is 0 or more it is
    // kept for the life of the page.
    if (mRemoteDoubleGems_Int < 0) mRemoteDoubleGems_Int = RemoteInt("shop_double_gems");
    Text_DoubleGem.SetActive(mRemoteDoubleGems_Int != 2);
    Text_DoubleGem_Half.SetActive(mRemoteDoubleGems_Int == 2);
    // The extra mark is decided per pack, so buying one pack does not by itself clear the others.
    for (int k = 0; k < static_cast<int>(DiamondSellItemList.size()); ++k)
        if (DiamondSellItemList[k]) DiamondSellItemList[k]->Bg_Extra.SetActive(shop_packs::IsFirstGemPurchase(k));
}

void Page_ShopSAComponent::RefreshDiamondChargeInfo() {
    const Purchases& purchases = Running<Purchases>();
    for (int k = 0; k < static_cast<int>(DiamondSellItemList.size()) && k < kGemPackKinds; ++k) {
        // Relies on the gem charge types being consecutive: cell 0 asks for eDiamond1 and cell 2
        // for the type two places after it.
        const auto charge =
            purchases.GetChargeInfoByType(static_cast<ChargeType>(static_cast<int>(ChargeType::eDiamond1) + k));
        // A missing charge record or an empty price leaves the label as it was, so no cell ends up
        // without a price.
        const auto& cell = DiamondSellItemList[k];
        if (charge && cell && cell->Text_TMP_Price && !charge->price_real.empty())
            cell->Text_TMP_Price->SetText(charge->price_real);
    }
}

void Page_ShopSAComponent::BuyDiamond(int index) {
    // The purchase road takes it from here: the store, the server's word on the order, and the gems.
    Manager<Payments>().PayWithPayload(shop_packs::GemPackPayId(index), shop_packs::GemPackPayload(index));
}

// The gold packs.

int Page_ShopSAComponent::GetGoldCount(int index) const {
    return shop_packs::GoldPackAmount(index);
}

// Builds the gold cells the same way as the gem cells, with the first one as the template, then
// lets RefreshGoldSellInfo choose between the first cell and the free video button.
void Page_ShopSAComponent::InitGoldSellInfo() {
    const auto& packs = Running<ShopCatalogue>().GetGoldSellInfo();
    if (Btn_BuyCoin) {
        for (int k = 0; k < static_cast<int>(packs.size()); ++k) {
            const auto& pack = packs[k];
            Handle<Btn_BuyCoinSAComponent> cell = *Btn_BuyCoin;
            if (k > 0) {
                const Handle<Node> copy = Instantiate(Btn_BuyCoin->GetNode(), Btn_BuyCoin->GetNode().Parent());
                copy->SetName(Format("Btn_BuyCoin_{0}", k));
                cell = copy->GetComponent<Btn_BuyCoinSAComponent>();
            }
            if (cell->imgIcon) pack->GetIcon(ItemLook::Into(*cell->imgIcon));
            if (cell->Text_TMP_Des) cell->Text_TMP_Des->SetText(pack->mDescription());
            const int amount = GetGoldCount(k);
            if (cell->Text_TMP_CoinNum) {
                cell->Text_TMP_CoinNum->SetText(Counts::CountText(amount));
                const Handle<Text> label = *cell->Text_TMP_CoinNum;
                UI_Manager::Listen(this, "CheckOpen", [label, amount] {
                    if (label) label->SetText(Counts::CountText(amount));
                });
            }
            if (cell->Text_TMP_Price) cell->Text_TMP_Price->SetText(Counts::CountText(pack->mCost));
            // The first pack has no offer mark; pack 1 shows Text_Offer10 and pack 2 shows
            // Text_Offer20.
            cell->Img_Offer.SetActive(k > 0);
            cell->Text_Offer10.SetActive(k == 1);
            cell->Text_Offer20.SetActive(k == 2);
            cell->mButton->OnClick.Add(this, [this, k] { BuyGold(k); });
            goldSellItemList.push_back(cell);
        }
    }
    if (Btn_AdvCoin) {
        // The video button shows the amount of pack 0, the pack whose place it takes until the
        // daily gold is claimed.
        if (Btn_AdvCoin->Text_TMP_CoinNum_Adv)
            Btn_AdvCoin->Text_TMP_CoinNum_Adv->SetText(Counts::CountText(GetGoldCount(0)));
        Btn_AdvCoin->mButton->OnClick.Add(this, [this] { OnVideoGold(); });
    }
    IsGoldSellInfoInit = true;
    RefreshGoldSellInfo();
}

void Page_ShopSAComponent::RefreshGoldSellInfo() {
    if (!IsGoldSellInfoInit) return;
    // Both video buttons are redrawn, not just the coin one, because they share one ticket count
    // and spending a ticket on either changes both.
    if (Btn_AdvGem)
        ShowTicketMark(*Btn_AdvGem->Icon_VideoTicket_Ad_Gem, *Btn_AdvGem->Icon_VideoAd_Gem,
                       *Btn_AdvGem->Text_VideoTicket_Ad_Gem_Num);
    if (Btn_AdvCoin)
        ShowTicketMark(*Btn_AdvCoin->Icon_VideoTicket_Ad_Coin, *Btn_AdvCoin->Icon_VideoAd_Coin,
                       *Btn_AdvCoin->Text_VideoTicket_Ad_Coin_Num);
    const bool claimed = Manager<PersonFields>().isDailyGoldGot;
    if (Btn_AdvCoin) {
        Btn_AdvCoin->GetNode().SetActive(!claimed);
        if (!claimed) Btn_AdvCoin->mButton->SetInteractable(true);
    }
    if (!goldSellItemList.empty() && goldSellItemList[0]) goldSellItemList[0]->GetNode().SetActive(claimed);
}

// Only asks the question; nothing is spent until the player confirms. The confirm callback holds a
// handle because the question may outlive the page.
void Page_ShopSAComponent::BuyGold(int index) {
    const auto question = UI_Manager::Open<UI_Tips_SpendGem>();
    if (!question) return;
    question->InitWithData(shop_packs::GoldPackPrice(index));
    const Handle<Page_ShopSAComponent> self(this);
    question->mConfirmCallBack_ = [self, index] {
        if (self) self->ConfirmBuyGold(index);
    };
}

// Carries out a confirmed purchase. Without TCP it goes straight to GoldSellBtnEvent with 0, which
// means the local amount; with TCP the gems are checked first, and the wallet changes only after a
// successful reply.
void Page_ShopSAComponent::ConfirmBuyGold(int index) {
    const int price = shop_packs::GoldPackPrice(index);
    if (!*SessionFlags::IsUseTcp) return GoldSellBtnEvent(index, 0);
    if (Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    const Handle<Page_ShopSAComponent> self(this);
    // The reply carries a gold balance, not the amount bought: with 5000 in the wallet and 5600 in
    // the reply, granted is 600.
    PlaneTcpOp::BuyGoldOnStore(index, GetGoldCount(index), [self, index](uint32_t gold, uint32_t, bool success) {
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            return;
        }
        // The reply's balance has not reached the wallet yet: what it adds is the purchase.
        const int granted = static_cast<int>(gold) - Running<Wallet>().GoldCount();
        if (self) {
            self->GoldSellBtnEvent(index, granted);
        } else {
            // The page is gone but the server has made the sale, so the gems are taken and the
            // gold is added directly, without the reward popup.
            Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, shop_packs::GoldPackPrice(index), true);
            Running<Wallet>().ChangeGoldOrDiamond(
                ItemType::eGold, shop_packs::GoldToGrant(shop_packs::GoldPackAmount(index), granted), false);
        }
    });
}

// Takes the gems, shows the gold and reports the purchase. A goldCount below 1 means no server
// amount: the gem balance is checked here and the local pack amount is given. From 1 up the sale
// is already confirmed, so the check is skipped.
void Page_ShopSAComponent::GoldSellBtnEvent(int index, int goldCount) {
    const int price = shop_packs::GoldPackPrice(index);
    if (goldCount < 1 && Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    // Also forms the reason of the gem spending: a local amount of 600 gives gem_BuyGold_600.
    const int local = GetGoldCount(index);
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, price, true, Format("gem_BuyGold_{0}", local));
    const int amount = goldCount < 1 ? local : shop_packs::GoldToGrant(local, goldCount);
    Running<RewardGrants>().ShowGotItems({ItemData::CreateGoldItem(amount)});
    analytics::TrackOwnEvent("gems_buy_coins", "value," + std::to_string(amount));
    analytics::TrackOwnEvent("buy_coins_gems", "value," + std::to_string(price));
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    events.GoodsChangeByTypeDoDot(ItemType::eGold, "buy_gold", amount, false, false);
    // Spending is reported as a negative change, so a price of 50 goes out as -50 beside the
    // positive gold amount.
    events.GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_gold", -price, false, false);
}

// The free daily videos.

void Page_ShopSAComponent::OnVideoGems() {
    // Stops a second request while one is running, as well as a claim already made today.
    if (Manager<PersonFields>().isDailyDiamondGot || isTcpRunning || !Btn_AdvGem) return;
    if (Running<Storage>().GetMovieTicketCount() >= 1) {
        // Stays set until OnVideoAnswer clears it, and blocks both the gem and the gold button.
        // The ticket itself is spent only after a successful answer.
        isTcpRunning = true;
        const Handle<Page_ShopSAComponent> self(this);
        PlaneTcpOp::VideoGetItemsOfShop(0, true, 0, [self](bool success, auto increase, auto) {
            OnVideoAnswer(self, true, true, success, increase);
        });
        return;
    }
    // Disabled so that further taps do not ask for another ad. It is enabled again when no ad is
    // ready, or by the first ad event that arrives.
    Btn_AdvGem->mButton->SetInteractable(false);
    KeloSdk& sdk = KeloSdk::Instance();
    if (!sdk.HasRewardAd(std::string(kVideoPlacement))) {
        Btn_AdvGem->mButton->SetInteractable(true);
        Running<Tips>().ShowTips(kNoVideoTip);
        return;
    }
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    // Gems and gold share one ad event. Without the clearing, a handler left by an earlier video
    // would also run and ask for its own reward again.
    KeloSdkListener::ClearOnAdEvent();
    KeloSdkListener::OnAdEvent->Add(this, [this](auto type, int id, std::string tag, int adType) {
        OnAdEventGetDiamondCallBack(type, id, tag, adType);
    });
    Manager<SessionServices>().ShowVideoAd();
}

// The gold twin of OnVideoGems. Its request has 1 as the first argument instead of 0, and also
// sends the amount of pack 0.
void Page_ShopSAComponent::OnVideoGold() {
    if (Manager<PersonFields>().isDailyGoldGot || isTcpRunning || !Btn_AdvCoin) return;
    if (Running<Storage>().GetMovieTicketCount() >= 1) {
        isTcpRunning = true;
        const Handle<Page_ShopSAComponent> self(this);
        PlaneTcpOp::VideoGetItemsOfShop(1, true, GetGoldCount(0), [self](bool success, auto increase, auto) {
            OnVideoAnswer(self, false, true, success, increase);
        });
        return;
    }
    Btn_AdvCoin->mButton->SetInteractable(false);
    KeloSdk& sdk = KeloSdk::Instance();
    if (!sdk.HasRewardAd(std::string(kVideoPlacement))) {
        Btn_AdvCoin->mButton->SetInteractable(true);
        Running<Tips>().ShowTips(kNoVideoTip);
        return;
    }
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    // Cleared for the same reason as in OnVideoGems: a gem handler still registered would react to
    // this gold video as well.
    KeloSdkListener::ClearOnAdEvent();
    KeloSdkListener::OnAdEvent->Add(this, [this](auto type, int id, std::string tag, int adType) {
        OnAdEventGetGoldCallBack(type, id, tag, adType);
    });
    Manager<SessionServices>().ShowVideoAd();
}

// Handles each stage of the ad. Only RewardAdShowFinished credits the watch task and asks for the
// gems, so an ad that is merely shown or closed gives nothing.
void Page_ShopSAComponent::OnAdEventGetDiamondCallBack(KeloSdk::AdEventType type, int, const std::string&, int) {
    using enum KeloSdk::AdEventType;
    if (type == AdClosed) AppFocus::IsADShowing(false);
    if (type == AdShown) AppFocus::IsADShowing(true);
    if (type == RewardAdShowFinished) {
        CreditDailyTask(DailyTaskType::eWatchAD);
        isTcpRunning = true;
        analytics::TrackEvent("shopgems_video_click");
        const Handle<Page_ShopSAComponent> self(this);
        // The second argument is false because no ticket is used, and the same value reaches
        // OnVideoAnswer, so none is spent.
        PlaneTcpOp::VideoGetItemsOfShop(0, false, 0, [self](bool success, auto increase, auto) {
            OnVideoAnswer(self, true, false, success, increase);
        });
    }
    // Runs for every event type, so the button does not stay disabled if the ad ends without a
    // reward.
    if (Btn_AdvGem) Btn_AdvGem->mButton->SetInteractable(true);
}

// Works as the gem handler does, with the gold request and the coin button.
void Page_ShopSAComponent::OnAdEventGetGoldCallBack(KeloSdk::AdEventType type, int, const std::string&, int) {
    using enum KeloSdk::AdEventType;
    if (type == AdClosed) AppFocus::IsADShowing(false);
    if (type == AdShown) AppFocus::IsADShowing(true);
    if (type == RewardAdShowFinished) {
        analytics::TrackEvent("shopcoins_video_click");
        CreditDailyTask(DailyTaskType::eWatchAD);
        isTcpRunning = true;
        const Handle<Page_ShopSAComponent> self(this);
        PlaneTcpOp::VideoGetItemsOfShop(1, false, GetGoldCount(0), [self](bool success, auto increase, auto) {
            OnVideoAnswer(self, false, false, success, increase);
        });
    }
    if (Btn_AdvCoin) Btn_AdvCoin->mButton->SetInteractable(true);
}

void Page_ShopSAComponent::OnVideoAnswer(const Handle<Page_ShopSAComponent>& page, bool gems, bool isTicket,
                                         bool success, const std::shared_ptr<RewardItems>& increase) {
    // Cleared before the result is looked at, so a failed request does not leave the video buttons
    // blocked. The page may be gone, in which case the answer is still processed.
    if (page) page->isTcpRunning = false;
    if (!success) {
        Running<Tips>().ShowTips(kNoNetworkTip);
        return;
    }
    const ItemType wanted = gems ? ItemType::eDiamond : ItemType::eGold;
    // A null reply becomes an empty list. Only the first record of the wanted type is used, and
    // without one nothing is granted and no ticket is spent.
    for (const auto& record : increase ? BackEnd::ConvertFrom(*increase) : SharedList<BaseItemData>{}) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        if (!item || item->mItemType_ != wanted) continue;
        if (gems) {
            DiamondSellByVideo(page, item->mCount_, isTicket);
        } else {
            GoldSellByVideo(page, item->mCount_, isTicket);
        }
        return;
    }
}

void Page_ShopSAComponent::DiamondSellByVideo(const Handle<Page_ShopSAComponent>& page, int diamondCount,
                                              bool isTicket) {
    // A count below 1 falls back to the same value that InitDiamondSellInfo writes on the video
    // button.
    if (diamondCount < 1) diamondCount = Manager<PersonFields>().shopVideoRewardGems;
    // The ticket is spent here, after the server's success, so a failed request costs nothing.
    if (isTicket) Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
    // The refresh waits for the popup's callback and covers both sections, since both show the
    // ticket count. If the page has gone, only the refresh is skipped.
    Running<RewardGrants>().ShowGotItems({ItemData::CreateDiamondItem(diamondCount)}, [page] {
        if (!page) return;
        page->RefreshDiamondSellInfo();
        page->RefreshGoldSellInfo();
    });
}

void Page_ShopSAComponent::GoldSellByVideo(const Handle<Page_ShopSAComponent>& page, int goldCount, bool isTicket) {
    if (isTicket) Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
    // Read from shop_packs rather than through the page, which may no longer exist at this point.
    const int local = shop_packs::GoldPackAmount(0);
    // A reply without a positive amount gives the local amount of pack 0; otherwise GoldToGrant
    // settles the figure from the local and the server's amounts.
    const int amount = goldCount < 1 ? local : shop_packs::GoldToGrant(local, goldCount);
    Running<RewardGrants>().ShowGotItems({ItemData::CreateGoldItem(amount)}, [page] {
        if (!page) return;
        page->RefreshGoldSellInfo();
        page->RefreshDiamondSellInfo();
    });
}

REGISTER_CLASS(Page_ShopSAComponent, Component);
