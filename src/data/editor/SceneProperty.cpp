/*
 * Appends names to a level's actor list, repeats included, and registers the component's fields.
 */
#include "data/editor/SceneProperty.h"

#include "engine/core/data/Register.h"

void SceneProperty::AddNameToList(std::string name) {
    actorLists.push_back(std::move(name));
}

REGISTER_CLASS(SceneProperty, Component, mapWidth, mapHeight, mapCell, actorLists);
