#pragma once

#include "framework/Prelude.h"

/// What the player's skills and equipment do when an enemy dies. Without a plane they do nothing.
class KillSkills {
public:
    /// The shock waves of fire, ice and lightning.
    static void DoCheckStageSkillLogic(Vec3 position);
    /// More attack and more critical hits for a while.
    static void StartTimedBonuses();
};
