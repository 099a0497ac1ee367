#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class StageSkill;
enum class StageSkillType;

/// A facet of GameManager: the stage skills of the running expedition, as its shops and choices between two battles
/// show and add to them.
class ExpeditionSkills {
public:
    /// A skill that is held already gains a level.
    void AddSkillToPlayerWithOutGameScene(int type);
    /// The held record, or else a new one that is not kept. Null for a type that the table lacks.
    std::shared_ptr<StageSkill> GetExpeditionSkillByType(StageSkillType type) const;
    /// In the order of taking, once for each time.
    static std::vector<int>& GetAllExpeditionSkillTypeList();
    void ClearExpeditionSkills();

    SharedMap<StageSkillType, StageSkill> ExpeditionAllGetSkillDic_;
};
