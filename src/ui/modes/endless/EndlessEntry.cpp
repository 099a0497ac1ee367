#include "ui/modes/endless/EndlessEntry.h"

#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/modes/EndlessRecord.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"

namespace {

EndlessRecord& Record() {
    return Manager<EndlessRecord>();
}

}  // namespace

void EndlessEntry::StartEndless(bool isUseGem) {
    // A start made while the last still waits would be charged twice by the server, and one made while another
    // battle is on its way would take that battle's place.
    if (mEntry_.IsPending() || battle_hand_over::UnderWay()) return;
    Manager<SavedBattle>().ResetBattleData(false);
    Manager<EndlessBattle>().SetCurrentStageEndless();
    if (!*SessionFlags::IsUseTcp) {
        // Without the server a gem entry is paid like a free one.
        if (ModeEntry::CheckStageBundle([window = mWindow_] { StartChecker(window, false); })) {
            StartChecker(mWindow_, false);
        }
        return;
    }
    if (isUseGem) return TcpEndlessEnterNew(true);
    if (!mEntry_.HasStamina(kEntryStamina)) return;
    if (Record().EndlessRemainingTimes() < 1) return (void)Running<Tips>().ShowTips(kNoEntriesTip);
    TcpEndlessEnterNew(false);
}

void EndlessEntry::TcpEndlessEnterNew(bool isUseGem) {
    const Handle<Component> window = mWindow_;
    mEntry_.Request({
        .send =
            [isUseGem](ModeEntry::Entered reply) {
                PlaneTcpOp::EndlessEnterNew(
                    [reply](bool success, ModeEntry::DropList drops) { reply(success, drops, {}); }, isUseGem);
            },
        .entered = [window, isUseGem] { StartChecker(window, isUseGem); },
    });
}

void EndlessEntry::StartChecker(Handle<Component> window, bool isUseGem) {
    if (!isUseGem) return CheckToBattle(window);
    if (!ModeEntry::PayGems(kEntryGems)) return;
    CommitStart();
}

void EndlessEntry::CheckToBattle(Handle<Component> window) {
    if (!ModeEntry::HasStamina(window, kEntryStamina)) return;
    EndlessRecord& record = Record();
    if (record.EndlessRemainingTimes() < 1) return (void)Running<Tips>().ShowTips(kNoEntriesTip);
    record.EndlessRemainingTimes(record.EndlessRemainingTimes() - 1);
    UI_Manager::Refresh(UI_WindowBase::kShieldGroup, "Close");
    ModeEntry::PayStamina(kEntryStamina);
    CommitStart();
    ModeEntry::CountStaminaSpent(kEntryStamina);
    analytics::TrackOwnEvent("start_EndLess");
}

void EndlessEntry::CommitStart() {
    SaveSection(ArchiveSection::eOtherInfo);
    ModeEntry::SaveBattleStart();
    // On the manager: the window may close in the second before the curtain, and the run is paid for.
    ModeEntry::WaitToBattle(kWaitToBattleSeconds, false);
}
