#pragma once

#include "framework/Prelude.h"

/// A level's properties, on a node of the scene that the level tools edit.
class SceneProperty final : public Component {
public:
    void AddNameToList(std::string name);

    float mapWidth = 0.f, mapHeight = 0.f;
    int mapCell = 0;
    std::vector<std::string> actorLists;
};
