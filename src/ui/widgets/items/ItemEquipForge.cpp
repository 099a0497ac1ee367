#include "ui/widgets/items/ItemEquipForge.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "framework/NotBuiltYet.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "ui/widgets/items/ItemLook.h"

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
    Node& node = GetNode();
    node.SetActive(true);
    node.SetLocalScale(Vec3(1.f));
    if (const auto rect = GetComponent<UiRect>()) {
        const Vec2 size = rect->Size();
        rect->SetAnchors(Anchors::At({0.5f, 0.5f}));
        rect->SetSize(size);
    }
    SetForgeState(ForgeItemState::eNormal);
    mSameCount = sameCount;
    mTipsForge.SetActive(sameCount >= kFusableCount);
    mData = record;
    if (!record) {
        node.SetActive(false);
        return;
    }
    if (lvStr.empty()) lvStr = ItemLook::FormatOf(mLvTxt);
    mLvTxt->SetText(Format(lvStr, record->mLv_));
    ItemLook::EquipmentPicture{mBackIcon,     mTypeBackIcon, mTypeIcon, mSuitTypeBackIcon,
                               mSuitTypeIcon, mIcon,         mSkillBg,  mSkillIcon}
        .Draw(*record);
}

void ItemEquipForge::SetForgeState(ForgeItemState state) {
    mState = state;
    mImgLock.SetActive(state == ForgeItemState::eLocked);
    mImgSelected.SetActive(state == ForgeItemState::eSelected);
}

void ItemEquipForge::SetClickEnable(bool tag) {
    if (const auto button = GetComponent<Button>()) button->SetInteractable(tag);
}

void ItemEquipForge::PoolStore() {
    mData = nullptr;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(GetNode(), true);
}

void ItemEquipForge::OnStart() {
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { OnClick(); });
}

void ItemEquipForge::OnClick() {
    const auto manager = UI_Manager::GetInstance();
    std::string_view target;
    if (manager->GetWindow("UI_Equip_Forge", UILayer::kPopUp)) {
        target = "UI_Equip_Forge";
    } else if (manager->GetWindow("UI_Equip_Recast", UILayer::kPopUp)) {
        target = "UI_Equip_Recast";
    } else {
        return;
    }
    const bool add = mSameCount != -1 && mState == ForgeItemState::eNormal;
    const bool remove = mSameCount == -1 || mState == ForgeItemState::eSelected;
    if (add) NotBuiltYet(Format("{0}::AddItemToForge", target), AskedBy::ePlayer);
    if (remove && !add) NotBuiltYet(Format("{0}::RemoveItemFromForge", target), AskedBy::ePlayer);
}

REGISTER_CLASS(ItemEquipForge, Component, mSkillBg, mSkillIcon);
