#pragma once

#include "data/skills/StageSkill.h"

/// The battle's answer to what a card is in it: the class of each type (StageSkillFactory.cpp) and the base card's
/// effect (StageSkillEffects.cpp).
class BattleCards final : public StageSkillBattle {
public:
    std::shared_ptr<StageSkill> Construct(StageSkillType type) override;
    void Execute(StageSkill& skill) override;
};
