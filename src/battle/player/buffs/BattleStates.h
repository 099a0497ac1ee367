#pragma once

#include "data/stages/BattleState.h"

// The icons by which the HUD shows what is running on the plane.

void ShowBattleState(BattleStateType kind, float seconds);
void HideBattleState(BattleStateType kind);
