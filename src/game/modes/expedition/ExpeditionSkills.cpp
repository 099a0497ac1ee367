/*
 * Keeps the skills of an expedition in two forms: a list of types in ExpeditionRun, with one entry
 * for each taking, and a map with one live record for each type. Clearing empties both.
 */
#include "game/modes/expedition/ExpeditionSkills.h"

#include "data/skills/StageSkill.h"
#include "framework/collections/Lookup.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/state/Storage.h"
#include "tables/StageSkill.h"

void ExpeditionSkills::AddSkillToPlayerWithOutGameScene(int type) {
    GetAllExpeditionSkillTypeList().push_back(type);
    const auto skillType = static_cast<StageSkillType>(type);
    const auto skill = GetExpeditionSkillByType(skillType);
    // When the type is held, try_emplace inserts nothing and skill is the held record itself, so
    // LevelUp raises the one in the map.
    if (skill && !ExpeditionAllGetSkillDic_.try_emplace(skillType, skill).second) skill->LevelUp();
}

std::shared_ptr<StageSkill> ExpeditionSkills::GetExpeditionSkillByType(StageSkillType type) const {
    if (auto held = FindOrEmpty(ExpeditionAllGetSkillDic_, type)) return held;
    return std::dynamic_pointer_cast<StageSkill>(
        Storage::CreateBaseItem(tables::StageSkill::kNumber, static_cast<int>(type), 1));
}

std::vector<int>& ExpeditionSkills::GetAllExpeditionSkillTypeList() {
    return Manager<ExpeditionRun>().mExpeditionGettedSkillIndexList_;
}

void ExpeditionSkills::ClearExpeditionSkills() {
    GetAllExpeditionSkillTypeList().clear();
    ExpeditionAllGetSkillDic_.clear();
}
