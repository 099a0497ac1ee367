/*
 * Draws one piece of equipment and passes its index to the callback when it is picked.
 * InitWithData has to come before the start, because the pictures are loaded and the listeners
 * added there; with no data neither happens.
 */
#include "ui/hangar/cells/Btn_EquipItemSAComponent.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/widgets/items/ItemLook.h"

void Btn_EquipItemSAComponent::InitWithData(std::shared_ptr<BaseEquipmentData> data, int index,
                                            std::function<void(int)> action) {
    mData = std::move(data);
    mIndex = index;
    selectedAction = std::move(action);
}

void Btn_EquipItemSAComponent::OnStart() {
    if (!mData) return;
    const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    catalogue.GetTypeIconByType(mData->mGoodType_, ItemLook::Into(Icon_EquipType));
    LoadSuitIcon();
    ItemLook::ShowGlyph(*Icon_Equip, ItemLook::GlyphOf(*mData));
    mData->GetIcon(ItemLook::Into(Icon_Equip));
    mToggle->OnValueChanged.Add(this, [this](bool on) { OnToggle(on); });
    // A change of the suit icons touches this one picture, so the rest of the cell is not loaded
    // again.
    UI_Manager::Listen(this, "EquipDisplay_RefreshSuit", [this] { LoadSuitIcon(); });
}

void Btn_EquipItemSAComponent::LoadSuitIcon() {
    if (mData) Running<EquipmentCatalogue>().GetSuitIconByIndex(mData->mSuitIndex_, ItemLook::Into(Icon_SuitType));
}

void Btn_EquipItemSAComponent::OnToggle(bool on) {
    // Here isLastOn still holds the value before this event: off to on calls selectedAction, on to
    // on opens the details. Turning off does nothing but clear it, so the update has to stay at
    // the end.
    if (on && isLastOn) {
        if (const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Popup>(
                UI_Equip_Popup::kName, UILayer::kPopUp)) {
            popup->mIsChatShow_ = true;
            popup->InitWithData(mData, EquipGoodPos::eNone);
        }
    } else if (on && selectedAction) {
        selectedAction(mIndex);
    }
    isLastOn = on;
}

REGISTER_CLASS(Btn_EquipItemSAComponent, Component);
