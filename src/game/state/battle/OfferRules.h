#pragma once

#include "data/Tables.h"
#include "data/rules/Draws.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/battle/SkillDraw.h"
#include "tables/StageSkill.h"

/// The words in which the offers of stage skills are written.
namespace offers {

inline std::vector<DataLinkList> SkillLinks(TableId table, int row) {
    return LinksTo(tables::StageSkill::kNumber, table, row);
}

inline StageSkillType TypeOf(const DataLinkList& link) {
    return static_cast<StageSkillType>(link.row);
}

inline StageSkillList Cards(std::initializer_list<StageSkillType> types) {
    StageSkillList cards;
    for (const StageSkillType type : types) cards.push_back(StageSkill::Create(type));
    return cards;
}

inline bool IsExpedition() {
    return Manager<CurrentBattle>().CurrentStageKind() == ActivityType::eExpedition;
}

/// The current stage's place in the campaign; negative outside it.
inline int StageSortId() {
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    return stage ? stage->mSortId_ : -1;
}

}  // namespace offers
