#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"

class IBulletEmitterlist : public engine::Asset {
public:
    std::vector<std::string> assetPaths;
};

class IBulletGroupList : public engine::Asset {
public:
    std::vector<std::string> assetPaths;
    /// One for each path.
    std::vector<std::string> prefabNames;
};

/// The wave list: the paths of all wave prefabs, which stages pick by index.
class BulletGroupList final : public IBulletGroupList {};
