/*
 * Supplies pooled views of forge pieces, leaving the drawing and the click's decision to
 * ForgeEquipView. InitWithData resets the place and the state before it looks at the record, so a
 * view from the pool keeps no mark from its last use.
 */
#include "ui/widgets/items/ItemEquipForge.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/controls/Button.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/registries/SceneRegistry.h"

namespace {
/// Three same pieces fuse into one of the next quality.
constexpr int kFusableCount = 3;
}  // namespace

Handle<ItemEquipForge> ItemEquipForge::CreateItemEquipFromPool(const std::shared_ptr<BaseEquipmentData>& record,
                                                               int count) {
    const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject("Item_EquipForge");
    const auto pool = PoolManager::GetInstance();
    const Handle<Node> node = source && pool ? pool->GetPoolObject(source, true) : nullptr;
    const Handle<ItemEquipForge> view = node ? node->GetComponent<ItemEquipForge>() : nullptr;
    if (view) view->InitWithData(record, count);
    return view;
}

void ItemEquipForge::InitWithData(const std::shared_ptr<BaseEquipmentData>& record, int sameCount) {
    // This also turns the node on, so it must come before the branch that hides an empty slot; the
    // other way round, the empty slot would show.
    PlaceAtCentre();
    SetForgeState(ForgeItemState::eNormal);
    mSameCount = sameCount;
    // A count of 3 shows the tip; 2, or the -1 of a slot, hides it.
    mTipsForge.SetActive(sameCount >= kFusableCount);
    mData = record;
    if (!record) {
        GetNode().SetActive(false);
        return;
    }
    DrawLevel();
    DrawPicture();
}

void ItemEquipForge::SetClickEnable(bool tag) {
    if (const auto button = GetComponent<Button>()) button->SetInteractable(tag);
}

void ItemEquipForge::PoolStore() {
    // ForgeClick returns at once without a record, so a stored view can ask nothing of the forge.
    mData = nullptr;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(GetNode(), true);
}

void ItemEquipForge::OnStart() {
    // Added once here, so filling the view again does not make one click count twice.
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { ForgeClick(); });
}

REGISTER_CLASS(ItemEquipForge, ForgeEquipView);
