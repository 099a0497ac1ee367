#pragma once

#include "battle/bullets/hits/Buffs.h"
#include "battle/player/stats/Executor.h"
#include "data/skills/StageSkill.h"

/// An aura in which enemies take more damage.
class IncreaseDmgStageSkill final : public StageSkill, public Executor {
public:
    using StageSkill::Clone;

    void Clone(StageSkill* originSkill) override;
    /// The first value is the percentage of extra damage.
    void SetLinkValues(std::span<const int> v) override;
    /// Works out the aura, and hands it to the plane.
    void Execute() override;
    /// Marks the enemies in reach that are not marked yet.
    void Execute(Player& player) override;

    BufEffector mBuf;
    float mRangeRadius = 0.f;
    /// The fraction of extra damage. It stays 0 on a card that is picked in battle.
    float mExtraValue = 0.f;
};
