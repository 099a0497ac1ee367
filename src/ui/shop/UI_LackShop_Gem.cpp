/*
 * Sells gem packs for real money, gives daily gems for a video or a ticket, and holds the question
 * asked before gems are spent. Init copies the catalogue, builds a row for each pack and then runs
 * the refreshes, which need those rows. A purchase is handed to Payments and comes back as an
 * event, for which the window stays open; the daily gems come from a server answer that may arrive
 * after closing. The shop's origin, set by SetComeFrom, steers the tracking and two payment tags.
 * The question window works alone and reports through its confirm callback.
 */
#include "ui/shop/UI_LackShop_Gem.h"

#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/ActivityCounts.h"
#include "game/payments/ChargeType.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/payments/ShopPacks.h"
#include "game/session/AppFocus.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/PersonFields.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/ActivityCountSection.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kNoNetworkTip = 39;
constexpr std::string_view kVideoPlacement = "freevideo";
/// Past this the ticket count shows as a plain 999.
constexpr int kMostTicketsShown = 999;
/// The gem packs' charge types follow each other from the first.
constexpr int kGemPackKinds = 6;

std::string TicketText(int tickets) {
    return std::to_string(tickets > kMostTicketsShown ? kMostTicketsShown : tickets);
}

}  // namespace

// The origin.

void UI_LackShop_Gem::SetComeFrom(std::string_view comeFrom) {
    mComeFrom_ = comeFrom;
    auto& payments = Manager<PaymentHistory>();
    // Each tag raised here is lowered again in OnDisposed by the same origin text, so a new origin
    // with a tag needs an entry in both places.
    if (comeFrom == "fromLuckyOnce") payments.mShowLuckyOnceShopTag_ = true;
    if (comeFrom == "fromLuckyTen") payments.mShowLuckyTenShopTag_ = true;
}

// Set-up.

void UI_LackShop_Gem::Init() {
    // The window works on its own list of packs. Empty entries are kept, so an index here is the
    // same as in the catalogue.
    diamondSellDataList.clear();
    for (const auto& pack : Running<ShopCatalogue>().GetDiamonSellInfo()) diamondSellDataList.push_back(pack);
    // Empty packs get no entry, and IndexConvertToPayId then answers -1 for them.
    for (int k = 0; k < static_cast<int>(diamondSellDataList.size()); ++k)
        if (diamondSellDataList[k]) indexToPayIdDict_[k] = diamondSellDataList[k]->mFeeIndex;

    Btn_BuyLoyaltyCard_LackShop.SetActive(false);

    // This button and its texts are optional in the layout, so each is tested before use.
    if (Btn_AdvGem_LackGem) {
        if (Btn_AdvGem_LackGem->Text_TMP_AdvGemNum)
            Btn_AdvGem_LackGem->Text_TMP_AdvGemNum->Format(Manager<PersonFields>().shopVideoRewardGems);
        if (Btn_AdvGem_LackGem->VideoTicket_Ad_Gem_Num_text)
            Btn_AdvGem_LackGem->VideoTicket_Ad_Gem_Num_text->SetText(
                TicketText(Running<Storage>().GetMovieTicketCount()));
        Btn_AdvGem_LackGem->mButton->OnClick.Add(this, [this] { OnVideoGems(); });
    }

    if (Btn_BuyGem_LackShop) {
        // The template row's texts are the formats of every row: the bonus with the gems, the price with a stand-in
        // until the store's price arrives.
        for (int k = 0; k < static_cast<int>(diamondSellDataList.size()); ++k) {
            const auto& pack = diamondSellDataList[k];
            if (!pack) continue;
            // The first pack uses the template itself and only the later ones get copies, so the
            // template stays visible here.
            Handle<Btn_BuyGem_LackShopSAComponent> row = *Btn_BuyGem_LackShop;
            if (k > 0) {
                const Handle<Node> copy =
                    Instantiate(Btn_BuyGem_LackShop->GetNode(), Btn_BuyGem_LackShop->GetNode().Parent());
                copy->SetName(Format("Btn_BuyGem_LackShop_{0}", k));
                row = copy->GetComponent<Btn_BuyGem_LackShopSAComponent>();
                // The second extra background starts with the fourth pack, k = 3. The template row
                // is not touched and keeps the state of its layout.
                row->Bg_Extra2.SetActive(k > 2);
            }
            if (row->imgIcon) pack->GetIcon(ItemLook::Into(*row->imgIcon));
            if (row->Text_TMP_Des) row->Text_TMP_Des->SetText(pack->mDescription());
            if (row->Text_TMP_GemNum) row->Text_TMP_GemNum->SetText(Counts::CountText(pack->mCount));
            if (row->Text_Extra) row->Text_Extra->Format(Counts::CountText(pack->mCount));
            if (row->Text_TMP_Price) row->Text_TMP_Price->Format(k == 0 ? 1 : 5 << (k - 1));
            // The index is captured by value, so each row keeps its own pack after the loop has
            // moved on.
            row->mButton->OnClick.Add(this, [this, k] { BuyDiamond(k); });
            // The redraws below take a row's position in this list as its pack index.
            DiamondSellItemList.push_back(row);
        }
    }

    RefreshDiamondFirstBuyInfo();
    RefreshDiamondChargeInfo();
    RefreshDiamondSellInfo();

    // The result of a purchase comes in by this event, not as a return value of BuyDiamond.
    Listen("PaymentResultWithPayload", [this] { OnPaymentResult(); });
    Listen("RefreshMonthCard", [this] { InitMonthCardSellInfo(); });
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { GuardedClose(); });
    CheckHasNotch();
}

void UI_LackShop_Gem::GuardedClose() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

int UI_LackShop_Gem::IndexConvertToPayId(int index) const {
    const auto found = indexToPayIdDict_.find(index);
    // An unknown index gives -1; the lookup adds no entry, which the subscript operator would do.
    return found == indexToPayIdDict_.end() ? -1 : found->second;
}

// Redraws.

void UI_LackShop_Gem::RefreshDiamondFirstBuyInfo() {
    Title_Gem_Activity.SetActive(true);
    Title_Gem_NoActivity.SetActive(false);
    // Runs at the start and again after a payment result, so that a pack's first-purchase mark
    // follows the purchase history.
    for (int k = 0; k < static_cast<int>(DiamondSellItemList.size()); ++k)
        if (DiamondSellItemList[k]) DiamondSellItemList[k]->Bg_Extra.SetActive(shop_packs::IsFirstGemPurchase(k));
}

void UI_LackShop_Gem::RefreshDiamondChargeInfo() {
    const Purchases& purchases = Running<Purchases>();
    // Bounded by the rows and by the six charge types, so that the sum below cannot run into a
    // type that is no gem pack.
    for (int k = 0; k < static_cast<int>(DiamondSellItemList.size()) && k < kGemPackKinds; ++k) {
        const auto charge =
            purchases.GetChargeInfoByType(static_cast<ChargeType>(static_cast<int>(ChargeType::eDiamond1) + k));
        const auto& row = DiamondSellItemList[k];
        if (charge && row && row->Text_TMP_Price) row->Text_TMP_Price->SetText(charge->price_real);
    }
}

void UI_LackShop_Gem::RefreshDiamondSellInfo() {
    const bool claimed = Manager<PersonFields>().isDailyDiamondGot;
    // The first pack and the daily video button take turns: until today's gems are claimed the
    // button shows and the first pack is hidden, afterwards the other way round.
    if (!DiamondSellItemList.empty() && DiamondSellItemList[0]) DiamondSellItemList[0]->GetNode().SetActive(claimed);
    if (!Btn_AdvGem_LackGem) return;
    Btn_AdvGem_LackGem->GetNode().SetActive(!claimed);
    if (claimed) return;
    // One ticket is enough to switch the button from the video to the ticket look, the same limit
    // that OnVideoGems uses to choose how to pay.
    const bool tickets = Running<Storage>().GetMovieTicketCount() >= 1;
    Btn_AdvGem_LackGem->VideoTicket_Ad_Gem.SetActive(tickets);
    Btn_AdvGem_LackGem->VideoAd_Gem.SetActive(!tickets);
}

void UI_LackShop_Gem::InitMonthCardSellInfo() {
    // The card is kept hidden also when a month card event asks for a redraw.
    Btn_BuyLoyaltyCard_LackShop.SetActive(false);
}

void UI_LackShop_Gem::CheckHasNotch() {
    if (!AdaptEmpty) return;
    const bool notch = KeloSdk::Instance().HasNotch();
    AdaptEmpty->SetActive(notch);
    if (!notch) return;
    // The spacer is 100 wide and takes its height from the main menu's notch setting, so both
    // screens leave the same room.
    if (const auto rect = AdaptEmpty->GetComponent<UiRect>())
        rect->SetSizeDelta({100.f, Manager<MainMenuFlags>().mNotchAdaptY_});
}

// Buying a pack.

void UI_LackShop_Gem::BuyDiamond(int index) {
    // Stored before the payment starts, because OnPaymentResult reports this number when the
    // result arrives.
    readyToBuyGemCount = shop_packs::GemPackGems(index);
    ShowLog(Format("buy pack {0} with pay id {1} for {2} gems", index, IndexConvertToPayId(index), readyToBuyGemCount));
    // The purchase road takes it from here: the store, the server's word on the order, and the gems. The window
    // stays open and hears the result.
    Manager<Payments>().PayWithPayload(IndexConvertToPayId(index), shop_packs::GemPackPayload(index));
}

void UI_LackShop_Gem::OnPaymentResult() {
    RefreshDiamondFirstBuyInfo();
    if (mComeFrom_ == "Flight_people") {
        auto& counts = Manager<ActivityCounts>();
        const bool newUser = Manager<PersonFields>().mIsNewUser7Day;
        // A reference, so the increment changes the stored counter and not a copy.
        int& counter = newUser ? counts.mTrackDiceGetShopGem_New : counts.mTrackDiceGetShopGem;
        ++counter;
        // Saved before it is reported. A counter of 2 is stored as 3, and the event carries 3 as
        // well.
        ActivityCountSection::SaveActivtyCountTrack(CurrentArchive(), true);
        analytics::TrackOwnEvent(newUser ? "Newflight_activity" : "Flight_activity",
                                 Format("text,Flight_people,value,{0}", counter));
    } else if (mComeFrom_ == "EquipShop_Bug_Gems") {
        analytics::TrackOwnEvent("EquipShop_Bug_Gems", Format("value,{0}", readyToBuyGemCount));
    }
}

// The daily free gems.

void UI_LackShop_Gem::OnVideoGems() {
    // Does nothing once today's gems are claimed or while an earlier request is unanswered.
    if (Manager<PersonFields>().isDailyDiamondGot || isTcpRunning) return;
    if (Running<Storage>().GetMovieTicketCount() >= 1) {
        // Raised before the request goes out; OnVideoAnswer lowers it on success and on failure.
        isTcpRunning = true;
        const Handle<UI_LackShop_Gem> self(this);
        // The first 0 selects the gems, where the gold shop sends 1. The last 0 means that no
        // amount is suggested to the server.
        PlaneTcpOp::VideoGetItemsOfShop(
            0, true, 0, [self](bool success, auto increase, auto) { OnVideoAnswer(self, true, success, increase); });
        return;
    }
    KeloSdk& sdk = KeloSdk::Instance();
    if (!sdk.HasRewardAd(std::string(kVideoPlacement))) return;
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    // Clears earlier listeners, so that one video does not also trigger another window's reward.
    KeloSdkListener::ClearOnAdEvent();
    KeloSdkListener::OnAdEvent->Add(this, [this](auto type, int id, std::string tag, int adType) {
        OnAdEventGetDiamondCallBack(type, id, tag, adType);
    });
    Manager<SessionServices>().ShowVideoAd();
}

void UI_LackShop_Gem::OnAdEventGetDiamondCallBack(KeloSdk::AdEventType type, int, const std::string&, int) {
    using enum KeloSdk::AdEventType;
    if (type == AdShown) AppFocus::IsADShowing(true);
    if (type == AdClosed) AppFocus::IsADShowing(false);
    // The other advert events only keep the focus state up to date; a video that is closed without
    // finishing asks for no gems.
    if (type != RewardAdShowFinished) return;
    CreditDailyTask(DailyTaskType::eWatchAD);
    isTcpRunning = true;
    const Handle<UI_LackShop_Gem> self(this);
    PlaneTcpOp::VideoGetItemsOfShop(
        0, false, 0, [self](bool success, auto increase, auto) { OnVideoAnswer(self, false, success, increase); });
}

// Static, with the window as a handle, because the gems belong to the player also when the shop is
// gone by the time of the answer.
void UI_LackShop_Gem::OnVideoAnswer(const Handle<UI_LackShop_Gem>& window, bool isTicket, bool success,
                                    const std::shared_ptr<RewardItems>& increase) {
    if (window) window->isTcpRunning = false;
    if (!success) {
        Running<Tips>().ShowTips(kNoNetworkTip);
        return;
    }
    for (const auto& record : increase ? BackEnd::ConvertFrom(*increase) : SharedList<BaseItemData>{}) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // The first gem record decides and the rest of the answer is left unread.
        if (item && item->mItemType_ == ItemType::eDiamond) return DiamondSellByVideo(window, item->mCount_, isTicket);
    }
}

void UI_LackShop_Gem::DiamondSellByVideo(const Handle<UI_LackShop_Gem>& window, int diamondCount, bool isTicket) {
    // An amount below 1 is replaced by the number that the button promised.
    if (diamondCount < 1) diamondCount = Manager<PersonFields>().shopVideoRewardGems;
    // Taken only now, after the server's success, so a failed request leaves the local ticket
    // count alone.
    if (isTicket) Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
    // The shop is redrawn only if it still exists, but the general shop refresh goes out in both
    // cases.
    Running<RewardGrants>().ShowGotItems({ItemData::CreateDiamondItem(diamondCount)}, [window] {
        if (window) window->RefreshDiamondSellInfo();
        UI_Manager::Refresh("Enter_Shop_UI", "");
    });
}

// The window's hooks.

void UI_LackShop_Gem::OnShow() {
    ShowLog("shown");
}

void UI_LackShop_Gem::OnHide() {
    ShowLog("hidden");
}

void UI_LackShop_Gem::OnClose() {
    ShowLog("closed");
}

void UI_LackShop_Gem::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

void UI_LackShop_Gem::ClearUIComponents() {
    // Only the list of handles is emptied; the row nodes are not destroyed here.
    DiamondSellItemList.clear();
}

void UI_LackShop_Gem::OnDisposed() {
    UI_WindowBase::OnDisposed();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // The managers may already be gone when the window is disposed of, so the tags are reset only
    // while they can be reached.
    if (!HasManager()) return;
    auto& payments = Manager<PaymentHistory>();
    if (mComeFrom_ == "fromLuckyOnce") payments.mShowLuckyOnceShopTag_ = false;
    if (mComeFrom_ == "fromLuckyTen") payments.mShowLuckyTenShopTag_ = false;
}

// The small gem view.

void Item_GemSAComponent::ShowLog(std::string_view text) const {
    Log::Info(Format("[ Item_GemSAComponent:]{0}", text));
}

void Item_GemSAComponent::ClearUIComponents() {}

// The spend-gem question.

void UI_Tips_SpendGem::InitWithData(int gemCount) {
    // Only stores the number. Init draws the text and the button from it, so it must be set before
    // Init runs.
    mSpendGem_ = gemCount;
}

void UI_Tips_SpendGem::Init() {
    // Gems not held are said in the danger colour, and the button that would spend them looks unable; its tap still
    // leads on to the shortage offer that the caller shows.
    const bool held = Running<Wallet>().DiamondCount() >= mSpendGem_;
    // The pattern has to be in place before the next line fills it in. With 50 gems held and 80
    // asked, the 80 appears in the danger colour.
    if (mText) mText->SetPattern(ItemLook::CountedFormatOf(mText, mSpendGem_));
    if (mText) mText->Format(held ? ToText(mSpendGem_) : Format("<color=#FF4D6D>{0}</color>", mSpendGem_));
    button_look::ShowCanAct(Btn_Confirm->GetNode(), held);
    Btn_Confirm->OnClick.Add(this, [this] {
        // A copy: closing the window ends its members.
        const auto confirm = mConfirmCallBack_;
        // The question closes before the callback runs, so whatever the callback opens does not
        // meet this window still standing. From here on only the local copy is used.
        Close();
        if (confirm) confirm();
    });
    // Cancel and the back key close without running the callback, so nothing is spent.
    Btn_Cancel->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
}

void UI_Tips_SpendGem::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

void UI_Tips_SpendGem::OnDisposed() {
    // Takes back the entry made in Init, so that the back key no longer leads to a disposed
    // window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Btn_BuyGem_LackShopSAComponent, GemPackCell);
REGISTER_CLASS(Btn_AdvGem_LackGemSAComponent, Component);
REGISTER_CLASS(Item_GemSAComponent, Component);
REGISTER_CLASS(UI_LackShop_Gem, UI_WindowBase);
REGISTER_CLASS(UI_Tips_SpendGem, UI_WindowBase);
