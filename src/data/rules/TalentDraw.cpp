/*
 * Picks the talent for the next ladder step from those that can still rise. Candidates tries three
 * rules in turn: a special talent that is due, then talents that keep the levels even, then
 * whatever is open at the step. Draw takes one of that list at random; Preview has its own rule
 * and shares the evenness test. Nothing here raises a level, so the caller has to.
 */
#include "data/rules/TalentDraw.h"

#include <algorithm>

#include "data/rules/Draws.h"

namespace {

using enum TalentType;
using Entry = TalentDraw::Entry;

/// Up to this step each draw brings a new talent.
constexpr int kLastNewTalentStep = 8;
constexpr int kEquipmentStep = 10;
constexpr int kMostLevelsAhead = 2;
constexpr int kNoLowestLevel = 100;

template <class Test>
std::vector<TalentType> RisingTalents(const TalentDraw& draw, Test test) {
    std::vector<TalentType> types;
    for (const Entry& talent : draw.talents) {
        if (talent.CanRise() && test(talent)) types.push_back(talent.type);
    }
    return types;
}

/// Talents of a single level do not hold the others back.
int LowestLevel(const TalentDraw& draw) {
    int lowest = kNoLowestLevel;
    for (const Entry& talent : draw.talents) {
        if (talent.CanRise() && talent.maxLevel != 1) lowest = std::min(lowest, talent.level);
    }
    return lowest;
}

bool IsOpenAtStep(const Entry& talent, int step) {
    return talent.type != eRiseEquipment || step >= kEquipmentStep;
}

bool KeepsLevelsEven(const TalentDraw& draw, const Entry& talent) {
    // With a lowest level of 3, a talent at 5 may still rise but one at 6 may not.
    if (talent.level - kMostLevelsAhead > LowestLevel(draw)) return false;
    // Up to step 8 only talents at level 0 pass, and eRiseEquipment waits until step 10.
    return IsOpenAtStep(talent, draw.nextStep) && (talent.level == 0 || draw.nextStep > kLastNewTalentStep);
}

bool IsDue(const TalentDraw& draw, const Entry& talent) {
    if (talent.level > 0) return false;
    if (talent.type == eTimeCollect) return draw.isTimeCollectOpen;
    return talent.type == eSelectSkill || (talent.type == eRiseEquipment && draw.nextStep >= kEquipmentStep);
}

std::optional<TalentType> AnyOf(const std::vector<TalentType>& candidates, engine::RandomSource& random) {
    if (candidates.empty()) return std::nullopt;
    return DrawOneOf(candidates, random);
}

}  // namespace

std::vector<TalentType> TalentDraw::Candidates() const {
    if (nextStep < 1) return {};
    const auto due = RisingTalents(*this, [this](const Entry& talent) { return IsDue(*this, talent); });
    // A single candidate makes the draw certain. When several are due, the order of the list
    // decides.
    if (!due.empty()) return {due.front()};

    const auto even = RisingTalents(
        *this, [this](const Entry& talent) { return talent.type != eTimeCollect && KeepsLevelsEven(*this, talent); });
    if (!even.empty()) return even;
    // Evenness yields here, so that a step is not left empty when only talents that fail it can
    // rise; eTimeCollect still comes only through IsDue.
    return RisingTalents(
        *this, [this](const Entry& talent) { return talent.type != eTimeCollect && IsOpenAtStep(talent, nextStep); });
}

std::optional<TalentType> TalentDraw::Draw(engine::RandomSource& random) const {
    return AnyOf(Candidates(), random);
}

std::optional<TalentType> TalentDraw::Preview(engine::RandomSource& random) const {
    if (nextStep < 1) return std::nullopt;
    const auto isShown = [this](const Entry& talent) {
        if (nextStep == 1) return talent.type == eTimeCollect;
        if (nextStep == 2) return talent.type == eSelectSkill;
        if (nextStep == kEquipmentStep) return talent.type == eRiseEquipment;
        return KeepsLevelsEven(*this, talent);
    };
    return AnyOf(RisingTalents(*this, isShown), random);
}
