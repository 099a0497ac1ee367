/*
 * Registers the tools' settings asset with its fields. The header only declares the classes that
 * it points to, so their own headers are included here to make them complete for the registration.
 */
#include "data/editor/ProjectManager.h"

#include "data/editor/ActorFlags.h"
#include "data/editor/ActorTypeList.h"
#include "data/editor/SceneAsset.h"
#include "data/scene/BulletGroupList.h"
#include "data/table/GameDataContainer.h"
#include "data/table/ListContainer.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(ProjectManager, Asset, actorFlags, actorTypeList, gameDatas, gameDataOrvel, dataListTypes, typeLists,
               sceneLists, bulletGroups, AIDatas, animationPrefabFolder, spritesFolder, clipAnimationFolder,
               skeletalAnimationFolder, sceneAssetFolder, paletteFolder, stageFolder);
