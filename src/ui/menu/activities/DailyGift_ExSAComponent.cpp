/*
 * Fills the daily gift page with a card for each paid pack still on sale, then runs a free supply
 * that a ticket or a rewarded video pays for. Opening builds the packs first and the supply after
 * them, since the supply is placed behind the packs. A claim goes by ticket or video, through the
 * server when TCP is in use, and ends in KeepVideoRewards, which shows the goods, stores the next
 * claim time and saves. Update counts down to that time, which lives in DailyAllowances and not in
 * the page. The tab listens for the refresh a claim raises and redraws itself from RedPoints.
 */
#include "ui/menu/activities/DailyGift_ExSAComponent.h"

#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/stage/StageOpening.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/Calendar.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/TimedLogin.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/OfferLists.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/shop/offers/DailyGift1SAComponent.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr std::string_view kPlacement = "freevideo";
constexpr std::string_view kGemEvent = "gem_OfferGiftDaily";
constexpr int kNoVideoTip = 41;
// Sent with the claim to tell the server what pays for it: 1 for a ticket, 0 for a watched video.
constexpr int kTicketMode = 1;
constexpr int kVideoMode = 0;
/// Without the server's time the count-down reads 99:00:00.
constexpr int32_t kNoTimeSeconds = 356'400;
constexpr int64_t kHourMillis = 3'600'000;
constexpr Vec2 kSupplySize{613.4f, 170.6f};

/// The VIP medals, whose purchase brings the supply back at once.
bool IsMedal(int chargeType) {
    using enum ChargeType;
    // The silver and gold medals each come in three charge types, so all six are compared; an
    // unknown type falls through to false.
    for (const ChargeType medal :
         {eMedalSilver, eMedalGold, eMedalSilverIOS, eMedalGoldIOS, eMedalSilverNew, eMedalGoldNew})
        if (chargeType == static_cast<int>(medal)) return true;
    return false;
}

}  // namespace

// The packs are shown whatever the remote switch says. With the switch off the supply node is
// hidden and the method returns before any supply listener is added, so the supply's other methods
// are not reached from here.
void DailyGift_ExSAComponent::OnStart() {
    analytics::TrackEvent("Store_video", "text,supplypackvideo_show");
    ShowPacks();
    if (!Manager<RemoteSettings>().mRemoteShowDailySupplyTag_) {
        DailyGift_Video.SetActive(false);
        return;
    }
    ShowSupply();
    UI_Manager::Listen(this, "RefreshShow_AD", [this] { RefreshBadge(); });
    RefreshBadge();
}

// DailyGift1 serves purely as a template: it is hidden, and each pack that passes the checks gets
// a copy under the same parent.
void DailyGift_ExSAComponent::ShowPacks() {
    DailyGift1.SetActive(false);
    const auto gifts = Running<OfferLists>().GetDailyGifts();
    if (!gifts) return;
    const auto& charges = Running<Purchases>().mChargePointInfos_;
    for (const KAC* pack :
         {&gifts->giftpack1(), &gifts->giftpack2(), &gifts->giftpack3(), &gifts->giftpack4(), &gifts->giftpack5()}) {
        // A pack is skipped when it has no purchases left or when its pay id has no entry in the
        // charge table.
        if (pack->lefttimes() == 0 || !charges.contains(static_cast<int>(pack->payid()))) continue;
        if (!DailyGift1) break;
        // The card's pointer shares ownership with the whole gift message while pointing at one
        // pack inside it, so the message stays alive as long as a card holds it. The copy is
        // switched on only after the card has its data.
        const Handle<Node> copy = Instantiate(*DailyGift1, DailyGift1->Parent());
        // The running data's own record, so that a purchase counts down what the page reads.
        if (const auto card = copy->GetComponent<DailyGift1SAComponent>())
            card->InitWithData(std::shared_ptr<KAC>(gifts, const_cast<KAC*>(pack)));
        copy->SetActive(true);
    }
}

void DailyGift_ExSAComponent::ShowSupply() {
    const OfferLists& offers = Running<OfferLists>();
    // Kept as a member because GetVideoRewards hands out this same item when the server sends no
    // list, so what was shown is what is given.
    mVariableDailySupplyData =
        ItemData::Create(static_cast<ItemType>(offers.mDailySupplyItemIndex), offers.mDailySupplyItemCount);
    for (const auto& item : {ItemData::CreateDiamondItem(kSupplyGems), mVariableDailySupplyData}) {
        const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(item);
        if (!cell) continue;
        cell->GetNode().SetParent(*Gift_Content_Video, Keep::eLocal);
        // Cells come from a pool, and this list is how OnDestroy finds them to give them back.
        mItemList_.push_back(cell);
    }
    // The payload is the pay id as text. Text that is not a number becomes 0 and is looked up like
    // any other id; only a medal makes the page ask again whether the supply is available.
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& text) {
        const int payId = TryParse<int>(text).value_or(0);
        if (IsMedal(Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId))) RefreshSupplyState();
    });
    if (Manager<TimedLogin>().IsHaveDailyAdReward()) Btn_VideoBuy->OnClick.Add(this, [this] { Claim(); });
    RefreshSupplyState();
    // Moves the supply in among the packs as the last child, which puts it after the copies. This
    // relies on ShowPacks having run already.
    if (const Handle<Node> packs = DailyGift1 ? DailyGift1->Parent() : nullptr) {
        DailyGift_Video->SetParent(*packs, Keep::eLocal);
        DailyGift_Video->SetAsLastSibling();
    }
}

void DailyGift_ExSAComponent::RefreshSupplyState() {
    // Taken while the string is still empty, ahead of the first count-down that Update writes into
    // the same label.
    if (mDailyRewardCountDownFormatStr.empty()) {
        mDailyRewardCountDownFormatStr = ItemLook::FormatOf(Handle<Text>(Text_Claimed_re_1));
    }
    // Mask and button are opposites: available shows the button and the hint, otherwise the mask
    // covers the supply, and the active mask is also what lets Update run its count-down.
    const bool available = Manager<TimedLogin>().IsHaveDailyAdReward();
    Bg_BoughtMask_Video.SetActive(!available);
    Btn_VideoBuy->GetNode().SetActive(available);
    Mark_Hint_Daily.SetActive(available);
    if (const auto rect = DailyGift_Video->GetComponent<UiRect>()) rect->SetSize(kSupplySize);
}

// With 3 tickets the ticket icon shows with the number 3; with none the video icon shows and the
// number is left as it was.
void DailyGift_ExSAComponent::RefreshBadge() {
    const int tickets = Running<Storage>().GetMovieTicketCount();
    Icon_Video.SetActive(tickets < 1);
    Icon_VideoTicketNew.SetActive(tickets >= 1);
    if (tickets >= 1) Text_VideoTicket_Num->SetText(ToText(tickets));
}

void DailyGift_ExSAComponent::Claim() {
    // The count is read again at the click, so the choice does not depend on how old the badge is.
    if (Running<Storage>().GetMovieTicketCount() >= 1) return UseTicket();
    WatchVideo();
}

void DailyGift_ExSAComponent::UseTicket() {
    // Without TCP the page does the booking itself: it takes the ticket, grants its own goods with
    // 0 as the next time so that the cool-down is worked out locally, and then syncs.
    if (!*SessionFlags::IsUseTcp) {
        Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
        GetVideoRewards(nullptr, 0);
        return Manager<ServerSync>().Sync();
    }
    // The reply may come after the page is destroyed, so the callback holds a handle it can test
    // and not a bare pointer. An empty reply grants nothing.
    PlaneTcpOp::GetDailySupplyReward(
        kTicketMode, [self = Handle<DailyGift_ExSAComponent>(this)](const PlaneTcp::MaybeItems& items, int64_t next) {
            if (!items) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            // The reply took the ticket, and counted it for the day's task.
            analytics::TrackEvent("use_videoticket");
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eMovieTicket, "consume_MovieTicket", -1, false,
                                                              false);
            // The server has booked the supply: its goods, its mark and its next time stand without the page.
            if (self) {
                self->GetVideoRewards(&*items, next);
            } else {
                KeepVideoRewards(*items, next);
            }
            Manager<ServerSync>().Sync();
        });
}

void DailyGift_ExSAComponent::WatchVideo() {
    if (!KeloSdk::Instance().HasRewardAd(std::string(kPlacement))) {
        Running<Tips>().ShowTips(kNoVideoTip);
        return;
    }
    // Locked while the video is being started; OnAdEvent unlocks it on the first event that
    // arrives.
    Btn_VideoBuy->SetInteractable(false);
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    // Earlier subscriptions are cleared before this page adds its own, so that an ad's events are
    // not also handled by a previous requester. The returned id is kept for RemoveAdListener.
    KeloSdkListener::ClearOnAdEvent();
    mAdListener_ = KeloSdkListener::OnAdEvent->Add(
        this, [this](KeloSdk::AdEventType type, int, const std::string&, int) { OnAdEvent(type); });
    Manager<SessionServices>().ShowVideoAd();
    analytics::TrackEvent("Store_video", "text,supplypackvideo_click");
}

void DailyGift_ExSAComponent::RemoveAdListener() {
    // Resetting the id makes repeated calls harmless, which matters because both the reward path
    // and OnDestroy call this.
    if (mAdListener_ != ListenerId::eNone) KeloSdkListener::OnAdEvent->Remove(mAdListener_);
    mAdListener_ = ListenerId::eNone;
}

void DailyGift_ExSAComponent::OnAdEvent(KeloSdk::AdEventType type) {
    using enum KeloSdk::AdEventType;
    if (type == AdClosed) AppFocus::IsADShowing(false);
    if (type == AdShown) AppFocus::IsADShowing(true);
    if (type == RewardAdShowFinished) {
        if (!*SessionFlags::IsUseTcp) {
            // The reward is handed to AppFocus as an action for the ad's closing and is not
            // granted inside the SDK callback. The page may be gone by then, hence the handle.
            AppFocus::PushADCloseAction([self = Handle<DailyGift_ExSAComponent>(this)] {
                if (!self) return;
                Running<TaskBook>().UpdateDailyTaskByType(DailyTaskType::eWatchAD, 1);
                self->GetVideoRewards(nullptr, 0);
                Manager<ServerSync>().Sync();
                self->RemoveAdListener();
            });
        } else {
            // With TCP the server is asked first, and the close action is pushed only once its
            // goods are here. The goods are copied into the action, because the reply's own list
            // is only a reference during the callback.
            PlaneTcpOp::GetDailySupplyReward(kVideoMode, [self = Handle<DailyGift_ExSAComponent>(this)](
                                                             const PlaneTcp::MaybeItems& items, int64_t next) {
                if (!items) {
                    if (self) self->RemoveAdListener();
                    Running<Tips>().ShowTips(Tips::kSilentTip);
                    return;
                }
                AppFocus::PushADCloseAction([self, items = *items, next] {
                    Running<TaskBook>().UpdateDailyTaskByType(DailyTaskType::eWatchAD, 1);
                    // Without a page there is no button or mask to change, so only the lasting
                    // part of the claim is done.
                    if (!self) return KeepVideoRewards(items, next);
                    self->RemoveAdListener();
                    self->GetVideoRewards(&items, next);
                    Manager<ServerSync>().Sync();
                });
            });
        }
        // Counted as soon as the video finishes, without waiting for the server's reply or the
        // ad's closing.
        Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
    }
    Btn_VideoBuy->SetInteractable(true);
}

// Switches the page to its claimed look, then leaves the rest to KeepVideoRewards. A null list
// means the page's own goods: kSupplyGems gems and the variable item.
void DailyGift_ExSAComponent::GetVideoRewards(const SharedList<BaseItemData>* items, int64_t nextTime) {
    Bg_BoughtMask_Video.SetActive(true);
    Btn_VideoBuy->GetNode().SetActive(false);
    Btn_VideoBuy->SetInteractable(false);
    Mark_Hint_Daily.SetActive(false);
    KeepVideoRewards(
        items ? *items : SharedList<BaseItemData>{ItemData::CreateDiamondItem(kSupplyGems), mVariableDailySupplyData},
        nextTime);
}

void DailyGift_ExSAComponent::KeepVideoRewards(const SharedList<BaseItemData>& rewards, int64_t nextTime) {
    Manager<CollectPopUps>().ShowGotItemPop(rewards, std::string(kGemEvent));
    Manager<StageOpening>().mIsGetDailyAdReward = true;
    int64_t next = nextTime;
    // Zero means no server time was given. A remote setting of 8 hours adds 28,800,000 ms to now;
    // a setting below 1 uses the rest of the day, so 5,400 seconds left add 5,400,000 ms. Both
    // products are computed in 64 bits.
    if (next == 0) {
        const int hours = KeloSdk::Instance().GetRemoteConfigInt("dailyreward_cd");
        next = Calendar::GetTimeStamp(true) +
               (hours >= 1 ? hours * kHourMillis : int64_t{Manager<Calendar>().TodayReamaingSeconds()} * 1000);
    }
    // The new time must be in place before the save and the refresh below, as both follow from the
    // claim's new state.
    Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp = next;
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    UI_Manager::Refresh("CheckDailyGift_Refresh");
    // The analytics count the supply's gems, whatever the list holds.
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "daily_gift", kSupplyGems, false, false);
}

// Works only while the mask is up, about once a second. The interval starts at 1, so the first
// frame under the mask writes the time at once and the label does not wait a second.
void DailyGift_ExSAComponent::Update() {
    if (!Bg_BoughtMask_Video || !Bg_BoughtMask_Video->IsActive()) return;
    mIntervalTime_ += Time::Delta();
    if (mIntervalTime_ < 1.f) return;
    mIntervalTime_ = 0.f;
    int32_t left = kNoTimeSeconds;
    if (Manager<Calendar>().NetTimeValid()) {
        const int64_t now = Calendar::GetTimeStamp(true);
        const int64_t next = Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp;
        if (now >= next) {
            Text_Claimed_re_1->GetNode().SetActive(false);
            return;
        }
        // Milliseconds are cut to whole seconds: 59,999 ms left shows as 59 seconds. At or past
        // the next time the label is hidden instead, so this is not negative.
        left = static_cast<int32_t>((next - now) / 1000);
    }
    Text_Claimed_re_1->SetText(mDailyRewardCountDownFormatStr + Calendar::FormatTimeHMS(left));
    Text_Claimed_re_1->GetNode().SetActive(true);
}

void DailyGift_ExSAComponent::OnDestroy() {
    // The subscribed lambda holds a bare this, so it has to be removed before the page goes.
    RemoveAdListener();
    for (const auto& cell : mItemList_)
        if (cell) cell->PoolStore();
    mItemList_.clear();
}

void DailyGift_ExSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ DailyGift_ExSAComponent:]{}", text);
}

void DailyGift_ExSAComponent::ClearUIComponents() {
    // Assigns an empty handle to the Handle part of each view. The decltype only names the element
    // type and dereferences nothing; the nodes themselves are not destroyed.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(DailyGift_Video);
    release(Gift_Content_Video);
    release(Btn_VideoBuy);
    release(Icon_VideoTicketNew);
    release(Text_VideoTicket_Num);
    release(Icon_Video);
    release(Bg_BoughtMask_Video);
    release(Text_Claimed_re_1);
    release(Mark_Hint_Daily);
    release(DailyGift1);
}

// The tab.

void DailyGift_ItemSAComponent::OnStart() {
    UI_Manager::Listen(this, "CheckDailyGift_Refresh", [this] { Refresh(); });
    Refresh();
}

// Button and red dot are set separately from one RedPoints answer. When both are off, the tab also
// raises a refresh for whoever listens to the check boxes.
void DailyGift_ItemSAComponent::Refresh() {
    const RedPoints::RedPointType mark = Manager<RedPoints>().CheckDailyGift();
    SrcType.SetActive(mark.mIsShowButton_);
    Red_Dot_re_1.SetActive(mark.mIsShowRedPoint_);
    if (!mark.mIsShowButton_ && !mark.mIsShowRedPoint_) UI_Manager::Refresh("ExcitingRefreshCheckBox");
}

void DailyGift_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ DailyGift_ItemSAComponent:]{}", text);
}

REGISTER_CLASS(DailyGift_ExSAComponent, Component);
REGISTER_CLASS(DailyGift_ItemSAComponent, Component);
