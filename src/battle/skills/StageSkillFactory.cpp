#include "data/skills/StageSkill.h"

std::shared_ptr<StageSkill> StageSkill::Construct(StageSkillType type) {
    return std::make_shared<StageSkill>();
}
