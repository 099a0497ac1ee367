#include "ui/modes/activity/ActivityEnter.h"

#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Wallet.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"

namespace {

/// What the server's yes says beside its drops.
struct Reply {
    uint32_t diamond = 0;
    int buyRemaining = 0;
    /// The day's free entries left after this one, as the server counts them.
    int enterRemaining = 0;
};

}  // namespace

bool ActivityEnter::UsesEnergy() {
    return Manager<CurrentBattle>().mIsUseEnergy_;
}

void ActivityEnter::Enter(bool useGems, Values values) {
    // Another battle that is paid for and on its way would be replaced by this one.
    if (mEntry_.IsPending() || *mCommitted_ || !values.activity || battle_hand_over::UnderWay()) return;
    // The server counts an entry as soon as it hears of it, so a free entry short of stamina goes no further than the
    // offer of energy.
    if (!useGems && UsesEnergy() && !mEntry_.HasStamina(values.stamina)) return;
    const Handle<Component> window = mWindow_;
    const auto shared = std::make_shared<Values>(std::move(values));
    const auto reply = std::make_shared<Reply>();
    const std::shared_ptr<bool> committed = mCommitted_;
    mEntry_.Request({
        .send =
            [shared, reply, useGems](ModeEntry::Entered entered) {
                PlaneTcpOp::EnterActivityLevelNew(
                    static_cast<int>(shared->activity->activityid()), shared->extraIndex, useGems,
                    [entered, reply](bool success, ModeEntry::DropList drops, uint32_t diamond, int buyRemaining,
                                     int enterRemaining) {
                        *reply = {.diamond = diamond, .buyRemaining = buyRemaining, .enterRemaining = enterRemaining};
                        entered(success, drops, {});
                    });
            },
        .entered =
            [window, shared, reply, committed, useGems] {
                if (!useGems && UsesEnergy() && !ModeEntry::HasStamina(window, shared->stamina)) return;
                if (!useGems && Manager<ActivityEntries>().GetActivityRemainingEnterTime(*shared->activity) < 1) {
                    Running<Tips>().ShowTips(kNoEntriesTip);
                    return;
                }
                *committed = true;
                Commit(useGems, *shared, reply->diamond, reply->buyRemaining, reply->enterRemaining);
            },
        .missingBundles = shared->missingBundles,
        .promptStage = shared->promptStage,
    });
}

void ActivityEnter::Commit(bool useGems, const Values& values, uint32_t diamond, int buyRemaining, int enterRemaining) {
    Activity& activity = *values.activity;
    const int kind = static_cast<int>(activity.activityid());
    if (useGems) {
        Running<RewardGrants>().CheckDiamond(diamond);
        Manager<ActivityEntries>().ConsumeActivityBuyRemainingTime(activity, static_cast<uint32_t>(buyRemaining));
    } else if (UsesEnergy()) {
        Manager<ActivityEntries>().ConsumeActivityEnterTime(activity, 1);
        ModeEntry::PayStamina(values.stamina);
        AnalyticsEvents& analytics = Manager<AnalyticsEvents>();
        analytics.doConsumeStaminaDot(values.stamina);
        analytics.doConsumeStaminaDot("activity_" + std::to_string(kind), values.stamina);
        PlaneTcpOp::DeductStaminaOfActivity(kind, [](bool, int) {});
    } else if (enterRemaining >= 0) {
        // Without energy the entry is still one of the day's on the server: the count shown is the server's.
        Manager<ActivityEntries>().SetActivityRemainingEnterTime(activity, static_cast<uint32_t>(enterRemaining));
    }
    if (values.commit) values.commit();
    // On the manager: the window may be closed in the wait, and the entry is paid for.
    ModeEntry::WaitToBattle(values.waitSeconds, false);
    UI_Manager::Refresh(UI_WindowBase::kShieldGroup, "Close");
    if (values.committed) values.committed();
}
