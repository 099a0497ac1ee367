#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

class ActorFlags;
class ActorInfo;
class SceneAsset;
struct DataScriptBase;

/// One placed actor.
class SceneElement final : public engine::Asset {
public:
    std::string elementName;
    int startX = 0, startY = 0, layerId = 0;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    /// The table row that it uses.
    std::shared_ptr<DataScriptBase> gameData;
    std::shared_ptr<ActorFlags> actorFlags;
    int flagValue = 0;
    std::string actorAction;
    std::vector<std::string> infoValues;
    std::shared_ptr<ActorInfo> infoAsset;
    /// The layout that owns it.
    SceneAsset* sceneAsset = nullptr;
};

/// One level layout of the level tools.
class SceneAsset final : public engine::Asset {
public:
    std::vector<std::string> GetElementNames() const;
    void OnLoaded() override;

    float mapWidth = 0.f, mapHeight = 0.f;
    int mapCell = 0;
    std::vector<std::shared_ptr<SceneElement>> elements;
    std::string scenePath;
};

enum class SceneType { SceneAsset, SceneOrvel };

/// The catalogue of layouts.
class SceneList final : public engine::Asset {
public:
    /// The paths without folder and extension; worked out anew only when their number changes.
    std::vector<std::string> GetSceneNames();

    SceneType sceneType = SceneType::SceneAsset;
    std::vector<std::string> elementPaths;
    std::vector<std::string> elementNames;
};
