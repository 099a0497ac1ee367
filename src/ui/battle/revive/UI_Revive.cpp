/*
 * Pauses the battle and offers a revive against a count-down, then either revives the plane or
 * settles the battle as lost. With TCP on, the free, gem and ticket paths go through Ask, which
 * runs their granted step on a yes; a watched video sends its own request and ends in
 * GrantVideoRevive. Success meets in ReviveSuccess, and OnRefused lets the count run on.
 * pauseTiming holds the count-down during requests, videos and the gem shop, mAsking_ marks an
 * open request, and mClosing_ keeps the outcome from being decided twice.
 */
#include "ui/battle/revive/UI_Revive.h"

#include <utility>

#include "battle/player/Player.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/TrialField.h"
#include "game/record/BattleRecorder.h"
#include "game/session/Calendar.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/battle/video/RewardedVideo.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// How the record names each answer to the offer.
constexpr int32_t kDeclined = -1;
constexpr int32_t kFree = 0;
constexpr int32_t kGems = 2;
// Noted for a ticket as well, since VideoRevive records the choice before it looks for one. These
// numbers are not those of ReviveKind, where 1 is the ticket.
constexpr int32_t kVideo = 3;

constexpr float kPauseSeconds = 0.6f;
constexpr int kNoVideoTip = 41;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

bool IsVideoReviveOffered() {
    if (Manager<RemoteSettings>().mShowVideoReviveAlways_) return true;
    // The full time must have passed and more: after a revive at 1000, a time of 44200 gives
    // exactly 43200 and is still refused, while 44201 is accepted.
    return Calendar::GetTimeStamp(false) - Manager<DailyAllowances>().mLastRiviveADTime_ >
           UI_Revive::kVideoReviveBlockSeconds;
}

/// The gems that the battle still owes: a proving-ground level started without a pass is paid for by its score's
/// report, from the gems held then, which a revive must leave.
int GemsOwedAtTheEnd() {
    if (!Battle().IsTrialFieldActivity()) return 0;
    const auto passes = Running<Storage>().GetStorageItemByType(ItemType::eTrialFieldTicket);
    return passes && passes->mCount_ >= 1 ? 0 : TrialField::kEntryGems;
}

// Outside the proving ground, or with a pass, 30 gems are enough and 29 are not. Otherwise the
// entry's gems must remain on top of the price. Init shows the price against the same sum, so its
// look agrees with this check.
bool MayPayGemRevive() {
    return Running<Wallet>().DiamondCount() >= UI_Revive::kReviveGems + GemsOwedAtTheEnd();
}

int ExtraLives() {
    const auto stack = Running<Storage>().GetStorageItemByType(ItemType::eMoreLife);
    return stack ? stack->mCount_ : 0;
}

}  // namespace

void UI_Revive::Init() {
    Manager<GamePause>().PauseGame(true, kPauseSeconds, Ease::eOutSine);
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { GiveUp(true); });
    if (Btn_GemRevive) Btn_GemRevive->OnClick.Add(this, [this] { GemRevive(); });
    if (Btn_VideoRevive) Btn_VideoRevive->OnClick.Add(this, [this] { VideoRevive(); });
    if (Btn_FreeRevive) Btn_FreeRevive->OnClick.Add(this, [this] { FreeRevive(); });
    Listen("RefreshShow_AD", &UI_Revive::RefreshVideoAdShow);
    RefreshVideoAdShow();

    const int lives = ExtraLives();
    // The free and the gem button exclude each other: gems are offered only when no extra life is
    // left.
    if (Btn_FreeRevive) Btn_FreeRevive->GetNode().SetActive(lives > 0);
    if (Btn_GemRevive) Btn_GemRevive->GetNode().SetActive(lives <= 0);
    // The gems that the player cannot spend show red on a greyed face, as every price does; the tap still says why.
    if (Text_GemPrice && Btn_GemRevive)
        button_look::ShowPaying(Btn_GemRevive->GetNode(), *Text_GemPrice, kReviveGems,
                                Running<Wallet>().DiamondCount() - GemsOwedAtTheEnd());
    if (lives > 0 && Text_TMP_ReviveCount) Text_TMP_ReviveCount->Format(lives);
    // Tickets are spent through this button too, so the waiting time holds them back as well.
    if (Btn_VideoRevive) Btn_VideoRevive->GetNode().SetActive(IsVideoReviveOffered());
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { GiveUp(true); });
    analytics::TrackEvent("Store_video", "text,revivalvideo_show");
}

void UI_Revive::RefreshVideoAdShow() {
    rewarded_video::RefreshVideoAdShow(*Icon_VideoTicket, *Text_VideoTicket_Num, *Icon_Video);
}

void UI_Revive::Update() {
    // Setting totalTime to 0 is how the other methods stop the count for good, while pauseTiming
    // stops it for a time.
    if (pauseTiming || totalTime < 1) return;
    // Real time is used because the battle's own is paused. The first second ends with 4 on show
    // and the fifth brings 0 and gives up. What a frame overshoots is dropped, so a step can last
    // slightly over a second.
    intervalTime -= Time::RealDelta();
    if (intervalTime > 0.f) return;
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_ReviveCount_String);
    --totalTime;
    intervalTime = 1.f;
    if (Text_Countdown) Text_Countdown->SetText(std::to_string(totalTime));
    if (totalTime == 0) GiveUp(false);
}

void UI_Revive::GiveUp(bool byPlayer) {
    // A revive paid for is not walked away from before the server's word: its price would be gone for nothing.
    if (mClosing_ || (byPlayer && mAsking_)) return;
    if (byPlayer) {
        Battle().IsClickResponse = false;
        totalTime = 0;
    }
    doFailDot();
    // This has to come before OpenSettlement: CloseRevive lifts this window's pause only if no
    // settlement is open, so in the other order the pause would stay.
    CloseRevive();
    // The pause window's quit may have settled the battle while the offer still ran.
    OpenSettlement();
}

void UI_Revive::doFailDot() {
    Manager<AnalyticsEvents>().doLevelSuccessDot(false);
}

void UI_Revive::CloseRevive() {
    BattleRecorder::NoteChoice(battle_record::Choice::eRevive, kDeclined);
    mClosing_ = true;
    // The window is still there while it runs out, so its buttons are switched off against further
    // taps.
    for (const auto* button : {&Btn_Close, &Btn_GemRevive, &Btn_VideoRevive, &Btn_FreeRevive}) {
        if (*button) (*button)->SetInteractable(false);
    }
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
    // The settlement of a battle quit while the offer ran holds the battle stopped behind it.
    if (!SettlementIsOpen()) Manager<GamePause>().PauseGame(false, kPauseSeconds, Ease::eOutSine);
}

void UI_Revive::ReviveSuccess(ReviveKind kind) {
    // An answer can arrive when the offer is already closing, and must not revive the plane then.
    if (mClosing_) return;
    Battle().IsClickResponse = false;
    totalTime = 0;
    CloseRevive();
    // The plane may be gone by now; the window closes all the same.
    if (const Handle<Player> plane = Battle().mPlayer_) plane->revive();
    // These numbers differ from ReviveKind: free gives 3, gems give 2, and a ticket and a video
    // both give 1.
    Manager<AnalyticsEvents>().mRevive_ = kind == ReviveKind::eFree ? 3 : kind == ReviveKind::eGems ? 2 : 1;
}

void UI_Revive::OnRefused() {
    // The count goes on with the seconds that were left, so the player can choose again.
    pauseTiming = false;
    Running<Tips>().ShowTips(Tips::kSilentTip);
}

void UI_Revive::FreeRevive() {
    BattleRecorder::NoteChoice(battle_record::Choice::eRevive, kFree);
    // This step holds a bare pointer to the window. Ask runs it only after its handle has shown
    // that the window still exists.
    const auto granted = [this] {
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eMoreLife, "revive", 1, false, false);
        Manager<ServerSync>().SetGoodsSyncFlag();
        ReviveSuccess(ReviveKind::eFree);
    };
    // The extra life is taken here only without TCP; otherwise the request goes out and this
    // method leaves the storage alone.
    if (!*SessionFlags::IsUseTcp) {
        Running<Storage>().ConsumeStorageItem(ItemType::eMoreLife, 1, true, "revive");
        return granted();
    }
    Ask(ReviveKind::eFree, granted);
}

void UI_Revive::Ask(ReviveKind kind, std::function<void()> granted) {
    // Sets the mark and tests its old value in one step, so a second request before the answer is
    // dropped without being sent.
    if (std::exchange(mAsking_, true)) return;
    // Held so that the count cannot run out and give up a revive that the server may still grant.
    pauseTiming = true;
    PlaneTcpOp::BattleRevive(static_cast<int>(kind), [self = Handle(this), granted = std::move(granted)](bool success) {
        if (!self) return;
        // Cleared before the outcome is looked at, because after a refusal the player must be able
        // to ask or decline again.
        self->mAsking_ = false;
        if (!success) return self->OnRefused();
        self->pauseTiming = false;
        granted();
    });
}

void UI_Revive::GemRevive() {
    BattleRecorder::NoteChoice(battle_record::Choice::eRevive, kGems);
    if (MayPayGemRevive()) return PayGems();
    Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip);
    const Handle<Node> shop = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_LackShop_Gem", UILayer::kPopUp);
    const auto window = shop ? shop->GetComponent<UI_WindowBase>() : nullptr;
    // Without a shop window nothing would release the count-down, so it is held only once the
    // window is there.
    if (!window) return;
    pauseTiming = true;
    window->OnDestroyCallBack.Add(this, [this] {
        pauseTiming = false;
        // Closing the shop pays at once, with no second tap, if the gems now suffice. They are
        // checked again because the player may have bought none; the count then simply goes on.
        if (HasManager() && MayPayGemRevive()) PayGems();
    });
}

void UI_Revive::PayGems() {
    const auto granted = [this] {
        ReviveSuccess(ReviveKind::eGems);
        // The text repeats the value of kReviveGems, so a new price has to be entered in both
        // places.
        analytics::TrackOwnEvent("revival_gems", "value,30");
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "revive", kReviveGems, false, false);
    };
    if (!*SessionFlags::IsUseTcp) {
        Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, kReviveGems, true, "revive");
        return granted();
    }
    Ask(ReviveKind::eGems, granted);
}

void UI_Revive::VideoRevive() {
    BattleRecorder::NoteChoice(battle_record::Choice::eRevive, kVideo);
    // A ticket is used before any video is shown, and one is enough.
    if (rewarded_video::TicketCount() >= 1) {
        const auto granted = [this] {
            ReviveSuccess(ReviveKind::eTicket);
            BlockVideoRevive();
        };
        if (!*SessionFlags::IsUseTcp) {
            rewarded_video::SpendTicketLocally();
            return granted();
        }
        Ask(ReviveKind::eTicket, granted);
        return;
    }
    // With no video ready, the count-down keeps running and the other choices stay open.
    if (!rewarded_video::IsVideoReady()) {
        Running<Tips>().ShowTips(kNoVideoTip);
        return;
    }
    Battle().IsClickResponse = false;
    // Switched off so that an advertisement taking the focus does not bring up the pause window.
    // The first event to come back switches it on again.
    Battle().mNeedShowPauseUIWhenLoseFocus_ = false;
    pauseTiming = true;
    rewarded_video::StartVideo(this, [this](KeloSdk::AdEventType event) { OnAdEventCallBack(event); });
    analytics::TrackEvent("Store_video", "text,revivalvideo_click");
}

void UI_Revive::OnAdEventCallBack(KeloSdk::AdEventType event) {
    Battle().mNeedShowPauseUIWhenLoseFocus_ = true;
    if (event == KeloSdk::AdEventType::RewardAdShowFinished) {
        // Kept for the events that follow: without it, the closing of the advertisement after the
        // reward would pass the test below and give up the revive.
        alreadyFinish_ = true;
        rewarded_video::CountWatchedVideo();
        if (!*SessionFlags::IsUseTcp) {
            Manager<AnalyticsEvents>().mRevive_ = 1;
            return GrantVideoRevive();
        }
        // Ask is not used here, as a refusal must also end the listening. The count is still held
        // from VideoRevive.
        mAsking_ = true;
        PlaneTcpOp::BattleRevive(static_cast<int>(ReviveKind::eVideo), [self = Handle(this)](bool success) {
            if (!self) return;
            self->mAsking_ = false;
            if (success) return self->GrantVideoRevive();
            // The offer goes on after a refusal, so late events of this video must no longer reach
            // it.
            rewarded_video::StopListening(&*self);
            self->OnRefused();
        });
        return;
    }
    // An advertisement says more than that it ended; only its failure or its close before the reward is a refusal.
    if (!alreadyFinish_ && rewarded_video::IsGivenUp(event)) {
        rewarded_video::StopListening(this);
        // A video that fails or is closed early ends the whole offer; it does not return to the
        // count-down.
        GiveUp(false);
    }
}

void UI_Revive::GrantVideoRevive() {
    // The revive waits until rewarded_video calls back, and the window may have gone by then,
    // hence the handle.
    rewarded_video::GrantAfterVideo(this, [self = Handle(this)] {
        if (!self) return;
        self->totalTime = 0;
        self->ReviveSuccess(ReviveKind::eVideo);
        self->BlockVideoRevive();
    });
}

void UI_Revive::BlockVideoRevive() {
    // When video revives are always offered, no time is kept and nothing is saved.
    if (Manager<RemoteSettings>().mShowVideoReviveAlways_) return;
    // Taken from the same clock that IsVideoReviveOffered compares with, for tickets and videos
    // alike, and saved so that the wait outlasts the session.
    Manager<DailyAllowances>().mLastRiviveADTime_ = Calendar::GetTimeStamp(false);
    SaveSection(ArchiveSection::eOtherInfo);
}

void UI_Revive::OnDisposed() {
    // The back key's action calls GiveUp on this window, so it must not outlive it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Revive, UI_WindowBase);
