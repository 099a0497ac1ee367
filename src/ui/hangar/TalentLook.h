#pragma once

#include <string>
#include <string_view>

class TalentSkill;

/// How the talent page and its roulette write a talent's level and value.
namespace talent_look {

/// The pattern filled with the level, or the word for the highest level once it is reached.
std::string LevelText(std::string_view pattern, int level, int maxLevel);
/// The talent's value at a level; 0 before the first.
int ValueAt(const TalentSkill& talent, int level);
/// A value as its talent shows it: speed and equipment in percent.
std::string ValueText(const TalentSkill& talent, int value);
/// The detail with the present value, but for the two talents whose detail says it all.
std::string DetailText(const TalentSkill& talent);
/// The detail with the value of a level, as the roulette names what the level it lands on raises.
std::string DetailText(const TalentSkill& talent, int level);

}  // namespace talent_look
