/*
 * Takes a chest node from the pool and dresses it by index. Creation gives null when the template,
 * the pool, the node or its component is missing, so callers must check the handle. PoolStore
 * hands the node back.
 */
#include "ui/widgets/items/ItemBox.h"

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/registries/SceneRegistry.h"

Handle<ItemBox> ItemBox::CreateItemBoxFromPool(int index) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject("Item_Box");
    const auto pool = PoolManager::GetInstance();
    const Handle<Node> node = source && pool ? pool->GetPoolObject(source, true) : nullptr;
    const Handle<ItemBox> view = node ? node->GetComponent<ItemBox>() : nullptr;
    if (view) view->InitWithData(index);
    return view;
}

void ItemBox::InitWithData(int index) {
    // Index 0 wears "pt"; 1, 2 and so on wear "js".
    if (const auto chest = GetComponentInChildren<SkeletonGraphic>()) chest->SetSkin(index == 0 ? "pt" : "js");
}

void ItemBox::PoolStore() {
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(GetNode(), true);
}

REGISTER_CLASS(ItemBox, Component);
