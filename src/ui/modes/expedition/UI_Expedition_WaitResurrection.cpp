/*
 * Shows how long the player must still wait after a lost battle and offers ways to shorten or end
 * the wait. Update works out the time left from the start kept in ExpeditionRun and the length
 * fixed in Init, and derives the gem price from it. A ticket or a video moves that start back,
 * which the next Update picks up, while gems clear the need to revive and close the window. Since
 * the lasting state lies in ExpeditionRun, the server's replies take effect even after the window
 * has gone.
 */
#include "ui/modes/expedition/UI_Expedition_WaitResurrection.h"

#include "data/items/ItemType.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/battle/video/RewardedVideo.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kNoVideoTip = 41;
/// What a video takes off the wait, as its button says.
constexpr int kHurryMinutes = 30;
constexpr std::string_view kGemShortage = "UI_LackShop_Gem";

}  // namespace

void UI_Expedition_WaitResurrection::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Expedition_WaitResurrection:]{0}", text);
}

void UI_Expedition_WaitResurrection::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseSelf(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseSelf(); });
    Listen("RefreshShow_AD", [this](const std::string&) { RefreshVideoAdShow(); });
    RefreshVideoAdShow();
    if (Btn_SkipVideo) Btn_SkipVideo->OnClick.Add(this, [this] { SkipByVideo(); });
    if (Btn_SkipGem) Btn_SkipGem->OnClick.Add(this, [this] { SkipByGems(); });
    // The count starts at 0, so the first wait is 3600 seconds and a count of 2 gives 10800. The
    // length is fixed here: a count that changes while the window is open does not alter it.
    mCdTime_ = (int64_t{Manager<ExpeditionRun>().mReviveCount_} + 1) * kWaitSeconds;
    // The label's own text is the pattern, into which the minutes are written once.
    if (Text_VideoTime) Text_VideoTime->SetText(Format(Text_VideoTime->GetText(), kHurryMinutes));
    analytics::TrackEvent("Store_video", "text,yzh_revival_show");
    // The flag chooses between two figures, and exactly one of them is shown.
    const bool english = Manager<SessionFlags>().mStyleTag_;
    if (SkeletonView_npc_2) SkeletonView_npc_2->SetActive(!english);
    if (SkeletonView_npc_2_en) SkeletonView_npc_2_en->SetActive(english);
    // Called at once so that the clock and the price are filled when the window appears. If the
    // wait has already run out, this closes the window again.
    Update();
}

void UI_Expedition_WaitResurrection::CloseSelf() {
    UI_Manager::GetInstance()->RemoveWindowByName(kName);
}

void UI_Expedition_WaitResurrection::RefreshVideoAdShow() {
    // The helper takes all three views by reference, so it is called only when none of them is
    // missing.
    if (Icon_VideoTicket && Text_VideoTicket_Num && Icon_Video)
        rewarded_video::RefreshVideoAdShow(*Icon_VideoTicket, *Text_VideoTicket_Num, *Icon_Video);
}

// Works from the stored times on each call instead of counting down, so a cut made elsewhere shows
// at the next call without any notice to the window.
void UI_Expedition_WaitResurrection::Update() {
    ExpeditionRun& run = Manager<ExpeditionRun>();
    // With a start of 10000, a length of 3600 and a clock at 12000, 1600 seconds are left: the
    // label reads 26 minutes 40 seconds and the price is 26 gems.
    const int64_t left = run.mReviveTime_ + mCdTime_ - Calendar::GetTimeStamp(false);
    // Zero still counts as waiting; the need to revive ends from the first second after it.
    if (left < 0) {
        run.mIsNeedRevive_ = false;
        mCostGemCount_ = 0;
        CloseSelf();
        return;
    }
    if (Text_Time) {
        const int64_t inDay = left % 86400;
        Text_Time->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(inDay)));
    }
    // Whole minutes, rounded down: 119 seconds cost 1 gem, and below 60 the price is 0.
    mCostGemCount_ = static_cast<int>(left / 60);
    if (Text_GemNum && Btn_SkipGem)
        button_look::ShowPayingBeside(Btn_SkipGem->GetNode(), *Text_GemNum, mCostGemCount_,
                                      Running<Wallet>().DiamondCount());
}

// Moves the start of the wait back by half an hour, which brings its end forward by as much. With
// 1600 seconds left the rest becomes -200, and the next Update ends the wait.
void UI_Expedition_WaitResurrection::Shortened(const Handle<UI_Expedition_WaitResurrection>& window) {
    // The wait is shorter whether or not the window is still open.
    Manager<ExpeditionRun>().mReviveTime_ -= kCutSeconds;
    if (window) window->RefreshVideoAdShow();
}

void UI_Expedition_WaitResurrection::SkipByVideo() {
    const Handle<UI_Expedition_WaitResurrection> self(this);
    // A held ticket is used before a video is offered, so the video path below is for players
    // without one.
    if (Running<Storage>().GetMovieTicketCount() >= 1) {
        if (!*SessionFlags::IsUseTcp) {
            Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
            return;
        }
        // The reply takes the ticket, and counts it for the day's task.
        PlaneTcpOp::ExpeditionRevive(1, 0, [self](bool success) {
            if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
            Shortened(self);
        });
        return;
    }
    if (!rewarded_video::IsVideoReady()) {
        Running<Tips>().ShowTips(kNoVideoTip);
        return;
    }
    // The listener holds this window's bare pointer. It must be removed when the video ends, and
    // in OnDisposed if the window goes first.
    rewarded_video::StartVideo(this, [this](KeloSdk::AdEventType type) { OnAdEventCallBack(type); });
    analytics::TrackEvent("Store_video", "text,yzh_revival_click");
}

void UI_Expedition_WaitResurrection::OnAdEventCallBack(KeloSdk::AdEventType type) {
    if (type != KeloSdk::AdEventType::RewardAdShowFinished) {
        // The shown and opened notices come before the reward; only a failure or a close before it ends the offer.
        if (rewarded_video::IsGivenUp(type)) rewarded_video::StopListening(this);
        return;
    }
    // The listener goes before anything is counted, so a later notice for the same video cannot
    // count it twice.
    rewarded_video::StopListening(this);
    rewarded_video::CountWatchedVideo();
    const Handle<UI_Expedition_WaitResurrection> self(this);
    // The credit is queued for the moment the ad closes. The window may be gone by then, so the
    // action takes a handle.
    AppFocus::PushADCloseAction([self] {
        if (!*SessionFlags::IsUseTcp) return CreditDailyTask(DailyTaskType::eWatchAD);
        // Neither a ticket nor gems stand in this request, which is how it differs from the other
        // two: a ticket sends 1 and 0, and gems send 0 and their price.
        PlaneTcpOp::ExpeditionRevive(0, 0, [self](bool success) {
            if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
            CreditDailyTask(DailyTaskType::eWatchAD);
            Shortened(self);
        });
    });
}

void UI_Expedition_WaitResurrection::SkipByGems() {
    // Copied because Update lowers the price while the request is under way. The amount checked,
    // sent and recorded must be one and the same.
    const int cost = mCostGemCount_;
    if (Running<Wallet>().DiamondCount() < cost) {
        UI_Manager::GetInstance()->CreateAndAddWindowByName(kGemShortage);
        return;
    }
    ExpeditionRun& run = Manager<ExpeditionRun>();
    // Cleared before the server answers; a refusal sets it again below, and the wait goes on.
    run.mIsNeedRevive_ = false;
    // Takes the price alone and closes the window by name, so it can run whether or not this
    // window still exists.
    const auto paid = [cost] {
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "expedition_waitTime_reduce", -cost,
                                                          false, false);
        UI_Manager::GetInstance()->RemoveWindowByName(kName);
        KeloSdk::Instance().TrackVelkEvent("yzh_revival_gems", "value," + std::to_string(cost));
    };
    if (!*SessionFlags::IsUseTcp) {
        Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, cost, true, "gem_ExpeditionRevive");
        return paid();
    }
    PlaneTcpOp::ExpeditionRevive(0, cost, [paid](bool success) {
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            Manager<ExpeditionRun>().mIsNeedRevive_ = true;
            return;
        }
        paid();
    });
}

void UI_Expedition_WaitResurrection::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // A video may still be showing when the window goes, and its listener would call into a
    // destroyed object.
    KeloSdkListener::OnAdEvent->RemoveOwner(this);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Expedition_WaitResurrection, UI_WindowBase);
