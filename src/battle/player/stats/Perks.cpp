#include "battle/player/stats/Perks.h"

#include "data/skills/StageSkill.h"
#include "game/session/PlaneSelection.h"
#include "game/state/Roster.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/stats/EquipmentBonuses.h"

namespace perks {

std::shared_ptr<StageSkill> Skill(StageSkillType type) {
    return Running<HeldSkills>().GetGettedStageSkillByType(type);
}

int Value(StageSkillType type) {
    const auto skill = Skill(type);
    return skill ? skill->mValue_() : 0;
}

int Level(StageSkillType type) {
    const auto skill = Skill(type);
    return skill ? skill->mLv_ : 0;
}

int Boost(StageSkillType type, ExtraSkillType aspect) {
    return Running<EquipmentBonuses>().GetSkillAdditionVal(type, aspect);
}

void Grant(std::shared_ptr<StageSkill> skill) {
    Running<HeldSkills>().AddStageSkillToPlayer(std::move(skill), false, true);
}

int Extra(ExtraSkillType type) {
    return Running<EquipmentBonuses>().GetExtraAdditionChangeVal(type);
}

std::pair<int, int> ExtraPair(ExtraSkillType type) {
    return Running<EquipmentBonuses>().GetExtraAdditionChangeValTuple(type).value_or(std::pair(0, 0));
}

bool Owns(ExtraSkillType type) {
    return Running<EquipmentBonuses>().GetExtraAdditionInfo(type).has_value();
}

int PlaneBonus(PlaneExtraABType type) {
    return Running<Roster>().GetPlaneAttributeVal(type);
}

PlaneType SelectedPlane() {
    return static_cast<PlaneType>(Manager<PlaneSelection>().GetCurSelectedPlaneIndex());
}

}  // namespace perks
