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
    /// The percent that the twist changes its figure by: above nought in the player's favour, below against.
    int SignedPercent() const;
    /// What the twist does, in the player's language, its share signed and placed as the language writes percents.
    std::string Description() const;

    HonorRoadEventType mEventType_{};
    /// Text keys.
    std::string mName_, mDescribe_;
    int mBuffValue_ = 0;
    int mDebuffValue_ = 0;
    BuffType mBuffType_ = BuffType::eBuff;
    bool mIsChangeBuff_ = false;
};
