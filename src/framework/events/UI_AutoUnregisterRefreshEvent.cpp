/*
 * Asks the manager to drop the node's listeners, and does nothing when GetInstance gives no
 * manager.
 */
#include "framework/events/UI_AutoUnregisterRefreshEvent.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"

void UI_AutoUnregisterRefreshEvent::OnDestroy() {
    if (const auto manager = UI_Manager::GetInstance()) manager->UnRegisterRefreshEvent(GetNode());
}

REGISTER_CLASS(UI_AutoUnregisterRefreshEvent, Component);
