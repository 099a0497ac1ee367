/*
 * Draws the parts that forge pieces share and turns a click into a request to the open window.
 * ForgeClick only hands the record over; the view's own mState changes through SetForgeState.
 */
#include "ui/widgets/items/ForgeEquipView.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "ui/hangar/forge/UI_Equip_Forge.h"
#include "ui/hangar/forge/UI_Equip_Recast.h"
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
    // The pattern is read once and kept, so a view drawn again formats its level from the same
    // text.
    if (lvStr.empty()) lvStr = ItemLook::FormatOf(mLvTxt);
    mLvTxt->SetText(Format(lvStr, mData->mLv_));
}

void ForgeEquipView::DrawPicture() {
    ItemLook::EquipmentPicture{mBackIcon, mTypeBackIcon, mTypeIcon, mSuitBack, mSuit, mIcon, mSkillBg, mSkillIcon}.Draw(
        *mData);
}

void ForgeEquipView::ForgeClick() const {
    if (!mData) return;
    const auto manager = UI_Manager::GetInstance();
    // A same count of -1 goes out whatever the state. With a count of 2, a free piece goes in, and
    // a locked one sets neither flag, so its click does nothing.
    const bool out = mSameCount == -1 || mState == ForgeItemState::eSelected;
    const bool in = !out && mState == ForgeItemState::eNormal;
    // The world position of the view, from which the piece flies into its slot.
    const Vec3 from = GetNode().Position();
    // The forge is asked first; the recast window gets the piece only when no forge is open on the
    // popup layer.
    if (const auto forge = manager->GetWindow<UI_Equip_Forge>(UI_Equip_Forge::kName, UILayer::kPopUp)) {
        if (out) forge->RemoveItemFromForge(mData);
        if (in) forge->AddItemToForge(mData, from);
    } else if (const auto remake = manager->GetWindow<UI_Equip_Recast>(UI_Equip_Recast::kName, UILayer::kPopUp)) {
        if (out) remake->RemoveItemFromForge(mData);
        if (in) remake->AddItemToForge(mData, from);
    }
}

REGISTER_CLASS(ForgeEquipView, Component, mSuitBack, mSuit, mSkillBg, mSkillIcon);
