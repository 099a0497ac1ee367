/*
 * Creates the equipment popup and fills it for display only; a null piece opens nothing.
 */
#include "ui/widgets/items/EquipDetails.h"

#include "framework/windows/UI_Manager.h"
#include "ui/hangar/UI_Equip_Popup.h"

void ShowEquipDetails(const std::shared_ptr<BaseEquipmentData>& piece) {
    if (!piece) return;
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName);
    if (!popup) return;
    // Set before InitWithData, as ItemEquip::OnClick does too.
    popup->mIsChatShow_ = true;
    popup->InitWithData(piece, EquipGoodPos::eNone);
}
