/*
 * Gives the names of a layout's placed actors and of the layouts themselves, and links the actors
 * to their layout. That link, sceneAsset, is not among the registered fields, so OnLoaded sets it.
 */
#include "data/editor/SceneAsset.h"

#include "data/editor/ActorFlags.h"
#include "data/editor/ActorTypeList.h"
#include "data/table/Positions.h"
#include "engine/core/data/Register.h"

std::vector<std::string> SceneAsset::GetElementNames() const {
    return NamesOf(elements, &SceneElement::elementName);
}

void SceneAsset::OnLoaded() {
    // The pointer is plain and does not keep the layout alive; a shared one would form a cycle
    // with elements.
    for (const auto& element : elements) element->sceneAsset = this;
}

std::vector<std::string> SceneList::GetSceneNames() {
    // Only the last extension goes: "levels/a.b.asset" gives "a.b".
    return CachedNames(elementNames, elementPaths,
                       [](const std::filesystem::path& path) { return path.stem().string(); });
}

REGISTER_ENUM(SceneType, SceneAsset, SceneOrvel);
REGISTER_CLASS(SceneElement, Asset, elementName, startX, startY, layerId, Left, Top, Right, Bottom, actorFlags,
               flagValue, actorAction, infoValues, infoAsset);
REGISTER_CLASS(SceneAsset, Asset, mapWidth, mapHeight, mapCell, elements, scenePath);
REGISTER_CLASS(SceneList, Asset, sceneType, elementPaths, elementNames);
