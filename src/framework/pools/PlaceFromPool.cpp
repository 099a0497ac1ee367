/*
 * Takes an active copy from PoolManager, moves it out from under the manager and positions it;
 * without a copy it changes nothing.
 */
#include "framework/pools/PlaceFromPool.h"

#include "framework/pools/PoolManager.h"

Handle<Node> PlaceFromPool(Handle<Node> prefab, Vec3 position) {
    const Handle<PoolManager> pools = prefab ? PoolManager::GetInstance() : nullptr;
    const Handle<Node> copy = pools ? pools->GetPoolObject(prefab) : nullptr;
    if (!copy) return {};
    copy->SetParent(nullptr);
    copy->SetPosition(position);
    return copy;
}
