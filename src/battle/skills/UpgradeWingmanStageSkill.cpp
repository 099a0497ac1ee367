/*
 * Adds wingman steps to the plane each time the card is granted, and keeps count of them in the
 * card itself. In the trial field it rebuilds the wingmen from the card's own row instead.
 */
#include "battle/skills/UpgradeWingmanStageSkill.h"

#include "battle/player/Player.h"
#include "data/equipment/WingmanGoodData.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/equipment/WornEquipment.h"

void UpgradeWingmanStageSkill::Execute() {
    const Handle<Player> plane = Player::Current();
    if (!plane) return;
    if (Manager<CurrentBattle>().IsTrialFieldActivity()) return SwapWingmen(*plane);
    if (!Running<WornEquipment>().WearsWingman()) return;
    // The count moves only when a step is added, so a grant without a plane or a worn wingman uses
    // none up. An improved card takes two steps.
    plane->AddWingmanEmitterGroupByIndex(mCurrentWingmanIndex++, -1);
    if (IsImprovedValid()) plane->AddWingmanEmitterGroupByIndex(mCurrentWingmanIndex++, -1);
}

void UpgradeWingmanStageSkill::SwapWingmen(Player& plane) {
    // Compared before the wingmen are removed. The same wingman again means one step more.
    if (plane.mCurrentWingman_ && plane.mCurrentWingman_->mDataIndex_ == mWingmanIndex_) ++mCurrentWingmanIndex;
    plane.RemoveAllWingman();
    // The routine is the plane's, so the plane outlives its callback.
    const auto addSteps = [&plane, steps = mCurrentWingmanIndex, row = mWingmanIndex_] {
        for (int step = 1; step <= steps; ++step) plane.AddWingmanEmitterGroupByIndex(step, row);
    };
    plane.StartRoutine(plane.InitPlayerWingmanEmitterAndModel(mWingmanIndex_, addSteps));
}
