/*
 * Turns a talent's level and value into the texts shown for it. ValueAt computes the number, and
 * DetailText puts it into the talent's own detail sentence.
 */
#include "ui/hangar/TalentLook.h"

#include "data/skills/TalentSkill.h"
#include "engine/core/base/Format.h"
#include "framework/localization/Localizer.h"
#include "game/sync/Tips.h"

namespace talent_look {

namespace {

constexpr int kMaxLevelTip = 49;

bool ShowsPercent(TalentType type) {
    return static_cast<int>(type) == 4 || static_cast<int>(type) == 6;
}

bool DetailHasNoValue(TalentType type) {
    return type == TalentType::eTimeCollect || type == TalentType::eSelectSkill;
}

}  // namespace

std::string LevelText(std::string_view pattern, int level, int maxLevel) {
    // A level at or above the maximum gives the fixed word, and the pattern is not used.
    if (level >= maxLevel) return Tips::GetShowText(kMaxLevelTip);
    return engine::Format(pattern, level);
}

int ValueAt(const TalentSkill& talent, int level) {
    // Level 1 has the base value alone: with base 10 and change 5, level 3 gives 10 + 5 * 2 = 20,
    // and level 0 gives 0.
    return level < 1 ? 0 : talent.mBaseVal_ + talent.mChangeVal_ * (level - 1);
}

std::string ValueText(const TalentSkill& talent, int value) {
    return ShowsPercent(talent.mType_) ? Localizer::GetPercent(value) : std::to_string(value);
}

std::string DetailText(const TalentSkill& talent) {
    return DetailText(talent, talent.mLv_);
}

std::string DetailText(const TalentSkill& talent, int level) {
    if (DetailHasNoValue(talent.mType_)) return talent.mDetail_();
    return engine::Format(talent.mDetail_(), ValueAt(talent, level));
}

}  // namespace talent_look
