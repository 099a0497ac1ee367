#pragma once

#include <memory>

#include "data/equipment/EquipmentTypes.h"
#include "data/hangar/HangarTypes.h"
#include "data/skills/ExtraSkillType.h"
#include "data/skills/StageSkillType.h"
#include "game/state/equipment/WornEquipment.h"

class StageSkill;

/// Short ways to ask what the player has taken and wears. What the player lacks gives null or 0.
namespace perks {

std::shared_ptr<StageSkill> Skill(StageSkillType type);
int Value(StageSkillType type);
int Level(StageSkillType type);
/// The percentage by which a worn module strengthens the skill.
int Boost(StageSkillType type, ExtraSkillType aspect);
inline float BoostFactor(StageSkillType type, ExtraSkillType aspect) {
    return 1.f + Boost(type, aspect) * 0.01f;
}
/// Grants a stage skill in the name of equipment.
void Grant(std::shared_ptr<StageSkill> skill);

int Extra(ExtraSkillType type);
/// Two zeros when the player lacks it.
std::pair<int, int> ExtraPair(ExtraSkillType type);
/// Whatever its value, and in the trial field too.
bool Owns(ExtraSkillType type);

int PlaneBonus(PlaneExtraABType type);
PlaneType SelectedPlane();

template <class T = BaseEquipmentData>
std::shared_ptr<T> Worn(EquipGoodPos slot) {
    return Running<WornEquipment>().GetEquipmentByPos<T>(slot);
}

}  // namespace perks
