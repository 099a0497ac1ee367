/*
 * Runs five countdowns that strengthen the plane for a time. The setters store a strength where
 * there is one and start the time through BeginBonus; DoLimitTimeLogic then counts each down by
 * the time it is given. Both the start and the end change the HUD's icon and call
 * RefreshPlayerData, so the plane's values follow the bonuses.
 */
#include "battle/player/buffs/PlayerTimedBonuses.h"

#include "battle/player/Player.h"
#include "battle/player/buffs/BattleStates.h"

using enum BattleStateType;

void PlayerTimedBonuses::SetLimitTimeAtkUpAfterDropHp(std::pair<int, int> bonus) {
    // A percentage of 15 is stored as 0.15. It is set before BeginBonus, whose refresh should
    // already find it.
    LTAtkUpAfterDropHpRatio = bonus.second * 0.01f;
    BeginBonus(eAtkUpAfterRecover, LTAtkUpAfterDropHpTime, bonus.first);
}

void PlayerTimedBonuses::SetLimitTimeAtkUpAfterDodge(std::pair<int, int> bonus) {
    LTAtkUpAfterDodgeRatio = bonus.second * 0.01f;
    BeginBonus(eAtkUpAfterDodge, LTAtkUpAfterDodgeTime, bonus.first);
}

void PlayerTimedBonuses::SetLimitTimeCritAfterDodge(float seconds) {
    BeginBonus(eCritUpAfterDodge, LTCritAfterDodgeTime, seconds);
}

void PlayerTimedBonuses::SetLimitTimeAtkUpAfterKillEnemy(std::pair<int, float> bonus) {
    LTAtkUpAfterKillEnemyRatio = bonus.second;
    BeginBonus(eAtkUpAfterKillEnemy, LTAtkUpAfterKillEnemyTime, bonus.first);
}

void PlayerTimedBonuses::SetLimitTimeCritUpAfterKillEnemy(std::pair<int, float> bonus) {
    LTCritUpKillEnemyRatio = bonus.second;
    BeginBonus(eCritUpAfterKillEnemy, LTCritUpKillEnemyTime, bonus.first);
}

void PlayerTimedBonuses::BeginBonus(BattleStateType kind, float& time, float seconds) {
    // The time is replaced, not added to: 5 s given with 3 s left makes 5.
    time = seconds;
    ShowBattleState(kind, seconds);
    Self().RefreshPlayerData(false, true);
}

void PlayerTimedBonuses::DoLimitTimeLogic(float dt) {
    AdvanceBonus(eAtkUpAfterRecover, LTAtkUpAfterDropHpTime, &LTAtkUpAfterDropHpRatio, dt);
    AdvanceBonus(eAtkUpAfterDodge, LTAtkUpAfterDodgeTime, &LTAtkUpAfterDodgeRatio, dt);
    // This bonus has no strength to clear, hence the null.
    AdvanceBonus(eCritUpAfterDodge, LTCritAfterDodgeTime, nullptr, dt);
    AdvanceBonus(eAtkUpAfterKillEnemy, LTAtkUpAfterKillEnemyTime, &LTAtkUpAfterKillEnemyRatio, dt);
    AdvanceBonus(eCritUpAfterKillEnemy, LTCritUpKillEnemyTime, &LTCritUpKillEnemyRatio, dt);
}

void PlayerTimedBonuses::AdvanceBonus(BattleStateType kind, float& time, float* ratio, float dt) {
    // A bonus that is not running stops here, so the icon and the refresh are dealt with once, in
    // the call where the time runs out.
    if (time <= 0.f) return;
    time -= dt;
    if (time > 0.f) return;
    // Cleared before the refresh below, so that the new values no longer find the old strength.
    if (ratio) *ratio = 0.f;
    HideBattleState(kind);
    Self().RefreshPlayerData(false, true);
}
