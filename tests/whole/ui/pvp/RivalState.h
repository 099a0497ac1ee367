#pragma once

#include <string>

#include "framework/json/Json.h"

/// A rival's state in a duel's room, as another device's game writes it there.
inline std::string RivalState(const std::string& name, int wave, int hp) {
    Json state = Json::object();
    json::Put(state, "name", name);
    json::Put(state, "wave", wave);
    json::Put(state, "hp", hp);
    json::Put(state, "maxHp", 100);
    json::Put(state, "GetSkillIdArray", "");
    json::Put(state, "AttackSkillArray", "");
    json::Put(state, "OverTag", 0);
    json::Put(state, "TalkTag", 0);
    return json::Compact(state);
}
