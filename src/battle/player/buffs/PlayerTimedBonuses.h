#pragma once

#include "battle/player/PlayerFacet.h"

enum class BattleStateType;

/// A facet of Player: the bonuses that a repair, a dodge or a kill gives for a while. A new one replaces its like.
class PlayerTimedBonuses : public PlayerFacet<PlayerTimedBonuses> {
public:
    // Seconds, and a percentage.
    void SetLimitTimeAtkUpAfterDropHp(std::pair<int, int> bonus);
    void SetLimitTimeAtkUpAfterDodge(std::pair<int, int> bonus);
    // Seconds, and a fraction.
    void SetLimitTimeAtkUpAfterKillEnemy(std::pair<int, float> bonus);
    void SetLimitTimeCritUpAfterKillEnemy(std::pair<int, float> bonus);
    /// Every hit of the main weapon is critical meanwhile.
    void SetLimitTimeCritAfterDodge(float seconds);

    void DoLimitTimeLogic(float dt);

    // The seconds that are left of each, and its strength as a fraction.
    float LTAtkUpAfterDropHpTime = 0.f, LTAtkUpAfterDropHpRatio = 0.f;
    float LTAtkUpAfterDodgeTime = 0.f, LTAtkUpAfterDodgeRatio = 0.f;
    float LTCritAfterDodgeTime = 0.f;
    float LTAtkUpAfterKillEnemyTime = 0.f, LTAtkUpAfterKillEnemyRatio = 0.f;
    float LTCritUpKillEnemyTime = 0.f, LTCritUpKillEnemyRatio = 0.f;

private:
    void BeginBonus(BattleStateType kind, float& time, float seconds);
    void AdvanceBonus(BattleStateType kind, float& time, float* ratio, float dt);
};
