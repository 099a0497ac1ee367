/*
 * Chooses by the sweep kept under key 0 whether to open the endless window or claim rewards, and
 * claims locally when TCP is off or through the server when it is on. Both claims end by removing
 * the sweep, so the next call opens the window.
 */
#include "ui/modes/endless/EndlessGoTo.h"

#include "framework/windows/UI_Manager.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"

namespace endless_go_to {
namespace {

constexpr int kEndlessSweepKey = 0;
constexpr int kNoSweepTip = 178;

}  // namespace

void OpenOrClaimSweep(bool emptyIsNothing) {
    Sweeps& sweeps = Running<Sweeps>();
    const auto sweep = sweeps.GetSweepDataByKey(kEndlessSweepKey);
    // A sweep that is still running also leads to the window, not to a claim.
    if (!sweep || !sweep->GetIsCompleteSweep()) {
        UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Endless_Main");
        return;
    }
    if (!*SessionFlags::IsUseTcp) {
        SweepRewards::GetSweepRewardsByType(SweepType::ST_endless, static_cast<PlaneType>(sweep->mUsePlaneIndex), 0);
        sweeps.RemoveSweepData(kEndlessSweepKey);
        return;
    }
    PlaneTcpOp::GetSweepReward(SweepType::ST_endless, 0,
                               [emptyIsNothing](std::optional<SharedList<BaseItemData>> rewards, int exp) {
                                   if (rewards && !(emptyIsNothing && rewards->empty())) {
                                       UI_Sweep_Over::Show(SweepType::ST_endless, std::move(*rewards), exp, 0, 1);
                                   } else {
                                       Running<Tips>().ShowTips(kNoSweepTip);
                                   }
                                   // Fetched anew, since the reply may come after this function
                                   // and its local reference are gone.
                                   Running<Sweeps>().RemoveSweepData(kEndlessSweepKey);
                               });
}

}  // namespace endless_go_to
