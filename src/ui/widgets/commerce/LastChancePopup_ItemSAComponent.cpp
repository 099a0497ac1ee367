/*
 * Draws the icon and count of a last-chance reward once, at the start of the view, from the record
 * stored before; without a record it draws nothing.
 */
#include "ui/widgets/commerce/LastChancePopup_ItemSAComponent.h"

#include "data/items/BaseItemData.h"
#include "engine/core/data/Register.h"
#include "game/session/Counts.h"
#include "ui/widgets/items/ItemLook.h"

void LastChancePopup_ItemSAComponent::OnStart() {
    if (!mData_) return;
    ItemLook::ShowGlyph(*Img_Icon, ItemLook::GlyphOf(*mData_));
    mData_->GetIcon(ItemLook::Into(Img_Icon));
    Text_Count->SetText(Counts::TileCountText(mData_->mCount_));
}

REGISTER_CLASS(LastChancePopup_ItemSAComponent, RewardIconBase);
