/*
 * Picks the class for a card's type, so that cards with state or behaviour of their own get it,
 * while the others share the base class.
 */
#include "battle/skills/AlchemyStageSkill.h"
#include "battle/skills/AtkUpByHurtStageSkill.h"
#include "battle/skills/IncreaseDmgStageSkill.h"
#include "battle/skills/StageSkillEffects.h"
#include "battle/skills/UpgradeWingmanStageSkill.h"

std::shared_ptr<StageSkill> BattleCards::Construct(StageSkillType type) {
    switch (type) {
        using enum StageSkillType;
        case eWingmanUpgrand:
            return std::make_shared<UpgradeWingmanStageSkill>();
        case eDmgIncreaseRange:
            return std::make_shared<IncreaseDmgStageSkill>();
        case eAtkUpByHurt:
            return std::make_shared<AtkUpByHurtStageSkill>();
        case eAlchemy:
            return std::make_shared<AlchemyStageSkill>();
        default:
            // An unknown type also gets a usable card, never null.
            return std::make_shared<StageSkill>();
    }
}
