/*
 * Reads the effects of boosters and finds each one's kind through the item that its row links to.
 */
#include "data/skills/PlatformSkill.h"

#include "data/Tables.h"
#include "data/items/ItemType.h"
#include "tables/PlatformSkill.h"

namespace {

namespace column = tables::PlatformSkill;

// Items other than these four give ePlatformSkillNone, so a new booster needs its own case.
PlatformSkill::SkillType SkillOf(ItemType booster) {
    using enum PlatformSkill::SkillType;
    switch (booster) {
        case ItemType::eBooster_MissileRain:
            return eAddTemplateObject;
        case ItemType::eBooster_Blinding:
            return ePlayerViewSizeChange;
        case ItemType::eBooster_Reverse:
            return ePlayerControlChange;
        case ItemType::eBooster_Slow:
            return ePlayerMoveSpeedChangeByPercent;
        default:
            return ePlatformSkillNone;
    }
}

}  // namespace

std::vector<std::shared_ptr<PlatformSkill>> PlatformSkill::LoadAll() {
    auto skills = RecordsOf<PlatformSkill>(column::kTable);
    // A negative Kind takes the row out. A skill's place in the result can therefore differ from
    // its mIndex_.
    std::erase_if(skills, [](const auto& skill) { return Cell(column::Kind, skill->mIndex_) < 0; });
    return skills;
}

void PlatformSkill::Init(int index) {
    mIndex_ = index;
    mName_ = Cell(column::Name, index);
    mFloatVal_ = Cell(column::Value, index);
    mStringVal_ = Cell(column::Object, index);
    // Only the first link counts. Without one, mDataIndex_ keeps its value, 0 in a new record. It
    // must be set before SkillOf reads it.
    if (const auto links = Links(column::kTable, index); !links.empty()) mDataIndex_ = links.front().row;
    mType_ = SkillOf(static_cast<ItemType>(mDataIndex_));
}
