/*
 * Passes the whole reward list and the row's first index from a recycled list cell to the
 * component in mTarget_, provided that it is the row type of that pass.
 */
#include "ui/widgets/lists/BattlePassRewardSources.h"

#include "engine/core/data/Register.h"
#include "ui/activities/passes/Bg_Reward_Item_BMEPSAComponent.h"
#include "ui/homeland/Bg_Reward_Item_HomeSAComponent.h"

// A dynamic_cast of null gives null, so an unset target and one of another type both end here
// without a call.
void BattlePassESItem::Forward(const std::vector<std::shared_ptr<BaseItemData>>& rewards, int start) {
    const auto row = dynamic_cast<Bg_Reward_Item_BMEPSAComponent*>(mTarget_ ? mTarget_.Get() : nullptr);
    if (row) row->SetData(rewards, start);
}

void BattlePassHMItem::Forward(const std::vector<std::shared_ptr<RewardItems>>& rewards, int start) {
    const auto row = dynamic_cast<Bg_Reward_Item_HomeSAComponent*>(mTarget_ ? mTarget_.Get() : nullptr);
    if (row) row->SetData(rewards, start);
}

REGISTER_CLASS(BattlePassESItem, RecycleScrollerCell, mTarget_);
REGISTER_CLASS(BattlePassHMItem, RecycleScrollerCell, mTarget_);
REGISTER_CLASS(BattlePassESController, Component, scroller, cellTemplate);
REGISTER_CLASS(BattlePassHMController, Component, scroller, cellTemplate);
