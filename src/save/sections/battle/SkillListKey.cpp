/*
 * Converts skill rows to and from arrays of small objects and filters out the plane's own.
 */
#include "save/sections/battle/SkillListKey.h"

#include "data/hangar/PlayerPlaneData.h"
#include "game/state/Roster.h"

bool SkillListKey(Section& keys, std::string_view name, std::vector<int>& rows) {
    return keys.Objects(
        name, rows, [](Section& element, int& row) { element.Key("SkillIndex", row); }, Section::Stray::eSkipped);
}

std::vector<int> WithoutPlaneSkills(std::vector<int> rows) {
    if (const auto plane = Running<Roster>().GetPlayerPlaneData()) {
        // Every copy goes: 4, 9, 9 without 9 leaves 4.
        for (const int own : plane->mSkillList_) std::erase(rows, own);
    }
    return rows;
}
