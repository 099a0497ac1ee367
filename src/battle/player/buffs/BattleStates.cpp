/*
 * Sends the HUD messages through UI_Manager to show an icon or take it away, and keeps no state of
 * its own.
 */
#include "battle/player/buffs/BattleStates.h"

#include "framework/windows/UI_Manager.h"

void ShowBattleState(BattleStateType kind, float seconds) {
    UI_Manager::Refresh(BattleStateCode::kEvent, BattleStateCode{kind, seconds}.ToString());
}

void HideBattleState(BattleStateType kind) {
    UI_Manager::Refresh("InGame_RemoveBattleState", ToText(static_cast<int>(kind)));
}
