/*
 * Declares one asset that gathers what the level tools work with: shared catalogues and tables,
 * and the folders as strings. The pointers are null until they are filled.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

// A shared_ptr member needs no more than a declaration; code that reaches through one of the
// pointers must include that class's header.
class ActorFlags;
class ActorTypeList;
class AiNameSource;
class BulletGroupList;
class GameDataContainer;
class ListContainer;
class SceneList;

/// The project settings of the level tools.
class ProjectManager final : public engine::Asset {
public:
    std::shared_ptr<ActorFlags> actorFlags;
    std::shared_ptr<ActorTypeList> actorTypeList;
    std::shared_ptr<GameDataContainer> gameDatas;
    std::shared_ptr<GameDataContainer> gameDataOrvel;
    std::shared_ptr<ListContainer> dataListTypes;
    std::shared_ptr<ListContainer> typeLists;
    std::shared_ptr<SceneList> sceneLists;
    std::shared_ptr<BulletGroupList> bulletGroups;
    // Held by the interface that lists behaviour names, so the tools need not know AIDataStruct,
    // which implements it.
    std::shared_ptr<AiNameSource> AIDatas;

    std::string animationPrefabFolder;
    std::string spritesFolder;
    std::string clipAnimationFolder;
    std::string skeletalAnimationFolder;
    std::string sceneAssetFolder;
    std::string paletteFolder;
    std::string stageFolder;
};
