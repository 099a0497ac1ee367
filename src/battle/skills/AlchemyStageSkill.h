#pragma once

#include "data/skills/StageSkill.h"

class Enemy;

/// Gives a dying enemy's bullets a chance to turn into gold.
class AlchemyStageSkill final : public StageSkill {
public:
    using StageSkill::Execute;

    /// What one bullet is worth in the running wave.
    static int GoldPerBullet();

    /// For each enemy that dies. Always true.
    bool Execute(Enemy& target);
};
