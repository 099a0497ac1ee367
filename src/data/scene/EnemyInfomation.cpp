/*
 * Registers the enemy description with the engine; EnemyInfomation adds no fields to those listed
 * for its base.
 */
#include "data/scene/EnemyInfomation.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(IEnemyInfomation, Component, mAnimationType, mAnimationIndex, mGameDataGroup, mGameDataIndex, bBlock,
               activedTimer, mFollow, mType, mBulletGroup, mSize, isBoss, mMoveToPlayer);
REGISTER_CLASS(EnemyInfomation, IEnemyInfomation);
