/*
 * Runs a shop whose offers are paid for by watching videos or spending tickets. The page binds one
 * cell to each entry of VideoShop's list, and that list and its counts are the state the page and
 * cells share. A click on a cell leads through an ad or a ticket, and the server when TCP is in
 * use, to Watched, which raises the count and redraws. After a cool-down the page's refresh button
 * fetches a new list in the same two ways and rebinds the existing cells. Static finishing steps
 * take a handle, so a late reply still updates VideoShop after the cell or page is destroyed.
 */
#include "ui/menu/activities/FreeRewards_ExSAComponent.h"

#include <cmath>

#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/modes/events/VideoShop.h"
#include "game/session/AppFocus.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/IdleGold.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/items/ItemShow.h"

namespace {

constexpr std::string_view kPlacement = "freevideo";
constexpr int kNoVideoTip = 41;
// The server's list holds two numbers for each slot, so a full one has at least 8 entries.
constexpr int kSlots = 4;
constexpr int64_t kHourMillis = 3'600'000;
// Counted in frames, not time: the button is redrawn about once a second at 60 frames per second
// and every two seconds at 30.
constexpr int kButtonFrames = 60;

using AdEvent = KeloSdk::AdEventType;

/// The events that end a video before its reward: the video is shown first, so that one must not end it.
bool EndsBeforeReward(AdEvent type) {
    return type == AdEvent::RewardAdShowFailed || type == AdEvent::RewardAdClosed || type == AdEvent::AdClosed;
}

std::shared_ptr<ShopCatalogue::VideoADShopItem> OfferOf(int item) {
    const auto& offers = Running<ShopCatalogue>().mVideoADShopItemDataList_;
    // An unbound cell has item -1 and gets null here, as does a position past the end: with 4
    // offers, 0 to 3 are valid and 4 is not.
    if (item < 0 || item >= static_cast<int>(offers.size())) return nullptr;
    return offers[static_cast<size_t>(item)];
}

}  // namespace

// An offer.

void FreeRewards1SAComponent::OnStart() {
    Btn_FreeRewardsVideoBuy->OnClick.Add(this, [this] { Watch(); });
}

void FreeRewards1SAComponent::OnEnable() {
    // A cell can be enabled before InitWith has bound it; Refresh then finds no offer and returns
    // without touching the views.
    Refresh();
    VideoShop& shop = Manager<VideoShop>();
    if (shop.IsShowVideoADShopMark) {
        // Cleared before the refresh is raised, because the tab's listener reads this same flag to
        // set its red dot. The first cell enabled does this, and the others then find the flag
        // already off.
        shop.IsShowVideoADShopMark = false;
        UI_Manager::Refresh("RefreshFreeRewardsMark");
    }
}

// Runs again on the same cell whenever the page redraws, so everything taken from an earlier offer
// has to be replaced, and one-time work is guarded. `slot` is the place in VideoShop's list, while
// `item` is the position in the catalogue.
void FreeRewards1SAComponent::InitWith(int slot, int item, int watched) {
    const auto offer = OfferOf(item);
    mDataIndex_ = slot;
    mItem_ = item;
    mCurWatchValue_ = watched;
    mWatchCount_ = offer ? offer->mWatchADCount_ : 0;
    // The label's format is taken once, before Refresh puts the filled-in numbers in the same
    // label.
    if (mVideoWatchInfoText_.empty()) mVideoWatchInfoText_ = ItemLook::FormatOf(Handle<Text>(Text_TimesWatched));
    // Without this guard each rebinding would add another listener and one event would redraw the
    // cell several times.
    if (!mListening_) {
        UI_Manager::Listen(this, "VideoADShopRefresh", [this] { Refresh(); });
        mListening_ = true;
    }
    mBaseItemData_ = offer ? offer->mItemSrc_ : nullptr;
    // The old icon goes back to the pool and its handle is emptied first, so that an offer without
    // an item leaves no stale icon to be stored twice.
    if (mIconObj_) mIconObj_->PoolStore();
    mIconObj_ = {};
    if (mBaseItemData_) {
        mIconObj_ = ItemShow::CreateItemShow(mBaseItemData_);
        if (mIconObj_) {
            mIconObj_->GetNode().SetParent(*FreeRewards_Content, Keep::eLocal);
            // Position and scale are set outright, since the parenting keeps local values and a
            // reused icon may still carry those of its last place.
            mIconObj_->GetNode().SetLocalPosition(Vec3(0.f));
            mIconObj_->GetNode().SetLocalScale(Vec3(1.f));
            mIconObj_->SetClickEnable(true);
        }
    }
    Refresh();
}

// The row reported to analytics is the offer's own index, which need not equal its position in the
// catalogue; -1 stands for no offer.
int FreeRewards1SAComponent::TableRow() const {
    const auto offer = OfferOf(mItem_);
    return offer ? offer->mDataIndex_ : -1;
}

void FreeRewards1SAComponent::Refresh() {
    const auto offer = OfferOf(mItem_);
    if (!offer) return;
    if (const auto item = std::dynamic_pointer_cast<ItemData>(mBaseItemData_);
        item && item->mItemType_ == ItemType::eGold) {
        // Gold is worth a share of the idle income: a value of 2.5 and a source count of 3 give
        // 7.5, rounded up to 8. The product starts from mSrcCount_ and not from the item's last
        // count, so repeated redraws do not compound.
        item->mCount_ = static_cast<int>(
            std::ceil(Running<IdleGold>().GetTimeCollecGoldVal(false) * static_cast<float>(offer->mSrcCount_)));
        // The icon was drawn with the old count, so it is given the item again; the cast yields
        // null for other kinds of icon, which are left alone.
        if (const auto cell = Handle<ItemNormal>(dynamic_cast<ItemNormal*>(mIconObj_.Get()))) cell->InitWithData(item);
    }
    Text_TimesWatched->SetText(Format(mVideoWatchInfoText_, mCurWatchValue_, mWatchCount_));
    // The count comes from VideoShop, where watches are booked. With 3 needed, 2 watched keeps the
    // button, and 3 replaces it with the end mark.
    const bool can = Manager<VideoShop>().GetVideoADShopRunningDataCurrentValue(mDataIndex_) < mWatchCount_;
    Btn_FreeRewardsVideoBuy->GetNode().SetActive(can);
    if (can) Btn_FreeRewardsVideoBuy->SetInteractable(true);
    Btn_Video_End.SetActive(!can);
    const int tickets = Running<Storage>().GetMovieTicketCount();
    Icon_Video.SetActive(tickets < 1);
    Icon_VideoTicketNew.SetActive(tickets >= 1);
    // Watch acts on this stored choice, so a click does what the icon shown at the last redraw
    // promised.
    mUseADTicket_ = tickets >= 1;
    if (tickets >= 1) Text_VideoTicket_Num->SetText(ToText(tickets));
}

// Video and ticket part here. The video route unlocks the button again before returning and
// continues in OnAdEvent; the ticket route leaves it locked, and Watched unlocks it after a booked
// watch.
void FreeRewards1SAComponent::Watch() {
    Btn_FreeRewardsVideoBuy->SetInteractable(false);
    if (!mUseADTicket_) {
        if (KeloSdk::Instance().HasRewardAd(std::string(kPlacement))) {
            KeloSdkListener::ClearOnAdEvent();
            mAdListener_ = KeloSdkListener::OnAdEvent->Add(
                this, [this](AdEvent type, int, const std::string&, int) { OnAdEvent(type); });
            Manager<SessionServices>().ShowVideoAd();
        } else {
            Running<Tips>().ShowTips(kNoVideoTip);
        }
        Btn_FreeRewardsVideoBuy->SetInteractable(true);
        return;
    }
    const Handle<FreeRewards1SAComponent> self(this);
    if (!*SessionFlags::IsUseTcp) return Watched(self, mDataIndex_, TableRow(), true);
    // The server is told the offer's catalogue position, while slot and row are captured for the
    // booking. They are fixed at the request, as the cell may be bound to another offer or
    // destroyed before the reply.
    PlaneTcpOp::VideoShop(mItem_, true, [self, slot = mDataIndex_, row = TableRow()](bool success) {
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            return;
        }
        Watched(self, slot, row, true);
    });
}

void FreeRewards1SAComponent::Watched(const Handle<FreeRewards1SAComponent>& self, int slot, int row, bool byTicket) {
    analytics::TrackEvent("Store_video", Format("text,store_video_{0}", row));
    // The daily task and the ad statistics count real videos only, so a ticket skips both.
    if (!byTicket) {
        Running<TaskBook>().UpdateDailyTaskByType(DailyTaskType::eWatchAD, 1);
        Manager<AnalyticsEvents>().doAdPlayDot();
    }
    // The watch is the server's by now, and counts whether or not the cell is still there.
    const int watched = Manager<VideoShop>().UpdateVideoADShopRunningData(slot);
    if (!self) return;
    self->mCurWatchValue_ = watched;
    // A finished offer makes the listening cells redraw, for example on the third watch of 3. A
    // ticket raises the same event below after every watch, since it changes the number of tickets
    // the cells show.
    if (watched >= self->mWatchCount_) UI_Manager::Refresh("VideoADShopRefresh");
    self->Refresh();
    if (byTicket) {
        UI_Manager::Refresh("VideoADShopRefresh");
        self->Btn_FreeRewardsVideoBuy->SetInteractable(true);
    }
}

void FreeRewards1SAComponent::RemoveAdListener() {
    if (mAdListener_ != ListenerId::eNone) KeloSdkListener::OnAdEvent->Remove(mAdListener_);
    mAdListener_ = ListenerId::eNone;
}

void FreeRewards1SAComponent::OnAdEvent(AdEvent type) {
    Log::Info("**** jx OnAdEventCallBack {}", static_cast<int>(type));
    Btn_FreeRewardsVideoBuy->SetInteractable(true);
    // An ad that ends, fails or closes drops the listener. A close that arrives after the reward
    // event is harmless: the pending action keeps its own data, and a second removal finds no id.
    if (EndsBeforeReward(type)) return RemoveAdListener();
    if (type != AdEvent::RewardAdShowFinished) return;
    // Everything the booking needs is copied in, so it can run after the cell is gone. It waits
    // for the ad's closing, and with TCP it is not even queued until the server has agreed.
    const auto done = [self = Handle<FreeRewards1SAComponent>(this), slot = mDataIndex_, row = TableRow()] {
        AppFocus::PushADCloseAction([self, slot, row] {
            Watched(self, slot, row, false);
            if (self) self->RemoveAdListener();
        });
    };
    if (!*SessionFlags::IsUseTcp) return done();
    PlaneTcpOp::VideoShop(mItem_, false, [self = Handle<FreeRewards1SAComponent>(this), done](bool success) {
        if (success) return done();
        Running<Tips>().ShowTips(Tips::kSilentTip);
        if (self) self->RemoveAdListener();
    });
}

void FreeRewards1SAComponent::OnDestroy() {
    // The ad callback holds a bare this, so it must not outlive the cell. The icon is returned to
    // the pool, not destroyed with its parent.
    RemoveAdListener();
    if (mIconObj_) mIconObj_->PoolStore();
}

void FreeRewards1SAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ FreeRewards1SAComponent:]{}", text);
}

void FreeRewards1SAComponent::ClearUIComponents() {
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(FreeRewards_Content);
    release(Text_TimesWatched);
    release(Btn_Video_End);
    release(Btn_FreeRewardsVideoBuy);
    release(Icon_VideoTicketNew);
    release(Text_VideoTicket_Num);
    release(Icon_Video);
}

// The page.

void FreeRewards_ExSAComponent::OnStart() {
    // A time below 1 means no refresh has been recorded, so the list is set up before Refresh
    // reads it to make the cells.
    if (Manager<VideoShop>().mLastRefreshVideoADShopTimeStamp_ < 1)
        Manager<VideoShop>().InitVideoADShopRunningData(false);
    Refresh();
}

void FreeRewards_ExSAComponent::OnEnable() {
    analytics::TrackEvent("Store_video", "text,show_video_shop");
}

void FreeRewards_ExSAComponent::Update() {
    if (Time::FrameCount() % kButtonFrames == 0) RefreshButtonShow();
}

// The order matters: a server list is stored before the cells are made and bound, because both
// steps read VideoShop's list.
void FreeRewards_ExSAComponent::Refresh(const std::vector<int>* serverList) {
    RefreshButtonShow();
    VideoShop& shop = Manager<VideoShop>();
    if (serverList) KeepServerList(*serverList);
    // Cells are made once. The template itself is cell 0, so a list of 4 needs 3 copies. The
    // number then stays fixed, and later calls only rebind these cells.
    if (!mInitted_ && FreeRewards1) {
        mUI_ItemsList.push_back(FreeRewards1->GetComponent<FreeRewards1SAComponent>());
        for (size_t i = 1; i < shop.mVideoADShopList_.size(); ++i) {
            const Handle<Node> copy = Instantiate(*FreeRewards1, FreeRewards1->Parent());
            mUI_ItemsList.push_back(copy->GetComponent<FreeRewards1SAComponent>());
        }
    }
    // The shorter of the two lengths keeps both lists in range, and an empty list gives 0, so the
    // loop and its modulo are not entered.
    const size_t count = std::min(mUI_ItemsList.size(), shop.mVideoADShopList_.size());
    for (size_t k = 1; k <= count; ++k) {
        // Visits cell 0 last: with 4 cells the order is 1, 2, 3, 0.
        const size_t i = k % count;
        const auto& slot = shop.mVideoADShopList_[i];
        if (mUI_ItemsList[i]) mUI_ItemsList[i]->InitWith(static_cast<int>(i), slot.item, slot.watched);
    }
    mInitted_ = true;
}

// A list with fewer than 8 numbers is ignored and the stored one stays, which is what makes an
// empty list usable as no list. From 5, 0, 7, 1, 2, 0, 9, 3 come the pairs (5, 0), (7, 1), (2, 0)
// and (9, 3); numbers after the eighth are not read.
void FreeRewards_ExSAComponent::KeepServerList(const std::vector<int>& list) {
    if (list.size() < 2 * size_t{kSlots}) return;
    VideoShop& shop = Manager<VideoShop>();
    shop.mVideoADShopList_.clear();
    for (size_t i = 0; i + 1 < 2 * size_t{kSlots}; i += 2) shop.mVideoADShopList_.push_back({list[i], list[i + 1]});
}

void FreeRewards_ExSAComponent::RefreshButtonShow() {
    // The cool-down is measured against network time, so without a connection or a valid time the
    // button is hidden and nothing is decided.
    if (!NetManager::IsNetConnect() || !Manager<Calendar>().NetTimeValid()) {
        Btn_FreeRewards_Refresh->GetNode().SetActive(false);
        return;
    }
    Btn_FreeRewards_Refresh->GetNode().SetActive(true);
    const auto extend = Btn_FreeRewards_Refresh->GetNode().GetComponent<UI_EventExtend>();
    if (extend) extend->SetEnabled(false);
    // This method runs over and over and adds a handler each time the button is ready. Without the
    // clearing they would pile up, and one click would ask for several refreshes.
    Btn_FreeRewards_Refresh->OnClick.Clear();
    const VideoShop& shop = Manager<VideoShop>();
    // In milliseconds, widened before multiplying: a limit of 4 hours lies 14,400,000 ms after the
    // last refresh.
    const int64_t next =
        shop.mLastRefreshVideoADShopTimeStamp_ + int64_t{shop.mRefreshVideoADShopLimitHour_} * kHourMillis;
    if (Calendar::GetTimeStamp(true) >= next) {
        // Reports the ready button once per cool-down, not on every redraw; the flag is dropped
        // again while the cool-down runs.
        if (!isDoDot) {
            isDoDot = true;
            analytics::TrackEvent("Store_video", "text,show_refresh_button");
        }
        Text_Refresh.SetActive(true);
        Text_Refresh_Time->GetNode().SetActive(false);
        Btn_FreeRewards_CD.SetActive(false);
        Btn_FreeRewards_Refresh->SetInteractable(true);
        if (extend) extend->SetEnabled(true);
        Icon_Refresh.SetActive(false);
        const int tickets = Running<Storage>().GetMovieTicketCount();
        Icon_Video_Refresh.SetActive(tickets < 1);
        Icon_VideoTicketNew_Refresh.SetActive(tickets >= 1);
        if (tickets >= 1) Text_VideoTicket_Num->SetText(ToText(tickets));
        // The ticket count is captured by value, so the click takes the route whose icon was drawn
        // with it.
        Btn_FreeRewards_Refresh->OnClick.Add(this, [this, tickets] {
            if (tickets >= 1) return RefreshByTicket();
            RefreshByVideo();
        });
        return;
    }
    isDoDot = false;
    Icon_Refresh.SetActive(true);
    Icon_Video_Refresh.SetActive(false);
    Icon_VideoTicketNew_Refresh.SetActive(false);
    std::string left;
    if (Manager<Calendar>().GetRemainingTimeStr(static_cast<uint64_t>(next), left)) Text_Refresh_Time->SetText(left);
    Text_Refresh.SetActive(false);
    Text_Refresh_Time->GetNode().SetActive(true);
    Btn_FreeRewards_Refresh->SetInteractable(false);
    Btn_FreeRewards_CD.SetActive(true);
}

// VideoShop is reset first and the server's list is put over the result. The other order would let
// the reset come after the new offers. With an empty list the reset's own result stands.
void FreeRewards_ExSAComponent::Refreshed(const Handle<FreeRewards_ExSAComponent>& self, const std::vector<int>& list) {
    // The server has drawn the new offers and started their counts afresh, whether or not the page is still there.
    Manager<VideoShop>().InitVideoADShopRunningData(false);
    KeepServerList(list);
    Manager<VideoShop>().mHadHintVideoCanRefresh_ = false;
    if (!self) return;
    self->Refresh();
    self->Btn_FreeRewards_Refresh->SetInteractable(true);
}

void FreeRewards_ExSAComponent::RefreshByTicket() {
    PlaneTcpOp::VideoShopRefresh(true,
                                 [self = Handle<FreeRewards_ExSAComponent>(this)](bool success, const auto& list) {
                                     // The static step gets a handle, so a new list is kept even
                                     // when the page closed before the reply.
                                     if (success) Refreshed(self, list);
                                 });
}

void FreeRewards_ExSAComponent::RefreshByVideo() {
    if (!KeloSdk::Instance().HasRewardAd(std::string(kPlacement))) {
        Running<Tips>().ShowTips(kNoVideoTip);
        Btn_FreeRewards_Refresh->SetInteractable(true);
        return;
    }
    // The same sequence as in a cell: clear, subscribe, then show, so that the listener is in
    // place before the ad's first event.
    KeloSdkListener::ClearOnAdEvent();
    mAdListener_ =
        KeloSdkListener::OnAdEvent->Add(this, [this](AdEvent type, int, const std::string&, int) { OnAdEvent(type); });
    Manager<SessionServices>().ShowVideoAd();
    Btn_FreeRewards_Refresh->SetInteractable(true);
    analytics::TrackEvent("Store_video", "text,click_refresh_button");
}

void FreeRewards_ExSAComponent::RemoveAdListener() {
    if (mAdListener_ != ListenerId::eNone) KeloSdkListener::OnAdEvent->Remove(mAdListener_);
    mAdListener_ = ListenerId::eNone;
}

void FreeRewards_ExSAComponent::OnAdEvent(AdEvent type) {
    Log::Info("**** jx OnAdEventCallBack {}", static_cast<int>(type));
    if (EndsBeforeReward(type)) return RemoveAdListener();
    if (type != AdEvent::RewardAdShowFinished) return;
    // The list is taken by value and copied into the action, because it must last until the ad
    // closes, well after the reply is over.
    const auto done = [self = Handle<FreeRewards_ExSAComponent>(this)](std::vector<int> list) {
        AppFocus::PushADCloseAction([self, list] {
            Refreshed(self, list);
            Manager<ServerSync>().Sync();
            if (self) self->RemoveAdListener();
        });
    };
    // Without TCP there is no list to fetch, so an empty one is passed and KeepServerList ignores
    // it.
    if (!*SessionFlags::IsUseTcp) return done({});
    PlaneTcpOp::VideoShopRefresh(
        false, [self = Handle<FreeRewards_ExSAComponent>(this), done](bool success, const auto& list) {
            if (success) return done(list);
            Running<Tips>().ShowTips(Tips::kSilentTip);
            if (self) self->RemoveAdListener();
        });
}

void FreeRewards_ExSAComponent::OnDestroy() {
    RemoveAdListener();
}

void FreeRewards_ExSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ FreeRewards_ExSAComponent:]{}", text);
}

void FreeRewards_ExSAComponent::ClearUIComponents() {
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(FreeRewards1);
    release(Btn_FreeRewards_Refresh);
    release(Btn_FreeRewards_CD);
    release(Icon_Refresh);
    release(Icon_Video_Refresh);
    release(Icon_VideoTicketNew_Refresh);
    release(Text_VideoTicket_Num);
    release(Text_Refresh);
    release(Text_Refresh_Time);
}

// The tab.

void FreeRewards_ItemSAComponent::OnStart() {
    const auto redraw = [this] { Red_Dot_re_7.SetActive(Manager<VideoShop>().IsShowVideoADShopMark); };
    UI_Manager::Listen(this, "RefreshFreeRewardsMark", redraw);
    // Draws once at the start too, as the mark may have been set before this tab began to listen.
    redraw();
}

void FreeRewards_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ FreeRewards_ItemSAComponent:]{}", text);
}

REGISTER_CLASS(FreeRewards1SAComponent, Component);
REGISTER_CLASS(FreeRewards_ExSAComponent, Component);
REGISTER_CLASS(FreeRewards_ItemSAComponent, Component);
