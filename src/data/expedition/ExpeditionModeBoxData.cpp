/*
 * Turns the rewards linked to a box's row into item objects.
 */
#include "data/expedition/ExpeditionModeBoxData.h"

#include "data/rewards/Reward.h"
#include "tables/ExpeditionBox.h"

void ExpeditionModeBoxData::Init(int index) {
    mRewardItemDataList_ = CreateItems(Reward::LinkedFrom(tables::GD_TYPE_ExpeditionBox, index));
}
