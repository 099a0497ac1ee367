/*
 * Draws a piece of equipment with its quality frame and sends its index out as a message when
 * tapped. The data has to be set before the start, or the cell stays undrawn and its button
 * without a listener.
 */
#include "ui/hangar/cells/EquipItem_NoviceSAComponent.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/widgets/items/ItemLook.h"

void EquipItem_NoviceSAComponent::InitWithData(std::shared_ptr<BaseEquipmentData> data, int index) {
    mData = std::move(data);
    mIndex = index;
}

void EquipItem_NoviceSAComponent::OnStart() {
    if (!mData) return;
    ItemLook::ShowGlyph(*EquipIcon, ItemLook::GlyphOf(*mData));
    mData->GetIcon(ItemLook::Into(EquipIcon));
    ItemLook::ShowQualityFrame(*mBack, mData->mQualityType_);
    Running<EquipmentCatalogue>().GetBackIconByType(mData->mQualityType_, ItemLook::Into(mBack));
    // The message carries text, so index 2 goes out as "2" and the receiver has to turn it back
    // into a number.
    mButton->OnClick.Add(this, [this] { UI_Manager::Refresh("NoviceTask_SelectEquip", std::to_string(mIndex)); });
}

REGISTER_CLASS(EquipItem_NoviceSAComponent, Component);
REGISTER_CLASS(EquipItem_re_0SAComponent, Component);
REGISTER_CLASS(EquipItem_re_1SAComponent, Component);
