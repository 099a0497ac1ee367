#pragma once

#include <functional>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"

/// Lets the player pay for a benefit that another window grants, with a rewarded video or one video ticket. It grants
/// nothing itself: it takes the ticket or plays the video, and tells its caller which road was taken.
class UI_Video_AdOrTickets final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Video_AdOrTickets";
    /// 1 after a ticket, 0 after a video watched to its end.
    using Result = std::function<void(int mode, std::function<void()> closeAction)>;

    /// Opens the choice on "PopUp", or on "TopMost" for a layer other than 0, and registers the callbacks.
    static void PopRewardAdOrTicket(Result reward, std::function<void()> cancel, int layer);
    /// Called right after opening. The result callback is where the caller grants; a close action comes with it only
    /// when a ticket was spent and one is left, and the prompt then stays open until the caller closes it.
    void RegisterCallback(Result result, std::function<void()> cancel);

    void Init() override;
    void RefreshTickCount();
    /// The two roads, the close button and the backdrop together.
    void SetBtnEnable(bool enable);
    void CloseWindow();
    void OnAdEventCallBack(KeloSdk::AdEventType type, int rewardId, const std::string& tag, int adType);

    /// 0/1 in red without a ticket, else the count over 1 in yellow.
    static std::string TicketText(int count);

    Result mAction;
    std::function<void()> mCancelCallback;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_VideoAd{this, "Btn_VideoAd"};
    View<Button> Btn_VideoTicket{this, "Btn_VideoTicket"};
    View<Text> Text_VideoTicket_Count{this, "Text_VideoTicket_Count"};

private:
    void OnDisposed() override;
    void Cancel();
    void UseTicket();
    void WatchVideo();
    void TicketSpent(int count);
    void VideoWatched();
    void EnableLater(double seconds);

    ListenerId mAdListener_ = ListenerId::eNone;
};

/// Outside battle, when no video ticket is left: the way to the shop.
class UI_Tips_VideoTicket_Lack final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_VideoTicket_Lack";

    void Init() override;

    bool mIsGoTo_ = false;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_Desc2{this, "Text_Desc2"};
    View<Button> Btn_GoTo{this, "Btn_GoTo"};

private:
    void OnDisposed() override;
};
