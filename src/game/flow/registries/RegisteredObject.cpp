/*
 * Ties a node's entry in the SceneRegistry to this component's life; the removal is skipped if the
 * manager has already gone.
 */
#include "game/flow/registries/RegisteredObject.h"

#include "engine/core/data/Register.h"
#include "game/flow/registries/SceneRegistry.h"

void RegisteredObject::OnCreate() {
    Manager<SceneRegistry>().RegisterGameObject(mName_.empty() ? GetNode().Name() : mName_, GetNode());
}

void RegisteredObject::OnDestroy() {
    if (HasManager()) Manager<SceneRegistry>().UnregisterGameObject(GetNode());
}

REGISTER_CLASS(RegisteredObject, Component, mName_);
