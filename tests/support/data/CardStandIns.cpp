// The cards' classes and what they do in a battle are the battle's. A program that links the data layer alone builds
// each card as the base class, whose effect does nothing: its records read the same.

#include "data/skills/StageSkill.h"

namespace {

class StandInCards final : public StageSkillBattle {
public:
    std::shared_ptr<StageSkill> Construct(StageSkillType) override { return std::make_shared<StageSkill>(); }
    void Execute(StageSkill&) override {}
};

StandInCards kCards;
const StageSkillBattle::Source kSource(kCards);

}  // namespace
