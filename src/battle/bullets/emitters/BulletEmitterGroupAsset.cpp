/*
 * Removes entries from a weapon's asset, and registers the asset's types with their fields.
 */
#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"

#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/data/Register.h"

bool BulletEmitterGroupAsset::RemoveEmitterAssetExtendData(int index) {
    if (!IsEmitterExist(index)) return false;
    // Later entries move down by one: of four, removing index 1 turns 2 and 3 into 1 and 2. A
    // weapon built earlier keeps its emitters in the old order.
    mAllEmitters_.erase(mAllEmitters_.begin() + index);
    return true;
}

REGISTER_RECORD(BullerEmitterAssetExtend, mBulletEmitterAsset_, mOffset_, mIsInactiveDefault_, mIsFollowGroup_,
                mFollowRate_, mBehaviourTreeData_);
REGISTER_ENUM(BulletEmitterGroupAsset::BulletEmitterGroupLiveType, eHp, eTime);
REGISTER_CLASS(BulletEmitterGroupAsset, Asset, mAllEmitters_, mMainEmitterIndex_, mBehaviourTreeData_, mLiveType_,
               mMaxHp_, mLiveTime_, mDeadEffectPrefabObj_, mEnableFollowMode_, mFollowLayer_, mFollowChangeAngleRate_);
