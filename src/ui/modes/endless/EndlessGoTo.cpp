#include "ui/modes/endless/EndlessGoTo.h"

#include "data/stages/SweepData.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"

namespace endless_go_to {
namespace {

constexpr int kEndlessSweepKey = 0;
constexpr int kNoSweepTip = 178;

}  // namespace

void OpenOrClaimSweep(bool emptyIsNothing) {
    Sweeps& sweeps = Running<Sweeps>();
    const auto sweep = sweeps.GetSweepDataByKey(kEndlessSweepKey);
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
                               [emptyIsNothing](std::optional<SharedList<BaseItemData>> rewards, int) {
                                   if (rewards && !(emptyIsNothing && rewards->empty())) {
                                       if (UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Sweep_Over"))
                                           NotBuiltYet("UI_Sweep_Over::InitData");
                                   } else {
                                       Running<Tips>().ShowTips(kNoSweepTip);
                                   }
                                   Running<Sweeps>().RemoveSweepData(kEndlessSweepKey);
                               });
}

}  // namespace endless_go_to
