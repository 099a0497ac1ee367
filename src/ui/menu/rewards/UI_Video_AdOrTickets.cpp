/*
 * Runs the prompt in which a player pays with one video ticket or a rewarded video, and tells the
 * caller which it was. PopRewardAdOrTicket opens the window and stores the caller's two callbacks,
 * and Init leads the buttons to Cancel, UseTicket and WatchVideo. Both paying roads switch the
 * buttons off first, ask the server when IsUseTcp is set, and then call mAction with the mode. The
 * video road goes on in OnAdEventCallBack, with its listener's id kept in mAdListener_ for
 * removal. A second small window empties the pop-up layer and leads to the shop.
 */
#include "ui/menu/rewards/UI_Video_AdOrTickets.h"

#include "data/rewards/ChargePointInfo.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/Purchases.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/GameQueries.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr std::string_view kPlacement = "freevideo";
constexpr int kModeVideo = 0;
constexpr int kModeTicket = 1;
// Seconds for which the buttons stay off after a click, so that a quick second click does not
// start another payment.
constexpr double kTicketPauseSeconds = 0.3;
constexpr double kVideoPauseSeconds = 1;
constexpr int kNoTicketInBattleTip = 90;
constexpr int kNoVideoTip = 41;
constexpr int kShopTarget = 0;

/// A caller's callback may throw; the prompt goes on with its own steps.
template <class Call>
void Guarded(Call&& call) {
    // Only exceptions derived from std::exception stop here; others pass through to the caller.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Warning("[ UI_Video_AdOrTickets:]the caller's callback failed: {}", error.what());
    }
}

int Tickets() {
    return Running<Storage>().GetMovieTicketCount();
}

}  // namespace

// If the window manager or the window cannot be had, neither callback is ever called.
void UI_Video_AdOrTickets::PopRewardAdOrTicket(Result reward, std::function<void()> cancel, int layer) {
    const auto windows = UI_Manager::GetInstance();
    if (!windows) return;
    const auto prompt =
        windows->CreateAndAddWindowByName<UI_Video_AdOrTickets>(NAME, layer != 0 ? UILayer::kTopMost : UILayer::kPopUp);
    if (prompt) prompt->RegisterCallback(std::move(reward), std::move(cancel));
}

// Without a result callback neither road pays: both test mAction before they take a ticket or play
// a video.
void UI_Video_AdOrTickets::RegisterCallback(Result result, std::function<void()> cancel) {
    mAction = std::move(result);
    mCancelCallback = std::move(cancel);
}

std::string UI_Video_AdOrTickets::TicketText(int count) {
    // Only the count is coloured; the "/1" stands outside the tag. A count of 3 gives a yellow 3
    // and then /1, a count of 0 a red 0 and then /1.
    return Format(count < 1 ? "<color=#FF0000>{0}</color>" : "<color=#FFDF04>{0}</color>", count) + "/1";
}

void UI_Video_AdOrTickets::Init() {
    Panel->OnClick.Add(this, [this](const PointerEvent&) { Cancel(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Cancel(); });
    Btn_Close->OnClick.Add(this, [this] { Cancel(); });
    Btn_VideoTicket->OnClick.Add(this, [this] { UseTicket(); });
    Btn_VideoAd->OnClick.Add(this, [this] { WatchVideo(); });
    RefreshTickCount();
}

void UI_Video_AdOrTickets::RefreshTickCount() {
    const int tickets = Tickets();
    Text_VideoTicket_Count->SetText(TicketText(tickets));
    // Without a ticket the road only says so (the tip, or the way to the shop), so it does not look like one that pays.
    button_look::ShowCanAct(Btn_VideoTicket->GetNode(), tickets >= 1);
}

void UI_Video_AdOrTickets::SetBtnEnable(bool enable) {
    Btn_VideoAd->SetInteractable(enable);
    Btn_VideoTicket->SetInteractable(enable);
    Btn_Close->SetInteractable(enable);
    Panel->SetEnabled(enable);
}

void UI_Video_AdOrTickets::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close(true);
}

void UI_Video_AdOrTickets::EnableLater(double seconds) {
    // The handle and the wait are parameters, not captures: a coroutine copies its parameters into
    // its frame, while the captures would die with this temporary lambda at the first wait. The
    // handle is tested afterwards because the prompt may have closed in the meantime.
    StartRoutine(
        [](Handle<UI_Video_AdOrTickets> self, double wait) -> Routine {
            co_await RealSeconds(wait);
            if (self) self->SetBtnEnable(true);
        }(Handle<UI_Video_AdOrTickets>(this), seconds),
        "EnableLater");
}

void UI_Video_AdOrTickets::Cancel() {
    CloseWindow();
    // Runs after the close has been asked for, so a callback that throws cannot keep the prompt
    // open.
    if (mCancelCallback) Guarded(mCancelCallback);
}

void UI_Video_AdOrTickets::UseTicket() {
    SetBtnEnable(false);
    // Read once and handed on to TicketSpent, which works out the rest from the count before the
    // payment. It therefore does not matter whether the storage has already been reduced by then.
    const int count = Tickets();
    if (count < 1 || !mAction) {
        SetBtnEnable(true);
        if (Manager<CurrentBattle>().IsInFightScene) {
            Running<Tips>().ShowTips(kNoTicketInBattleTip);
        } else {
            UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Tips_VideoTicket_Lack::NAME);
        }
    } else if (*SessionFlags::IsUseTcp) {
        // The reply can arrive after the prompt has closed, so the handle is tested before
        // TicketSpent touches the window.
        const Pin pin(this);
        const Handle<UI_Video_AdOrTickets> self(this);
        // The reply takes the spent ticket from the player's goods.
        PlaneTcpOp::ChangeSkills(kModeTicket, [this, pin, self, count](bool success) {
            if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
            if (self) TicketSpent(count);
        });
    } else {
        // Without the server the ticket leaves the storage here, and the result follows in the
        // same call.
        Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
        TicketSpent(count);
    }
    // On the server's road the reply may still be on its way, and the count shown here is then the
    // old one; TicketSpent draws it again.
    RefreshTickCount();
    EnableLater(kTicketPauseSeconds);
}

// With 3 tickets before the payment, 2 are left: the caller gets a close action and the prompt
// stays open for another go. With 1 before, none is left: the action is empty and the prompt
// closes itself at the end.
void UI_Video_AdOrTickets::TicketSpent(int count) {
    const int left = count - 1;
    std::function<void()> closeAction;
    if (left >= 1) {
        // The caller may keep this action for as long as it likes, so it holds a handle and does
        // nothing once the prompt has gone.
        closeAction = [self = Handle<UI_Video_AdOrTickets>(this)] {
            if (self) self->CloseWindow();
        };
    }
    if (mAction) Guarded([&] { mAction(kModeTicket, closeAction); });
    RefreshTickCount();
    if (left < 1) CloseWindow();
}

void UI_Video_AdOrTickets::WatchVideo() {
    SetBtnEnable(false);
    if (!KeloSdk::Instance().HasRewardAd(std::string(kPlacement)) || !mAction) {
        SetBtnEnable(true);
        Running<Tips>().ShowTips(kNoVideoTip);
        return;
    }
    // The video takes the focus away; that must not pause the battle behind it.
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    // Cleared before the new listener is added: with two of them on the event, one finished video
    // would be granted twice.
    KeloSdkListener::ClearOnAdEvent();
    mAdListener_ =
        KeloSdkListener::OnAdEvent->Add(this, [this](KeloSdk::AdEventType type, int rewardId, const std::string& tag,
                                                     int adType) { OnAdEventCallBack(type, rewardId, tag, adType); });
    Manager<SessionServices>().ShowVideoAd();
    // Brings the buttons back even if no ad event comes; an event switches them on as well.
    EnableLater(kVideoPauseSeconds);
}

// Only RewardAdShowFinished leads to the grant; a video that is merely closed brings nothing.
// AdShown and AdClosed mark the time in which the ad covers the game, and the closing lets a lost
// focus pause the battle again.
void UI_Video_AdOrTickets::OnAdEventCallBack(KeloSdk::AdEventType type, int, const std::string&, int) {
    using enum KeloSdk::AdEventType;
    switch (type) {
        case RewardAdShowFinished:
            Log::Info("jx**** RewardAdShowFinished");
            VideoWatched();
            Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
            break;
        case RewardAdShowFailed:
            Log::Info("jx**** RewardAdShowFailed");
            break;
        case AdShown:
            Log::Info("jx**** AdShown");
            AppFocus::IsADShowing(true);
            break;
        case AdClosed:
            Log::Info("jx**** AdClosed");
            AppFocus::IsADShowing(false);
            Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = true;
            break;
        default:
            Log::Info("jx**** {}", static_cast<int>(type));
            break;
    }
    SetBtnEnable(true);
}

// The grant is not run on the spot but handed to AppFocus as an action for the ad's closing, since
// the ad may still cover the game when it reports its end. With the server in use, the grant is
// handed over only after a successful reply.
void UI_Video_AdOrTickets::VideoWatched() {
    const Pin pin(this);
    const Handle<UI_Video_AdOrTickets> self(this);
    // The benefit is granted even if the prompt has gone, because the video has been watched; the
    // pin keeps mAction and mAdListener_ usable for that. Only the closing needs a living window,
    // hence the test of the handle.
    const auto success = [this, pin, self] {
        if (mAction) Guarded([&] { mAction(kModeVideo, {}); });
        Running<TaskBook>().UpdateDailyTaskByType(DailyTaskType::eWatchAD, 1);
        KeloSdkListener::OnAdEvent->Remove(mAdListener_);
        if (self) CloseWindow();
    };
    if (!*SessionFlags::IsUseTcp) return AppFocus::PushADCloseAction(success);
    PlaneTcpOp::ChangeSkills(kModeVideo, [this, pin, success](bool succeeded) {
        if (succeeded) return AppFocus::PushADCloseAction(success);
        // A refused video grants nothing and leaves the prompt open, but its listener goes all the
        // same.
        KeloSdkListener::OnAdEvent->Remove(mAdListener_);
        Running<Tips>().ShowTips(Tips::kSilentTip);
    });
}

void UI_Video_AdOrTickets::OnDisposed() {
    // A video that is still to report must not reach a prompt that has gone.
    if (mAdListener_ != ListenerId::eNone) KeloSdkListener::OnAdEvent->Remove(mAdListener_);
    // The key control holds a lambda with this window's pointer, so the entry must go before the
    // window does.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Video_AdOrTickets, UI_WindowBase);

void UI_Tips_VideoTicket_Lack::Init() {
    const auto supply = Running<Purchases>().GetChargeInfoByType(ChargeType::eSupplyGold);
    // The label's own text is the template for the price. Without a supply record the price is
    // filled in as an empty string.
    Text_Desc2->SetText(Format(ItemLook::FormatOf(*Text_Desc2), supply ? supply->price_real : std::string()));
    Btn_GoTo->OnClick.Add(this, [this] {
        mIsGoTo_ = true;
        if (const auto window = GetComponent<UI_Window>()) {
            window->RunOutAction();
        } else {
            Close(true);
        }
    });
    Btn_Close->OnClick.Add(this, [this] { Close(true); });
}

// The way to the shop is taken only when the window goes, not at the click. The pop-up layer is
// emptied first, so that no pop-up is left over the shop, and without the managers nothing is
// opened.
void UI_Tips_VideoTicket_Lack::OnDisposed() {
    if (mIsGoTo_ && HasManager()) {
        if (const auto windows = UI_Manager::GetInstance()) windows->RemoveAllWindowByLayerName(UILayer::kPopUp);
        Manager<GameQueries>().GoToTarget(kShopTarget);
    }
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Tips_VideoTicket_Lack, UI_WindowBase);
