#pragma once

#include <string>

/// The rows of the table HonorRoadEvent.
enum class HonorRoadEventType {
    eAttack,
    eAttackSpeed,
    eMoveSpeed,
    eCritRate,
    eCritDamage,
    eDodgeRate,
    eHp,
    eLeaderAttack,
    eLeaderHp,
    eCollisionDamage,
    eBulletDamage,
    eWingmanDamage,
    eAttributeDamage,
    eOneShotKill,
    eAtkUpByEnemyLess,
    eAtkUpByTime,
    eRevive,
};

/// A twist of the honour road, which a level turns for the player or against.
class HonorRoadEventData {
public:
    enum class BuffType { eBuff, eDebuff };

    void Init(int row);

    HonorRoadEventType mEventType_{};
    /// Text keys.
    std::string mName_, mDescribe_;
    int mBuffValue_ = 0;
    int mDebuffValue_ = 0;
    BuffType mBuffType_ = BuffType::eBuff;
    bool mIsChangeBuff_ = false;
};
