/*
 * Opens the equipment popup for a tapped link, and ends quietly when the kind of link, a popup
 * already open or a failed creation stands in the way.
 */
#include "ui/chat/ChatLinks.h"

#include "framework/windows/UI_Manager.h"
#include "ui/hangar/UI_Equip_Popup.h"

void OpenChatLink(const EmojiText::HrefInfo& link) {
    if (link.mIsName_) return;
    const auto windows = UI_Manager::GetInstance();
    if (windows->GetWindow("UI_Equip_Popup", UILayer::kPopUp)) return;
    if (!link.mEquipData_) return;
    const auto popup = windows->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName);
    if (!popup) return;
    // A piece linked in the chat is someone else's.
    popup->mIsChatShow_ = true;
    popup->InitWithData(link.mEquipData_, EquipGoodPos::eNone);
}
