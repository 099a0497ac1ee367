#include "ui/widgets/items/EquipDetails.h"

#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"

void ShowEquipDetails(const std::shared_ptr<BaseEquipmentData>& piece) {
    if (!piece) return;
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Equip_Popup");
    NotBuiltYet(popup ? "UI_Equip_Popup::InitWithData" : "UI_Equip_Popup", AskedBy::ePlayer);
}
