#pragma once

#include "save/files/Section.h"

/// Stage skills, as an array of {"SkillIndex": row}.
bool SkillListKey(Section& keys, std::string_view name, std::vector<int>& rows);

/// The plane brings its own skills to every battle, so they are not saved.
std::vector<int> WithoutPlaneSkills(std::vector<int> rows);
