#pragma once

class Player;
class StageSkill;

/// Gives the plane the weapon, or the weapon upgrade, that the skill stands for. Any other skill does nothing.
void ChangeWeapons(StageSkill& skill, Player& plane);
