/*
 * Drives a window in which one tab at a time shows its page. A request for a tab is only stored,
 * and Init acts on it: it first finds the tabs and pages by name and hides those that do not
 * apply, then picks the tab, then connects the buttons. Taps and choices made by code both end in
 * OnTabChanged, which alone swaps mCurrentPage. The paging step is measured a frame later, once
 * the strip shows its final tabs.
 */
#include "ui/activities/hub/UI_Exciting_Activities.h"

#include <charconv>

#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/payments/Payments.h"
#include "game/payments/RedPoints.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/Calendar.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "net/NetSettings.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Forging.pb.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/shop/offers/MonthlyPacks.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr float kPageSeconds = 0.1f;
constexpr std::string_view kLoyaltyRule = "LoyaltyCard_CN_Ex_Rule";

/// The toggle of a tab: on a child named "CheckBox" where the tab has one, else on the tab itself.
Handle<Toggle> ToggleOf(const Handle<Node>& tab) {
    if (!tab) return {};
    // A "CheckBox" without a Toggle of its own does not end the search: the tab itself is tried
    // next.
    if (const auto box = tab->FindDescendant("CheckBox"))
        if (auto toggle = box->GetComponent<Toggle>()) return toggle;
    return tab->GetComponent<Toggle>();
}

// Reads the tab's own flag, not its parents', and counts a tab that the layout lacks as hidden.
bool IsVisible(const Handle<Node>& tab) {
    return tab && tab->IsActiveSelf();
}

// A key that is missing, or whose link is empty, opens nothing.
void OpenPageLink(std::string_view key) {
    const auto& links = NetSettings::Current().pageLinks;
    const auto found = links.find(std::string(key));
    if (found != links.end() && !found->second.empty()) engine::SystemBrowser::Open(found->second);
}

}  // namespace

// The choice is handed over after Open returns, so it counts only if Init has not run by then. A
// window that could not be opened comes back as an empty handle.
Handle<UI_Exciting_Activities> UI_Exciting_Activities::OpenAt(int index, bool isShowOtherItem) {
    const auto window = UI_Manager::Open<UI_Exciting_Activities>();
    if (window) window->GoToSelectItem(index, isShowOtherItem);
    return window;
}

// Stores the request and moves nothing. Setting mIsGoTo_ also makes the window ignore later
// "ExcitingRefreshCheckBox" messages.
void UI_Exciting_Activities::GoToSelectItem(int index, bool isShowOtherItem) {
    mGoToIndex_ = index;
    mIsShowOtherItem = isShowOtherItem;
    mIsGoTo_ = true;
}

Handle<Node> UI_Exciting_Activities::TabAt(int index) const {
    if (index < 0 || index >= kTabCount) return {};
    return mCheckBoxItemList_[static_cast<size_t>(index)];
}

// The order matters: SetUpTabs fills the lists and hides tabs before any is chosen, because the
// choice below depends on which are visible.
void UI_Exciting_Activities::Init() {
    AskForgingProgress();
    SetUpTabs();
    // The routine waits a frame before it measures, so the tabs hidden further down are already
    // out of its count.
    StartRoutine(InitLeftRightButton());

    Listen("ShowOrHideSelectedCustom", [this](std::string_view text) {
        // The monthly packs' choice of one slot, over the pages.
        const Handle<Node> node = GetNode().FindDescendant("Selected_Custom");
        const auto panel = node ? node->GetComponent<Selected_CustomSAComponent>() : nullptr;
        if (!panel) return;
        if (text == "Show") {
            panel->Init();
            node->SetActive(true);
        } else if (text == "Hide") {
            panel->ClearItem();
            node->SetActive(false);
        }
    });
    // A window opened at a chosen tab keeps it; otherwise a refresh goes back to the first visible
    // tab.
    Listen("ExcitingRefreshCheckBox", [this] {
        if (!mIsGoTo_) CheckFirstVisibleTab();
    });
    Listen("Show_WonderfulActivity_Goto", &UI_Exciting_Activities::ShowGoTo);

    // An index outside the tabs is treated as no request and falls to the first visible tab.
    if (mIsGoTo_ && mGoToIndex_ >= 0 && mGoToIndex_ < kTabCount) {
        // The other tabs go only when the chosen one is there to stand alone.
        const bool chosenShown = IsVisible(TabAt(mGoToIndex_));
        for (int index = 0; index < kTabCount; ++index) {
            const Handle<Node>& tab = mCheckBoxItemList_[static_cast<size_t>(index)];
            if (!tab) continue;
            if (index == mGoToIndex_) {
                if (chosenShown) CheckTab(index);
            } else if (!mIsShowOtherItem && chosenShown) {
                tab->SetActive(false);
            }
        }
        // A tab that this player is not shown leaves the hub on the first that is, rather than on no page.
        if (!mCurrentPage) CheckFirstVisibleTab();
    } else {
        CheckFirstVisibleTab();
    }

    Btn_Close->OnClick.Add(this, [this] { Close(); });
    // The registration is undone in OnDisposed, so the key handler does not outlive the window.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBackKey(); });
    Subscription_Rule.SetActive(false);
    Btn_Restore.SetActive(false);
    Btn_Close_Rule->OnClick.Add(this, [this] { Subscription_Rule.SetActive(false); });
    Bg_Rule->OnClick.Add(this, [this] { Subscription_Rule.SetActive(false); });
    Btn_TermsOfUse->OnClick.Add(this, [] { OpenPageLink("termsOfUse"); });
    Btn_PrivacyPolicy->OnClick.Add(this, [] { OpenPageLink("privacyPolicy"); });
    Btn_Left->OnClick.Add(this, [this] { Page(-1.f); });
    Btn_Right->OnClick.Add(this, [this] { Page(1.f); });
}

// Sends the saved forging progress to the server when the window opens, provided there is a
// record, the MenuMarks tag is unset, TCP is in use and the event is running.
void UI_Exciting_Activities::AskForgingProgress() {
    const auto& config = Running<TimedOffers>().mForgingTwoConfigData;
    const ForgingProgress& progress = Manager<ForgingProgress>();
    if (!config || Manager<MenuMarks>().mForging100AutoPopTag_ || !*SessionFlags::IsUseTcp) return;
    const int64_t now = Calendar::GetTimeStamp(true);
    // The forging event's times are seconds.
    if (now <= config->starttime() * 1000 || now >= config->endtime() * 1000) return;
    // Groups count from 0 and items from 1: group 0 with item 1 is sent, while item 0 or a
    // negative group means there is no progress to send.
    if (progress.mCurrentForgingGroupIndex < 0 || progress.mCurrentForgingItem <= 0) return;
    // The operation applies the event's data itself.
    PlaneTcpOp::ForgingTwoEnter(progress.mCurrentForgingGroupIndex, progress.mCurrentForgingItem,
                                [](bool, int, int) {});
}

void UI_Exciting_Activities::SetUpTabs() {
    // The index into kTabs is the TabPosition, so the table and the enum must keep the same order.
    for (size_t index = 0; index < kTabs.size(); ++index) {
        mCheckBoxItemList_[index] = Tabs->GetNode().FindDescendant(kTabs[index].tab);
        mPageList_[index] = Pages->FindDescendant(kTabs[index].page);
    }
    if (const auto other = Pages->FindDescendant("LoyaltyCard_Ex")) other->SetActive(false);
    // All pages start hidden, since OnTabChanged hides only the page it knows as current.
    for (size_t index = 0; index < kTabs.size(); ++index) {
        if (mPageList_[index]) mPageList_[index]->SetActive(false);
        // A tab without its page has nothing to show.
        if (mCheckBoxItemList_[index] && !mPageList_[index]) mCheckBoxItemList_[index]->SetActive(false);
    }
    // The daily reward is withheld during a new player's first week.
    if (const auto& daily = mCheckBoxItemList_[eDailyReward]; daily && Manager<PersonFields>().mIsNewUser7Day)
        daily->SetActive(false);
    // The fund's tab answers for itself once it starts, which is after the hub has chosen its tab.
    if (const auto& fund = mCheckBoxItemList_[eLevelFund];
        fund && !Manager<RedPoints>().CheckLevelFund().mIsShowButton_)
        fund->SetActive(false);
    if (const auto& free = mCheckBoxItemList_[eFreeRewards]; free) {
        // The free rewards need a stage above 0, a connection and a valid network time.
        const bool shown = Running<PlayerProgress>().mAchieveStage_ > 0 && NetManager::IsNetConnect() &&
                           Manager<Calendar>().NetTimeValid();
        if (!shown) free->SetActive(false);
    }
    // The tabs are one choice, of which one stays on: a tap on the tab that is on keeps it and its page.
    const auto group = Tabs->Content().GetNode().GetComponent<ToggleGroup>();
    for (int index = 0; index < kTabCount; ++index) {
        const auto toggle = ToggleOf(mCheckBoxItemList_[static_cast<size_t>(index)]);
        if (!toggle) continue;
        // Each toggle is cleared before its listener is added, so the setup opens no page.
        toggle->SetOnSilently(false);
        if (group) toggle->SetGroup(group);
        toggle->OnValueChanged.Add(this, [this, index](bool isOn) { OnTabChanged(index, isOn); });
    }
}

// The toggle is set without raising its event and the handler is then called directly, so the page
// opens exactly once even if the toggle was already on. A tab without a toggle changes nothing.
void UI_Exciting_Activities::CheckTab(int index) {
    const auto toggle = ToggleOf(TabAt(index));
    if (!toggle) return;
    toggle->SetOnSilently(true);
    OnTabChanged(index, true);
}

// Goes by strip order. When no tab is visible, the current page stays as it is.
void UI_Exciting_Activities::CheckFirstVisibleTab() {
    for (int index = 0; index < kTabCount; ++index) {
        if (IsVisible(TabAt(index))) return CheckTab(index);
    }
}

void UI_Exciting_Activities::OnTabChanged(int index, bool isOn) {
    // The old page goes off first in every case. Choosing the same tab again therefore hides its
    // page and shows it anew.
    if (mCurrentPage) mCurrentPage->SetActive(false);
    if (!isOn) {
        mCurrentPage = {};
        return;
    }
    // The tabs are one choice: the others go off.
    for (int other = 0; other < kTabCount; ++other) {
        if (other == index) continue;
        // Silently, so that clearing the others does not bring this handler back once for each of
        // them.
        if (const auto toggle = ToggleOf(TabAt(other)); toggle && toggle->IsOn()) toggle->SetOnSilently(false);
    }
    mCurrentPage = mPageList_[static_cast<size_t>(index)];
    // Without a page the method ends here with mCurrentPage empty, and no event is tracked.
    if (!mCurrentPage) return;
    mCurrentPage->SetActive(true);
    // Moving to any other tab puts the loyalty card's rule away, so it does not stay open over the
    // new page.
    if (index != eLoyaltyCard) {
        if (const auto rule = Pages->FindDescendant(kLoyaltyRule)) rule->SetActive(false);
    }
    if (index == eFreeRewards) analytics::TrackEvent("Store_video", "text,click_video_shop");
    if (index == eMonthlyPack) {
        analytics::TrackOwnEvent("show_mouthgift", "");
        Manager<Payments>().isShopToMonthPay = false;
        AnalyticsCounters& counters = Manager<AnalyticsCounters>();
        // Counts each showing of this tab, the opening one included. The counter goes up before it
        // is sent, so the event carries this showing's number, and it is saved at once to keep the
        // count across sessions.
        ++counters.mActiveMonthPack;
        analytics::TrackEvent("active_month_pack", Format("value,{0}", counters.mActiveMonthPack));
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
}

Routine UI_Exciting_Activities::InitLeftRightButton() {
    co_await NextFrame();
    const UiRect& content = Tabs->Content();
    int shown = 0;
    for (const Handle<Node>& child : content.GetNode().Children()) shown += child->IsActiveSelf() ? 1 : 0;
    // One step is a tab's average width over the distance the strip can scroll. With 8 tabs in
    // 1600 and a view of 1000, a tab is 200 and the distance 600, so the step is 1/3 and three
    // presses cross the strip.
    const float width = content.Size().x;
    const float view = Tabs->Viewport().Size().x;
    // With the tabs all in view, or none shown, there is nowhere to page to.
    mPageStep_ = shown > 0 && width > view ? width / static_cast<float>(shown) / (width - view) : 0.f;
}

// A step of 0 means there is nowhere to page, so both arrows do nothing.
void UI_Exciting_Activities::Page(float direction) {
    if (mPageStep_ <= 0.f) return;
    const float from = Tabs->NormalizedPosition().x;
    // The last press stops at the edge: from 0.8 with a step of 1/3 the target is 1, not 1.13.
    const float to = std::clamp(from + direction * mPageStep_, 0.f, 1.f);
    // The tween holds a handle and tests it on each step, as the scroll view may be gone before
    // the movement ends.
    Tween(this).Value(from, to, kPageSeconds, [scroll = Handle<ScrollView>(Tabs)](float at) {
        if (scroll) scroll->SetNormalizedPosition(eAxisX, at);
    });
}

void UI_Exciting_Activities::ShowSubscriptionRule() {
    Subscription_Rule.SetActive(true);
}

void UI_Exciting_Activities::ShowGoTo(std::string_view type) {
    int value = 0;
    const auto [end, error] = std::from_chars(type.data(), type.data() + type.size(), value);
    // The whole text must be one number that fits an int: an empty text, "7x" or an overflow
    // leaves the panel as it was. The schedule's bars send the type in this form.
    if (error != std::errc{} || end != type.data() + type.size()) return;
    GoTo_Event->GetNode().SetActive(true);
    GoTo_Event->SetType(static_cast<TLActivityType>(value));
}

// Each press closes one layer: the subscription rule first, then the go-to panel, and the window
// only when neither is open.
void UI_Exciting_Activities::OnBackKey() {
    if (Subscription_Rule->IsActiveSelf()) return Subscription_Rule.SetActive(false);
    if (GoTo_Event->GetNode().IsActiveSelf()) return GoTo_Event->GetNode().SetActive(false);
    Close();
}

void UI_Exciting_Activities::OnDisposed() {
    // The managers and the key control are tested first, as the window may be disposed when they
    // are already gone.
    if (HasManager()) Manager<SpendingRecords>().ClearMonthlyGiftData();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Exciting_Activities, UI_WindowBase);
