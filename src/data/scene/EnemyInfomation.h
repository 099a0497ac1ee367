#pragma once

#include "framework/Prelude.h"

class IEnemyInfomation : public Component {
public:
    /// The values of mType that change how an enemy behaves.
    enum Kind {
        eMadeByMachine = 2,
        eSpecialDrop = 5,
        /// It does not count towards its wave, and goes when the wave is cleared.
        eLinkedLaser = 6,
        ePromotionField = 7,
        eExplosionBuff = 10,
        /// It makes enemies from mBulletGroup and mSize.
        eCreationMachine = 11,
    };

    /// The values of isBoss.
    enum EnemyType {
        kIsBoss = 0,
        kNotBoss = 1,
    };

    bool IsBoss() const { return isBoss == kIsBoss; }

    int mAnimationType = 0;
    int mAnimationIndex = 0;
    /// The table and row of the main data set that hold the enemy's numbers.
    int mGameDataGroup = 0;
    int mGameDataIndex = 0;
    bool bBlock = false;
    /// Seconds before the enemy becomes active.
    float activedTimer = 0.f;
    int mFollow = 0;
    int mType = 0;
    int mBulletGroup = 0;
    /// Also the percentage by which an enraged enemy scales its emitters.
    int mSize = 0;
    /// kIsBoss marks a boss, and anything else an ordinary enemy.
    int isBoss = kIsBoss;
    int mMoveToPlayer = 0;
};

/// Says which enemy a node is. Its prefab sets it, or the code that makes the enemy.
class EnemyInfomation final : public IEnemyInfomation {};
