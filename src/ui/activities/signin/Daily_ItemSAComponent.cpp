/*
 * Fills a reward cell once, when it starts, from the record set beforehand.
 */
#include "ui/activities/signin/Daily_ItemSAComponent.h"

#include "data/items/BaseItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "game/session/Counts.h"
#include "ui/widgets/items/ItemLook.h"

void Daily_ItemSAComponent::OnStart() {
    // Without a record the cell stays as laid out; a missing icon view is allowed.
    if (!mData) return;
    Text_Count->SetText(Counts::TileCountText(mData->mCount_));
    if (Icon) mData->GetIcon(ItemLook::Into(Icon));
}

REGISTER_CLASS(Daily_ItemSAComponent, Component);
REGISTER_CLASS(DailyItemSAComponent, Component);
