/*
 * Takes a start from the button to the curtain, in steps that a mode combines. Request raises a
 * shared pending flag, has the bundles checked, sends the mode's request, and on the reply lowers
 * the flag, stores the drops and hands over to the mode's `entered`. The bundle checks answer true
 * when the caller should go on itself, and false when the prompt's callbacks have taken over.
 * Payment, counting and saving are separate static steps, which the mode calls from `entered` in
 * its own order. WaitToBattle comes last and runs on the manager.
 */
#include "ui/modes/ModeEntry.h"

#include "data/items/ItemType.h"
#include "data/stages/StageData.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/stage/BattleStart.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/account/AccountOps.h"
#include "protocol/common/Modes.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"

namespace {

constexpr std::string_view kEnergyWindow = "UI_BuyEnergy_Popup";
/// The endless stage's asset set is "endless_0".
constexpr int kEndlessStageSet = 0;

// `extra` is taken by value, since the routine runs on after its caller has returned. The inner
// block bounds the life of `waiting`: it covers the wait alone and is gone before the state
// changes.
Routine SwitchToBattle(float seconds, bool realTime, std::function<void()> extra) {
    {
        const battle_hand_over::Waiting waiting;
        if (realTime) {
            co_await RealSeconds(seconds);
        } else {
            co_await Seconds(seconds);
        }
    }
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    Manager<AnalyticsEvents>().mRevive_ = 0;
    if (extra) extra();
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

}  // namespace

ModeEntry::ModeEntry(Component& owner) : mOwner_(&owner) {}

// The pending flag is held by shared pointer, so a reply or prompt that outlives this object can
// still lower it. A refused attempt runs neither of its callbacks.
bool ModeEntry::Request(Attempt attempt) {
    if (*mPending_) return false;
    *mPending_ = true;
    const std::shared_ptr<bool> pending = mPending_;
    // The flag is lowered before the mode's callback runs, so that callback may begin a new
    // attempt at once.
    const auto abandoned = [pending, done = attempt.abandoned] {
        *pending = false;
        if (done) done();
    };
    // The reply's work is done whether or not the owner is still there: the server has counted the entry.
    const Entered reply = [pending, abandoned, entered = std::move(attempt.entered)](bool success, DropList drops,
                                                                                     DropList firstDrops) {
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            return abandoned();
        }
        *pending = false;
        // The drops are stored first because `entered` may go straight on to the battle. The flag
        // is already down by then: a mode that must refuse further starts after this point needs a
        // mark of its own, as ActivityEnter has.
        Manager<ServerDrops>().SyncRunningDropInfo(drops, firstDrops);
        if (entered) entered();
    };
    const auto send = [send = std::move(attempt.send), reply] {
        // Sent before the entry, on the same queue: else the server takes this start for that battle resumed.
        if (Manager<SavedBattle>().TakeLetGoUntold() && *SessionFlags::IsUseTcp) AccountOps::ResetGameStatus();
        send(reply);
    };
    // A stage that needs no download goes at once; otherwise once its bundles are there.
    const bool ready = !attempt.download || (attempt.missingBundles ? CheckBundles(attempt.missingBundles(),
                                                                                   attempt.promptStage, send, abandoned)
                                                                    : CheckStageBundle(send, abandoned));
    // When `ready` is false, the prompt's callbacks own `send` and `abandoned`. The result is true
    // even if the attempt was abandoned within this very call, for it says that the attempt was
    // taken, not that it was sent.
    if (ready) send();
    return true;
}

void ModeEntry::OfferEnergy(Handle<Component> owner) {
    Running<Tips>().ShowTips(kNotEnoughStaminaTip);
    if (owner) owner->StartRoutine(WaitShowBuyEnegy(), "WaitShowBuyEnegy");
}

bool ModeEntry::HasStamina(Handle<Component> owner, int needed) {
    if (Running<Wallet>().mStamina_ >= needed) return true;
    OfferEnergy(owner);
    return false;
}

Routine ModeEntry::WaitShowBuyEnegy() {
    co_await Seconds(kWaitShowBuyEnergySeconds);
    if (const auto windows = UI_Manager::GetInstance())
        windows->CreateAndAddWindowByName(kEnergyWindow, UILayer::kPopUp);
}

// True also when there is no bundle manager or no current stage, as nothing can then be checked.
// `afterAction` is not run in these cases; the caller goes on by itself.
bool ModeEntry::CheckStageBundle(std::function<void()> afterAction, std::function<void()> abandoned) {
    const auto bundles = AssetBundleManager::GetInstance();
    if (!bundles) return true;
    std::vector<std::string> missing;
    int stageKey = 0;
    if (Manager<CurrentBattle>().IsMode(GameModeType::eEndlessMode)) {
        missing = bundles->BundleOfEndlessStage(kEndlessStageSet);
        stageKey = UI_Tips_StartGame_Download::kEndlessStage;
    } else {
        const auto stage = Running<StageCatalogue>().GetCurrentStageData();
        if (!stage) return true;
        missing = bundles->BundleOfStage(std::to_string(stage->mIndex_));
        stageKey = stage->mIndex_;
    }
    return CheckBundles(std::move(missing), stageKey, std::move(afterAction), std::move(abandoned));
}

// `continued` is shared by the two callbacks below, so that the prompt's closing after a finished
// download does not count as giving up.
bool ModeEntry::CheckBundles(std::vector<std::string> missing, int stageKey, std::function<void()> afterAction,
                             std::function<void()> abandoned) {
    if (missing.empty()) return true;
    const auto continued = std::make_shared<bool>(false);
    UI_Tips_StartGame_Download::Open(std::move(missing), stageKey,
                                     [continued, afterAction = std::move(afterAction)](bool complete) {
                                         if (!complete) return;
                                         *continued = true;
                                         afterAction();
                                     });
    // The prompt drops its cancel action when a download fails, or closes at once for want of a network: whenever it
    // goes without having gone on, the start is over.
    const auto windows = UI_Manager::GetInstance();
    const auto prompt =
        windows ? windows->GetWindow<UI_Tips_StartGame_Download>(UI_Tips_StartGame_Download::NAME) : nullptr;
    if (!prompt) {
        if (abandoned) abandoned();
        return false;
    }
    // The manager owns this listener, so the start is still given up properly if the window that
    // began it closes before the prompt.
    prompt->OnDestroyCallBack.Add(&facets::CurrentManager(), [continued, abandoned] {
        if (!*continued && abandoned) abandoned();
    });
    return false;
}

// Holding exactly the price is enough: 100 gems pay for 100.
bool ModeEntry::PayGems(int gems) {
    if (Running<Wallet>().DiamondCount() < gems) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return false;
    }
    UI_Manager::Refresh(UI_WindowBase::kShieldGroup, "Close");
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, gems, true);
    return true;
}

void ModeEntry::PayStamina(int stamina) {
    Running<Storage>().ConsumeStorageItem(ItemType::ePower, stamina, true);
}

void ModeEntry::CountStaminaSpent(int stamina) {
    Manager<AnalyticsEvents>().doConsumeStaminaDot(stamina);
    int& dailyStamina = Manager<AnalyticsCounters>().mEveryDayUseStamina_;
    // Counts down to zero: with 10 left, two spends of 5 give 5 and then 0, and the event goes out
    // on the second. At 0 the block is skipped, so the event is not repeated.
    if (dailyStamina > 0) {
        dailyStamina -= stamina;
        if (dailyStamina == 0) analytics::TrackEvent("use_20energy");
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
    const Wallet& wallet = Running<Wallet>();
    // Reads the wallet as it stands now, so call this after PayStamina: a wallet still full would
    // schedule no reminder.
    if (wallet.mStamina_ < wallet.mMaxStamina_()) Manager<SessionServices>().DoStaminaRecallNotice();
}

void ModeEntry::SaveBattleStart() {
    Manager<BattleStart>().ResetStageFightingVars();
    Manager<CurrentBattle>().mResumeGameTag = false;
    SavedBattle& saved = Manager<SavedBattle>();
    saved.mInBattleTag_ = true;
    // The save comes last, after the reset and both flags, so that it runs on the state of a
    // battle just begun.
    saved.SaveBattleAndDetail();
}

void ModeEntry::WaitToBattle(float seconds, bool realTime, std::function<void()> extra) {
    facets::CurrentManager().StartRoutine(SwitchToBattle(seconds, realTime, std::move(extra)), "WaitToBattle");
}
