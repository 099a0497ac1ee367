/*
 * Turns a finished sweep into a result window: the plane used sets a gold percentage, a SweepRoll
 * rolls the reward with it, and the outcome goes to analytics and then to the window.
 */
#include "game/modes/sweep/SweepRewards.h"

#include "data/hangar/PlayerPlaneData.h"
#include "game/modes/sweep/SweepRoll.h"
#include "game/state/Roster.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/RewardWindows.h"

namespace {

constexpr int kMasteryLevel = 80;
constexpr int kGoldPlaneHangarLevel = 20, kGoldPlaneHangarBonus = 5;
constexpr int kGoldPlaneBonus = 20, kGoldPlaneMasteryBonus = 10;
constexpr int kSageLevel = 40, kSageBonus = 10, kSageMasteryBonus = 20;

std::optional<int> LevelIfOwned(PlaneType type) {
    const auto plane = Running<Roster>().GetPlaneDataByType(type);
    return plane && plane->mGotTag_ ? std::optional(plane->mLv_) : std::nullopt;
}

}  // namespace

int SweepRewards::GetSweepGoldAdditionVal(PlaneType used) {
    // An empty optional compares less than a number, so a gold plane that is not owned gives no
    // bonus.
    int bonus = LevelIfOwned(PlaneType::PlaneGold) >= kGoldPlaneHangarLevel ? kGoldPlaneHangarBonus : 0;
    const std::optional<int> level = LevelIfOwned(used);
    if (!level) return bonus;
    // At level 80 the gold plane comes to 5 + 20 + 10 = 35, and the sage brings 10 + 20 = 30 of
    // its own.
    if (used == PlaneType::PlaneGold) {
        bonus += kGoldPlaneBonus;
        if (*level >= kMasteryLevel) bonus += kGoldPlaneMasteryBonus;
    } else if (used == PlaneType::PlaneSage) {
        if (*level >= kSageLevel) bonus += kSageBonus;
        if (*level >= kMasteryLevel) bonus += kSageMasteryBonus;
    }
    return bonus;
}

void SweepRewards::GetSweepRewardsByType(SweepType type, PlaneType used, int level) {
    const SweepRoll roll(type, level, GetSweepGoldAdditionVal(used));
    // The gold is read here for the event only; it reaches the window among the items.
    if (roll.Gold() > 0) analytics::TrackEvent("raid_coins", Format("value,{0}", roll.Gold()));
    analytics::TrackEvent("use_raid");
    Rewards().ShowSweepResult(type, {roll.Items().begin(), roll.Items().end()}, roll.Exp(), level, 1);
}
