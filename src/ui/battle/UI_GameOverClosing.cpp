// The end of the settlement: the offer to double the coins for a ticket or a video, the shortcuts to upgrades after a
// lost stage, the piggy bank's pop-up on the way out, and what the window undoes when it goes.

#include "data/hangar/PlayerPlaneData.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tweens.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GamePause.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/battle/UI_GameOver.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr int kNoVideoTip = 41;
constexpr std::string_view kVideoTag = "freevideo";

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

// Any of the four handles may be empty and is then skipped. The on and off nodes are always set to
// opposite states, and a button that is not lit can't be pressed.
void Light(Handle<Button> button, Handle<Node> glow, Handle<Node> on, Handle<Node> off, bool lit) {
    if (button) button->SetInteractable(lit);
    if (glow) glow->SetActive(lit);
    if (on) on->SetActive(lit);
    if (off) off->SetActive(!lit);
}

}  // namespace

// The ticket icon with its count and the video icon exclude each other: one ticket or more shows
// the first, none shows the second. The count must be refreshed after the number of tickets
// changes, as nothing here watches it.
void UI_GameOver::RefreshVideoAdShow() {
    const int tickets = Running<Storage>().GetMovieTicketCount();
    if (Icon_VideoTicket) Icon_VideoTicket->SetActive(tickets >= 1);
    if (Text_VideoTicket_Num) {
        Text_VideoTicket_Num->GetNode().SetActive(tickets >= 1);
        Text_VideoTicket_Num->SetText(std::to_string(tickets));
    }
    if (Icon_Video) Icon_Video->SetActive(tickets < 1);
}

void UI_GameOver::MovieTicketAboutLogic() {
    // The reward is read once, when the button is set up, and the click handler keeps that figure.
    // A battle without coins, a world boss or the honor road returns below before the button is
    // shown.
    const int reward = Running<BattleTally>().mGoldInBattle_;
    if (!RemoteFlag("double_reward") || reward <= 0 || !curStageData ||
        curStageData->mActivityType_ == ActivityType::eWorldBoss ||
        curStageData->mGameModeType_ == GameModeType::eHonorRoadMode || !Btn_Video) {
        return;
    }
    Btn_Video->GetNode().SetActive(true);
    if (const auto base = Btn_Video->GetNode().GetComponent<UI_Base>()) base->RunEnterAction(false);
    Btn_Video->OnClick.Add(this, [this, reward] {
        // The server's answer may come after the window has gone, so the callbacks hold a handle
        // and test it before they touch a member.
        const Handle<UI_GameOver> self(this);
        if (Running<Storage>().GetMovieTicketCount() >= 1) {
            if (*SessionFlags::IsUseTcp) {
                // Here the window sends only the request: neither Storage nor Wallet is changed in
                // this branch. An answer without success leaves the settlement open.
                PlaneTcpOp::GameOverDoubleCoin(true, static_cast<uint32_t>(reward), [self](bool success) {
                    if (success && self)
                        self->showPiggBankAnimate([self] {
                            if (self) self->LeaveAfterDouble();
                        });
                });
            } else {
                // Without the server both halves of the exchange are done locally: one ticket
                // goes, and a battle that brought 120 coins adds another 120 to the wallet.
                Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
                // The ticket buys the coins once more, as the server's answer would.
                Running<Wallet>().ChangeGoldOrDiamondWithEventName(ItemType::eGold, reward, true);
                showPiggBankAnimate([self] {
                    if (self) self->LeaveAfterDouble();
                });
            }
            return;
        }
        // Blocks a second press while a video is being started. The button comes back below when
        // no video is ready, or with the next ad event in OnAdEventCallBack.
        Btn_Video->SetInteractable(false);
        if (KeloSdk::Instance().HasRewardAd(std::string(kVideoTag))) {
            Battle().mNeedShowPauseUIWhenLoseFocus_ = false;
            // Earlier listeners go before this one is added; the other way round, the clearing
            // would take the new listener with it.
            KeloSdkListener::ClearOnAdEvent();
            KeloSdkListener::OnAdEvent->Add(this, [this](auto type, int id, const std::string& tag, int adType) {
                OnAdEventCallBack(type, id, tag, adType);
            });
            // The listener captures the bare window pointer, so OnDisposed must know that there is
            // one to remove.
            mAdListening_ = true;
            Manager<SessionServices>().ShowVideoAd();
        } else {
            Running<Tips>().ShowTips(kNoVideoTip);
            Btn_Video->SetInteractable(true);
        }
    });
}

void UI_GameOver::OnAdEventCallBack(KeloSdk::AdEventType type, int, const std::string&, int) {
    using enum KeloSdk::AdEventType;
    if (type == AdClosed) AppFocus::IsADShowing(false);
    if (type == AdShown) AppFocus::IsADShowing(true);
    if (type == RewardAdShowFinished) {
        const int reward = Running<BattleTally>().mGoldInBattle_;
        const Handle<UI_GameOver> self(this);
        // The coins are asked for through an action handed to AppFocus for the ad's close, not
        // straight from the event. The action keeps the reward by value and the window by handle.
        AppFocus::PushADCloseAction([self, reward] {
            PlaneTcpOp::GameOverDoubleCoin(false, static_cast<uint32_t>(reward), [self](bool success) {
                // The server counted the video for the day's task with its answer, whether or not the settlement
                // is still there to lead on.
                if (success) CreditDailyTask(DailyTaskType::eWatchAD);
                if (!self) return;
                if (!success) {
                    // A refused reward keeps the settlement open and only stops listening. The
                    // next press of the button subscribes again.
                    KeloSdkListener::OnAdEvent->RemoveOwner(&*self);
                    return;
                }
                self->showPiggBankAnimate([self] {
                    if (!self) return;
                    KeloSdkListener::OnAdEvent->RemoveOwner(&*self);
                    self->LeaveAfterDouble();
                });
            });
        });
        Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
    }
    // Reached for each event type, since no branch above returns, so the button doesn't stay
    // blocked after a video that was closed early.
    if (Btn_Video) Btn_Video->SetInteractable(true);
}

void UI_GameOver::showPiggBankAnimate(std::function<void()> act) {
    // The piggy bank's gems of the battle are not kept by the player's model yet, so there is never a fill to show.
    if (act) act();
}

void UI_GameOver::CheckUpgradeDetail() {
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    // With no current plane the button is simply unlit.
    Light(Btn_PlaneUpgrade.Get(), Bg_PlaneUpgrade_Enable_Glow.Get(), Icon_PlaneUpgrade_Enable.Get(),
          Icon_PlaneUpgrade_Disable.Get(), plane && plane->IsAchieveUpgradeContidions());
    Light(Btn_TalentUpgrade.Get(), Bg_TalentUpgrade_Enable_Glow.Get(), Icon_TalentUpgrade_Enable.Get(),
          Icon_TalentUpgrade_Disable.Get(), Running<Talents>().IsTalentAchieveUpgradeConditions());
    // One worn piece that can be upgraded is enough to light the button; empty slots are passed
    // over.
    bool equipment = false;
    for (const auto& [slot, piece] : Running<WornEquipment>().GetEquipedEquipents()) {
        if (piece && Workshop::IsEquipmentAchieveUpgradeConditions(piece)) equipment = true;
    }
    Light(Btn_EquipUpgrade.Get(), Bg_EquipUpgrade_Enable_Glow.Get(), Icon_EquipUpgrade_Enable.Get(),
          Icon_EquipUpgrade_Disable.Get(), equipment);
}

void UI_GameOver::ShowPassLevel() {
    if (Manager<RemoteSettings>().mIsShowPassLevel_) KeloSdk::Instance().ShowAd("passlevel");
}

// The shared way out after a doubled reward, by ticket or by video. The equipment cells go back to
// the pool first, and the list is cleared so that ReturnCells finds nothing to store twice when
// the window is disposed of.
void UI_GameOver::LeaveAfterDouble() {
    for (const auto& cell : mEquipList) {
        if (cell) cell->PoolStore();
    }
    mEquipList.clear();
    mIsExit = true;
    // From here on no member is read, because the removal may dispose of the window.
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, kName, true);
    Battle().SetGameState(GameState::eEndPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

void UI_GameOver::ReturnCells() {
    for (const auto& cell : mEquipList) {
        if (cell) cell->PoolStore();
    }
    for (const auto& cell : mItemList) {
        if (cell) cell->PoolStore();
    }
    mEquipList.clear();
    mItemList.clear();
    if (DoubleCoinItem) DoubleCoinItem->PoolStore();
}

// Puts back the state shared with the rest of the game: time scale, pause, back key, ad listener
// and pooled cells. Managers are used only behind HasManager, as the window can also go while they
// are being torn down.
void UI_GameOver::OnDisposed() {
    Tweens::SetTimeScale(1.f);
    if (const auto pool = PoolManager::GetInstance(); pool && mWaveBgParticle) pool->StoreObject(mWaveBgParticle);
    if (HasManager()) Manager<GamePause>().PauseGame(false, 0.01f);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    if (mAdListening_) KeloSdkListener::OnAdEvent->RemoveOwner(this);
    ReturnCells();
    if (HasManager()) {
        AnalyticsEvents& events = Manager<AnalyticsEvents>();
        const AnalyticsCounters& bits = Manager<AnalyticsCounters>();
        const CurrentBattle& battle = Battle();
        const int wave = battle.GetCurrentWaveIndex();
        // Bit 2 ends this step for good, and bit 8 picks the variant. At stage index 1 and wave 10
        // with bit 2 clear, a set bit 8 sends event 9 and a clear one sends event 2. The next
        // branch does the same with bits 15 and 20.
        if (wave == 10 && battle.mCurrentStageIndex_ == 1 && !bits.GetLoudouTrackBitByIndex(2)) {
            if (bits.GetLoudouTrackBitByIndex(8)) {
                events.DoLoudouTrackLogic(9, "Funnel_settleall1_2", true);
            } else {
                events.DoLoudouTrackLogic(2, "Funnel_settleall1_1", true);
            }
        } else if (wave == 20 && battle.mCurrentStageIndex_ == 2 && !bits.GetLoudouTrackBitByIndex(15)) {
            if (bits.GetLoudouTrackBitByIndex(20)) {
                events.DoLoudouTrackLogic(21, "Funnel_settleall2_2", true);
            } else {
                events.DoLoudouTrackLogic(15, "Funnel_settleall2_1", true);
            }
        }
        // Independent of the wave checks above: progress 0 and 1 each send their own event, and
        // later progress sends none.
        const int reached = Running<PlayerProgress>().mAchieveStage_;
        if (reached == 1) events.DoLoudouTrackLogic(18, "Funnel_quit2", true);
        if (reached == 0) events.DoLoudouTrackLogic(5, "Funnel_quit1", true);
        if (*SessionFlags::IsUseTcp && curStageData && curStageData->mStageType_ == StageType::eScrollMap) {
            PlaneTcpOp::IllegalZoneAboutData();
        }
    }
    // The base class comes last, since the steps above still use the window's node and members.
    UI_WindowBase::OnDisposed();
}
