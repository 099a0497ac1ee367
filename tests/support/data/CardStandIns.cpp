// The cards' classes and what they do in a battle are the battle's. A program that links the data layer alone builds
// each card as the base class, whose effect does nothing: its records read the same.

#include "data/skills/StageSkill.h"

std::shared_ptr<StageSkill> StageSkill::Construct(StageSkillType) {
    return std::make_shared<StageSkill>();
}

void StageSkill::Execute() {}
