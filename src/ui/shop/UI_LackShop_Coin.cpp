/*
 * Sells gold for gems in a list of rows and, while free claims are left, gives the first offer's
 * gold for a video or a ticket. Init builds the rows from the catalogue, and a click goes by the
 * row's position either to the free claim or to a gem question. In TCP mode the reward window
 * opens after the server has agreed. Such answers can come after the shop has closed, so their
 * callbacks hold handles or plain values and test a handle before touching the window. The
 * separate daily video button gets its handler in InitVideoGold, which Init does not call.
 */
#include "ui/shop/UI_LackShop_Coin.h"

#include <algorithm>
#include <cmath>

#include "data/items/ItemData.h"
#include "data/rules/GoldPacks.h"
#include "data/shop/SellInfo.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "framework/events/RefreshEventBus.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/IdleGold.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/shop/UI_LackShop_Gem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

constexpr int kNoVideoTip = 41;
constexpr int kNoNetworkTip = 39;
constexpr std::string_view kVideoPlacement = "freevideo";
/// Past this the ticket count shows as a plain 999.
constexpr int kMostTicketsShown = 999;
/// The shortage trade's way that pays with a watched advert.
constexpr int kAdvertTrade = 1;
/// The daily video's kind in the video shop's requests.
constexpr int kVideoGold = 1;
/// As the prefab's rows stand, so that the frame ends below the last of them.
constexpr float kRowHeight = 160.f;
constexpr float kRowSpacing = 12.f;

int Tickets() {
    return Running<Storage>().GetMovieTicketCount();
}

void ShowTicketCount(Text& text) {
    const int tickets = Tickets();
    text.SetText(std::to_string(tickets > kMostTicketsShown ? kMostTicketsShown : tickets));
}

}  // namespace

// The row.

void Btn_BuyCoin_LackShop_VideoSAComponent::OnStart() {
    // The row itself owns this listener, so the event swaps its icons without the list being built
    // again.
    UI_Manager::Listen(this, "RefreshShow_AD", [this] { Redraw(); });
    Redraw();
}

void Btn_BuyCoin_LackShop_VideoSAComponent::Redraw() {
    const bool tickets = Tickets() > 0;
    Icon_VideoTicket.SetActive(tickets);
    Icon_Video.SetActive(!tickets);
    // Without tickets the number keeps its old text, which does not show because it sits under the
    // hidden ticket icon.
    if (tickets) ShowTicketCount(*Text_VideoTicket_Num);
}

// Building the rows.

int UI_LackShop_Coin::GetGoldCount(int index) {
    const auto& offers = Running<ShopCatalogue>().GetGoldSellInfo();
    // A negative index, one past the end and an empty catalogue entry all give 0, so callers need
    // no check of their own.
    if (index < 0 || index >= static_cast<int>(offers.size()) || !offers[index]) return 0;
    // The amount follows the idle gold at the moment of the call, so two calls for the same offer
    // can differ. Code that needs one fixed amount has to keep the result, as the row labels do.
    return gold_packs::LackShopAmount(Running<IdleGold>().GetTimeCollecGoldVal(false), index, offers[index]->mCount);
}

// Gives the number of free rows, 0 or 1. With claims left, "0,3" gives 1, while "1,3", a lone "0"
// and a first part that is no number give 0.
int UI_LackShop_Coin::ComputeAddValue() {
    // "first,claims": a first part of 0 offers the free row, the second is the claims a day.
    const std::vector<std::string> parts = Split(RemoteText("coin_reward"), ',');
    if (parts.size() < 2) return 0;
    const auto first = TryParse<int>(Trim(parts[0]));
    // The claims still left come from the daily allowances; the second part of the text is only
    // required to be there and is not read.
    return first && *first == 0 && Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin > 0 ? 1 : 0;
}

void UI_LackShop_Coin::Init() {
    Btn_Close->OnClick.Add(this, [this] { Close(); });
    // The back key takes GuardedClose, which also clears the battle's click flag, while the close
    // button calls Close directly.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { GuardedClose(); });
    InitGoldSellInfo();
}

void UI_LackShop_Coin::GuardedClose() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

// Builds the rows by copying the template. Rows are appended and earlier ones are not cleared, so
// this is meant to run once for each window.
void UI_LackShop_Coin::InitGoldSellInfo() {
    const auto& offers = Running<ShopCatalogue>().GetGoldSellInfo();
    // The template stays hidden as the pattern for the copies; FitFrame also uses it later to find
    // the list.
    Btn_BuyCoin_LackShop_Video->GetNode().SetActive(false);
    // Fixed before the rows are built: a click later compares its row's position with this value,
    // so it must not follow the claims as they are used up.
    mAddValue_ = ComputeAddValue();
    int offer = 0;
    // The size is cast before the subtraction, so an empty catalogue gives -1 and no pass at all,
    // where an unsigned size would wrap round.
    for (int position = 0; position <= mAddValue_ + static_cast<int>(offers.size()) - 1; ++position) {
        // The free row and the first priced row share offer 0. With a free row and three offers,
        // positions 0 to 3 get offers 0, 0, 1, 2; without it, positions 0 to 2 get offers 0, 1, 2.
        offer = position <= mAddValue_ ? 0 : offer + 1;
        // An empty entry ends the list here; the rows already made stay.
        if (offer >= static_cast<int>(offers.size()) || !offers[offer]) break;
        const Handle<Node> copy =
            Instantiate(Btn_BuyCoin_LackShop_Video->GetNode(), Btn_BuyCoin_LackShop_Video->GetNode().Parent());
        copy->SetName(Format("Btn_BuyCoin_LackShop_Video_{0}", position));
        copy->SetActive(true);
        const auto row = copy->GetComponent<Btn_BuyCoin_LackShop_VideoSAComponent>();
        row->mOfferIndex = offer;
        row->mPosition = position;
        goldSellItemList.push_back(row);

        const GoldSellInfo& info = *offers[offer];
        info.GetIcon(ItemLook::Into(*row->Icon));
        row->Text_TMP_Des->SetText(info.mDescription());
        const int gold = GetGoldCount(offer);
        row->Text_TMP_CoinNum->SetText(Counts::CountText(gold));
        // The amount stays the one of the row's making.
        const Handle<Text> label = *row->Text_TMP_CoinNum;
        // The label is held by handle and tested, as the event may come when the text is gone.
        UI_Manager::Listen(row, "CheckOpen", [label, gold] {
            if (label) label->SetText(Counts::CountText(gold));
        });
        // At most position 0 is free, since mAddValue_ is 0 or 1. Such a row hides its price.
        const bool free = position < mAddValue_;
        row->Text_VideoFree.SetActive(free && position == 0);
        row->Text_VideoTicket_Count->GetNode().SetActive(false);
        row->Price.SetActive(!free);
        row->Img_Offer.SetActive(position > mAddValue_ && offer >= 1);
        row->Text_Offer10.SetActive(offer == 1);
        row->Text_Offer20.SetActive(offer == 2);
        // The 0 stands in the gold parameter, which the handler ignores: the amount is worked out
        // when the claim or purchase goes through.
        row->mButton->OnClick.Add(this, [this, row, offer, position] { GoldSellBtnEvent(row, offer, 0, position); });
        if (position == 0) firstGold = row;
    }
    ShowPrices();
    // Gems that come meanwhile, as from the gem shop over this one.
    UI_Manager::Listen(this, "ChangeGoldOrDiamond", [this] { ShowPrices(); });
    UI_Manager::Listen(this, RefreshEventBus::kDefaultGroup, [this] { ShowPrices(); });
    // Has to follow the loop, because it counts the rows that were made.
    FitFrame();
}

void UI_LackShop_Coin::ShowPrices() {
    const auto& offers = Running<ShopCatalogue>().GetGoldSellInfo();
    const int held = Running<Wallet>().DiamondCount();
    for (const auto& row : goldSellItemList) {
        // The catalogue is fetched anew on each redraw, so an offer that a row was built from may
        // be missing by now; that row keeps its last look.
        if (!row || row->mOfferIndex >= static_cast<int>(offers.size()) || !offers[row->mOfferIndex]) continue;
        // A price not held is red on a grey face; the tap still asks, and its answer says what is lacking.
        button_look::ShowPaying(*row->Price, *row->Text_TMP_Price, offers[row->mOfferIndex]->mCost, held);
    }
}

// Climbs from the template to its list, the body and the frame, and does nothing when one of these
// parents is missing.
void UI_LackShop_Coin::FitFrame() {
    const Handle<Node> list = Btn_BuyCoin_LackShop_Video->GetNode().Parent();
    const Handle<Node> body = list ? list->Parent() : Handle<Node>();
    const Handle<Node> frame = body ? body->Parent() : Handle<Node>();
    if (!frame) return;
    // Counts rows by their own active flag, so it has to run again after rows are hidden, as
    // DestoryVideoItem does.
    const auto shown =
        std::ranges::count_if(goldSellItemList, [](const auto& row) { return row && row->GetNode().IsActiveSelf(); });
    FitFrameToRows(*frame, *list, static_cast<int>(shown), kRowHeight, kRowSpacing, 0.f);
}

// A row's click.

void UI_LackShop_Coin::GoldSellBtnEvent(Handle<Btn_BuyCoin_LackShop_VideoSAComponent> row, int offerIndex, int,
                                        int position) {
    // With a free row, position 0 claims and position 1 buys offer 0. The offer index could not
    // tell these two apart.
    if (position < mAddValue_) return ClaimFree(row);
    BuyOffer(offerIndex);
}

void UI_LackShop_Coin::ClaimFree(Handle<Btn_BuyCoin_LackShop_VideoSAComponent> row) {
    // A held ticket goes before a video; the advert is asked for only when there is none.
    if (Tickets() < 1) {
        KeloSdk& sdk = KeloSdk::Instance();
        if (!sdk.HasRewardAd(std::string(kVideoPlacement))) {
            Running<Tips>().ShowTips(kNoVideoTip);
            return;
        }
        // Listeners left from an earlier video are dropped first, so that this video does not set
        // off their rewards too.
        KeloSdkListener::ClearOnAdEvent();
        KeloSdkListener::OnAdEvent->Add(this, [this](auto type, int, std::string, int) { OnAdEvent(type); });
        Manager<SessionServices>().ShowVideoAd();
        return;
    }
    const Handle<UI_LackShop_Coin> self(this);
    // The server has spent the ticket and booked the gold: both are the game's also when the shop has closed.
    const auto afterTicket = [self, row] {
        if (row) RefreshMovieTicket(*row->Text_VideoTicket_Count);
        // The claim is used before DestoryVideoItem runs, as that method reads the remaining count
        // to decide whether to hide the rows.
        UseFreeClaim();
        if (self) self->DestoryVideoItem();
        Grant(0, GetGoldCount(0));
    };
    if (!*SessionFlags::IsUseTcp) {
        // Without TCP the ticket is taken from the local storage here; in TCP mode the server's
        // remaining count is written instead.
        Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
        return afterTicket();
    }
    // The server spends the ticket and books the first offer's gold with it.
    PlaneTcpOp::ConsumeVideoTickets(
        [afterTicket](int left) {
            // A negative remainder counts as a refusal: no claim is used and no gold given.
            if (left < 0) return;
            // The new count is stored before afterTicket, which draws the ticket text from the
            // storage.
            if (const auto stack = Running<Storage>().GetStorageItemByType(ItemType::eMovieTicket))
                stack->mCount_ = left;
            afterTicket();
        },
        PlaneTcpOp::TicketType::eLackShopCoin, 1);
}

void UI_LackShop_Coin::UseFreeClaim() {
    int& claims = Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin;
    // Stops at 0, so an answer that comes when no claim is left cannot make the count negative.
    if (claims > 0) --claims;
}

// Asks before spending. The price is read at the click and kept for the question, the check and
// the payment, so all three use the same number.
void UI_LackShop_Coin::BuyOffer(int offerIndex) {
    const auto& offers = Running<ShopCatalogue>().GetGoldSellInfo();
    if (offerIndex < 0 || offerIndex >= static_cast<int>(offers.size()) || !offers[offerIndex]) return;
    const int price = offers[offerIndex]->mCost;
    const auto question = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tips_SpendGem>(UI_Tips_SpendGem::NAME);
    if (!question) return;
    question->mSpendGem_ = price;
    // Holds only numbers and no window, so the purchase can finish after this shop has closed.
    question->mConfirmCallBack_ = [offerIndex, price] {
        // The gems are counted at the confirmation, as they may have changed while the question
        // was open. Holding exactly the price is enough.
        if (Running<Wallet>().DiamondCount() < price) {
            Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
            return;
        }
        const int gold = GetGoldCount(offerIndex);
        const auto pay = [offerIndex, price, gold](int granted) {
            // In TCP mode this runs only after the server's success, so a refused purchase takes
            // no gems from the local storage.
            Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, price, true, Format("gem_BuyGold_{0}", gold));
            Grant(offerIndex, granted);
        };
        if (!*SessionFlags::IsUseTcp) return pay(gold);
        // The server sells the offers by the shop page's rule, not by this shop's: the gold is what its balance adds,
        // the player's also when the shop has closed meanwhile.
        PlaneTcpOp::BuyGoldOnStore(offerIndex, gold, [pay](uint32_t total, uint32_t, bool success) {
            if (!success) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            // The server sends the new balance, not the amount added. A total of 5300 with 5000
            // held locally grants 300; a total below the local gold grants 0 instead of a negative
            // amount.
            pay(std::max(static_cast<int>(total) - Running<Wallet>().GoldCount(), 0));
        });
    };
}

void UI_LackShop_Coin::Grant(int offerIndex, int gold) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
    // Without a reward window nothing is handed over or reported.
    if (!window) return;
    window->InitWithData(ItemData::CreateGoldItem(gold), false);
    const auto& offers = Running<ShopCatalogue>().GetGoldSellInfo();
    const int price =
        offerIndex < static_cast<int>(offers.size()) && offers[offerIndex] ? offers[offerIndex]->mCost : 0;
    analytics::TrackOwnEvent("gems_buy_coins", "value," + std::to_string(gold));
    analytics::TrackOwnEvent("buy_coins_gems", "value," + std::to_string(price));
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    events.GoodsChangeByTypeDoDot(ItemType::eGold, "buy_gold", gold, false, false);
    events.GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_gold", -price, false, false);
}

// The free row's video.

void UI_LackShop_Coin::OnAdEvent(KeloSdk::AdEventType type) {
    using enum KeloSdk::AdEventType;
    if (type == AdShown) AppFocus::IsADShowing(true);
    if (type == AdClosed) AppFocus::IsADShowing(false);
    if (type != RewardAdShowFinished) return;
    // The listener goes before the reward is prepared, so that a further finish event cannot start
    // a second grant.
    KeloSdkListener::OnAdEvent->RemoveOwner(this);
    Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
    const Handle<UI_LackShop_Coin> self(this);
    // Worked out once, so that the request to the server and the reward window name the same
    // amount.
    const int gold = GetGoldCount(0);
    // The server has booked the advert's gold: it and the free claim it uses are the game's also when the shop has
    // closed meanwhile.
    const auto grant = [self, gold] {
        CreditDailyTask(DailyTaskType::eWatchAD);
        if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
            window->InitWithData(ItemData::CreateGoldItem(gold), false);
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "lackShop_getCoin_byAd", gold, false, false);
        UseFreeClaim();
        if (self) self->DestoryVideoItem();
    };
    // The reward is queued with AppFocus instead of being run inside the advert's callback.
    AppFocus::PushADCloseAction([grant, gold] {
        if (!*SessionFlags::IsUseTcp) return grant();
        // The server books the advert's gold as well, so that the next login keeps it.
        PlaneTcpOp::BuyLackGold(kAdvertTrade, gold, [grant](bool success) {
            if (success) grant();
        });
    });
}

// Does nothing while a claim is left, so callers can run it after each claim without checking.
void UI_LackShop_Coin::DestoryVideoItem() {
    if (Manager<DailyAllowances>().mAdGetCoinTimesByLackCoin >= 1) return;
    for (const auto& row : goldSellItemList)
        if (row && row->mPosition <= 1) row->GetNode().SetActive(false);
    FitFrame();
}

// One ticket is needed: none reads 0/1 with a red 0, three read 3/1 with a yellow 3. Unlike the
// icon's count, this one is not capped.
void UI_LackShop_Coin::RefreshMovieTicket(Text& text) {
    const int tickets = Tickets();
    text.SetText(Format(tickets == 0 ? "<color=#FF0000>{0}</color>/1" : "<color=#FFDF04>{0}</color>/1", tickets));
}

// The daily video-gold button, for a caller that wires it.

void UI_LackShop_Coin::InitVideoGold() {
    Btn_AdvCoin_LackSAComponent& button = *Btn_AdvCoin_Lack;
    button.Text_TMP_AdvCoinNum->SetText(Counts::CountText(GetGoldCount(0)));
    ShowTicketCount(*button.VideoTicket_Ad_Coin_Num);
    button.mButton->OnClick.Add(this, [this] { OnVideoGold(); });
    RefreshUI();
}

// Shows either the daily video button or the first row, depending on whether today's gold has been
// claimed.
void UI_LackShop_Coin::RefreshUI() {
    const bool got = Manager<PersonFields>().isDailyGoldGot;
    Btn_AdvCoin_Lack->GetNode().SetActive(!got);
    if (firstGold) firstGold->GetNode().SetActive(got);
    if (got) return;
    const bool tickets = Tickets() > 0;
    Btn_AdvCoin_Lack->VideoAd_Coin.SetActive(!tickets);
    Btn_AdvCoin_Lack->VideoTicket_Ad_Coin.SetActive(tickets);
}

void UI_LackShop_Coin::OnVideoGold() {
    // The second test stops another click from sending a request while one is still unanswered;
    // OnVideoGoldAnswer clears the flag.
    if (Manager<PersonFields>().isDailyGoldGot || isTcpRunning) return;
    const Handle<UI_LackShop_Coin> self(this);
    const int gold = GetGoldCount(0);
    const auto ask = [self, gold](bool isTicket) {
        if (self) self->isTcpRunning = true;
        PlaneTcpOp::VideoGetItemsOfShop(
            kVideoGold, isTicket, gold, [self, isTicket](bool success, auto increase, auto) {
                int granted = 0;
                // Takes the first gold record of the answer. A missing list is read as an empty
                // one, which leaves the amount at 0.
                for (const auto& record : increase ? BackEnd::ConvertFrom(*increase) : SharedList<BaseItemData>{}) {
                    const auto item = std::dynamic_pointer_cast<ItemData>(record);
                    if (item && item->mItemType_ == ItemType::eGold) {
                        granted = item->mCount_;
                        break;
                    }
                }
                OnVideoGoldAnswer(self, isTicket, success, granted);
            });
    };
    if (Tickets() > 0) return ask(true);
    // Here a click without an advert ready ends silently, unlike the free row's, which shows a
    // tip.
    if (!KeloSdk::Instance().HasRewardAd(std::string(kVideoPlacement))) return;
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    KeloSdkListener::ClearOnAdEvent();
    KeloSdkListener::OnAdEvent->Add(this, [ask](auto type, int, std::string, int) {
        if (type != KeloSdk::AdEventType::RewardAdShowFinished) return;
        // The watched video counts for the daily task before the server is asked, so a failed
        // request does not take that credit back.
        CreditDailyTask(DailyTaskType::eWatchAD);
        ask(false);
    });
    Manager<SessionServices>().ShowVideoAd();
}

void UI_LackShop_Coin::OnVideoGoldAnswer(const Handle<UI_LackShop_Coin>& window, bool isTicket, bool success,
                                         int gold) {
    // Cleared before the success test, so that a failed request can be tried again.
    if (window) window->isTcpRunning = false;
    if (!success) {
        Running<Tips>().ShowTips(kNoNetworkTip);
        return;
    }
    // The ticket leaves the local storage only once the server has agreed.
    if (isTicket) Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
    const int local = GetGoldCount(0);
    // A server amount within a few gold of ours is ours; the sync then tells it so.
    constexpr int kGoldTolerance = 4;
    // With 200 counted here, a server amount of 203 becomes 200 and starts a sync, while 210 is
    // granted as it is.
    if (std::abs(gold - local) <= kGoldTolerance) {
        Manager<ServerSync>().Sync();
        gold = local;
    }
    const auto got = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
    if (!got) return;
    got->InitWithData(ItemData::CreateGoldItem(gold), false, "getGold_VideoShop");
    // The button and row are swapped only when the reward window goes, and only if the shop is
    // still open.
    got->OnDestroyCallBack.Add([window] {
        if (window) window->RefreshUI();
    });
}

void UI_LackShop_Coin::OnDisposed() {
    // The back key entry is removed while the node can still be named, before the base class
    // disposes of the window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Btn_BuyCoin_LackShop_VideoSAComponent, Component);
REGISTER_CLASS(Btn_AdvCoin_LackSAComponent, Component);
REGISTER_CLASS(UI_LackShop_Coin, UI_WindowBase);
