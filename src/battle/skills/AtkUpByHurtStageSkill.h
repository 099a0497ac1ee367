#pragma once

#include "battle/player/stats/Executor.h"
#include "data/skills/StageSkill.h"
#include "framework/Prelude.h"

/// Raises the plane's attack for a moment after a hit.
class AtkUpByHurtStageSkill final : public StageSkill, public Executor {
public:
    using StageSkill::Execute;

    ~AtkUpByHurtStageSkill() override;

    /// For each hit. Every one has its own count-down, and the first to run out ends the rise.
    void Execute(Player& player) override;

    /// The prototype of the glow, and the copy that is kept for the battle.
    std::string effectStr = "GPO_EnemyBuff_Red";
    Handle<Node> zoneEffect;
};
