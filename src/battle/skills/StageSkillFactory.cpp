#include "data/skills/StageSkill.h"
#include "framework/NotBuiltYet.h"

std::shared_ptr<StageSkill> StageSkill::Construct(StageSkillType type) {
    return std::make_shared<StageSkill>();
}

void StageSkill::Execute() {
    NotBuiltYet("StageSkill::Execute");
}
