#include "ui/widgets/items/ForgeEquipView.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "ui/widgets/items/ItemLook.h"

void ForgeEquipView::SetForgeState(ForgeItemState state) {
    mState = state;
    mImgSelected.SetActive(state == ForgeItemState::eSelected);
    mImgLock.SetActive(state == ForgeItemState::eLocked);
}

void ForgeEquipView::PlaceAtCentre() {
    ItemLook::PlaceAtCentre(GetNode());
}

void ForgeEquipView::DrawLevel() {
    if (lvStr.empty()) lvStr = ItemLook::FormatOf(mLvTxt);
    mLvTxt->SetText(Format(lvStr, mData->mLv_));
}

void ForgeEquipView::DrawPicture() {
    ItemLook::EquipmentPicture{mBackIcon, mTypeBackIcon, mTypeIcon, mSuitBack, mSuit, mIcon, mSkillBg, mSkillIcon}.Draw(
        *mData);
}

std::string_view ForgeEquipView::OpenForgeWindow() {
    const auto manager = UI_Manager::GetInstance();
    if (manager->GetWindow("UI_Equip_Forge", UILayer::kPopUp)) return "UI_Equip_Forge";
    if (manager->GetWindow("UI_Equip_Recast", UILayer::kPopUp)) return "UI_Equip_Recast";
    return {};
}

void ForgeEquipView::ForgeClick() const {
    const std::string_view target = OpenForgeWindow();
    if (!mData || target.empty()) return;
    if (mSameCount == -1 || mState == ForgeItemState::eSelected) {
        NotBuiltYet(Format("{0}::RemoveItemFromForge", target), AskedBy::ePlayer);
    } else if (mState == ForgeItemState::eNormal) {
        NotBuiltYet(Format("{0}::AddItemToForge", target), AskedBy::ePlayer);
    }
}

REGISTER_CLASS(ForgeEquipView, Component, mSuitBack, mSuit, mSkillBg, mSkillIcon);
