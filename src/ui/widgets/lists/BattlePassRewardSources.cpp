#include "ui/widgets/lists/BattlePassRewardSources.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(BattlePassESItem, RecycleScrollerCell, mTarget_);
REGISTER_CLASS(BattlePassHMItem, RecycleScrollerCell, mTarget_);
REGISTER_CLASS(BattlePassESController, Component, scroller, cellTemplate);
REGISTER_CLASS(BattlePassHMController, Component, scroller, cellTemplate);
