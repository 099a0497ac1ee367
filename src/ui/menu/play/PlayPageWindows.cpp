/*
 * Opens a window by name on the pop-up layer, and logs a warning when no window comes of it.
 */
#include "ui/menu/play/PlayPageWindows.h"

#include "framework/windows/UI_Manager.h"

Handle<Node> OpenPopUp(std::string_view name) {
    const auto windows = UI_Manager::GetInstance();
    const Handle<Node> window = windows ? windows->CreateAndAddWindowByName(name, UILayer::kPopUp) : nullptr;
    if (!window) Log::Warning("No window {} to open", name);
    return window;
}
