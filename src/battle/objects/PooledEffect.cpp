/*
 * Finds prototypes by name or index, takes copies of them from the pool, places them in the world
 * or on a parent, and hands them back through Store.
 */
#include "battle/objects/PooledEffect.h"

#include "framework/pools/PlaceFromPool.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/registries/SceneRegistry.h"

Handle<Node> PooledEffect::Prototype(std::string_view name) {
    return Manager<SceneRegistry>().GetProtoTypeObject(name);
}

Handle<Node> PooledEffect::Prototype(int index) {
    return Manager<SceneRegistry>().GetProtoTypeObject(index);
}

Handle<Node> PooledEffect::Place(Handle<Node> prototype, Vec3 position, Handle<Node> parent) {
    const Handle<Node> effect = PlaceFromPool(prototype, position);
    if (!effect) return {};
    if (parent) effect->SetParent(parent);
    // Set on every use, since a pooled copy may still have the scale of its last one.
    effect->SetLocalScale(prototype->LocalScale());
    return effect;
}

Handle<Node> PooledEffect::Attach(Handle<Node> prototype, Node& parent, Vec3 localPosition, Vec3 localScale) {
    const Handle<Node> effect = PoolManager::GetInstance()->GetPoolObject(prototype);
    if (!effect) return {};
    effect->SetParent(parent);
    // Relative to the parent, so the effect moves along with it.
    effect->SetLocalPosition(localPosition);
    effect->SetLocalScale(localScale);
    return effect;
}

void PooledEffect::Store(Handle<Node> effect) {
    if (effect && PoolManager::IsInstantiated()) PoolManager::GetInstance()->StoreObject(effect);
}
