/*
 * Lets a sequence create, remove, show or hide UI windows, or ask them to play their out action.
 * Some kinds name their window and let UI_Manager find it; others act on the window around the
 * node they run on. The work is done in callbacks, so a window is checked again when the call
 * fires, because it may have closed since the sequence was built.
 */
#include "framework/actions/WindowActions.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "framework/windows/registration/WindowRegistry.h"

namespace {

// Null when there is no node or no window above it; the callers then do nothing or fall back to a
// name.
Handle<UI_Window> WindowAround(Handle<Node> node) {
    return node ? node->GetComponentInParent<UI_Window>() : nullptr;
}

}  // namespace

Tween Action_Common_CreateWindow::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [name = windowName_, layer = layerName_] {
        UI_Manager::GetInstance()->CreateAndAddWindowByName(name, layer);
    });
}

Tween Action_Common_RemoveWindow::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [name = windowName_, layer = layerName_] {
        // Without a layer the manager gets the name alone; with one, the layer comes first in the
        // call.
        if (layer.empty()) {
            UI_Manager::GetInstance()->RemoveWindowByName(name);
        } else {
            UI_Manager::GetInstance()->RemoveWindowByName(layer, name, true);
        }
    });
}

Tween Action_Common_NotifyWindowRunOutAction::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [name = windowName_, layer = layerName_] {
        if (layer.empty()) {
            // False asks for the out action; true would ask for the enter action.
            UI_Manager::GetInstance()->NotifyWindowRunEnterOrOutAction(name, false);
        } else {
            UI_Manager::GetInstance()->NotifyWindowRunEnterOrOutAction(layer, name, false);
        }
    });
}

Tween Action_Common_ChangeWindowVisibleStatus::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    // Found while the sequence is built, so the call keeps to this window even if the node has
    // moved elsewhere by then.
    const Handle<UI_Window> own = isCurrentWindow ? WindowAround(obj) : nullptr;
    return PlaceCall(parent, [own, name = windowName_, layer = layerName_, active = isActive] {
        Handle<UI_Window> window = own;
        // The names serve when isCurrentWindow is off, and also when it is on but no window was
        // found or it has since gone. Both must be filled in, or nothing changes.
        if (!window && !name.empty() && !layer.empty())
            window = UI_Manager::GetInstance()->GetWindow<UI_Window>(name, layer);
        if (window) window->GetNode().SetActive(active);
    });
}

Tween Action_Common_RemoveOwnedWindow::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    // The window is looked up now and not in the call, so an earlier action may remove the node
    // without losing its window.
    return PlaceCall(parent, [window = WindowAround(obj)] {
        if (window) UI_Manager::GetInstance()->RemoveWindowByObj(window->GetNode());
    });
}

Tween Action_Common_NotifyRemoveOwnedWindow::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    return PlaceCall(parent, [window = WindowAround(obj)] {
        // This goes to the window itself and not to the manager, so here the window is only told
        // to run its out action.
        if (window) window->RunOutAction();
    });
}

Tween Action_WindowCreateRemoveEventCall::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    // Here the window is looked up when the call fires, unlike in the two kinds above. If the node
    // is gone by then, CallEvent finds no window and returns.
    return PlaceCall(parent, [action = *this, obj] { action.CallEvent(obj); });
}

// Tells the manager that a window was removed from its layer, without removing it here. The layer
// is known only by the name of the window's parent node, so a window without a parent is skipped.
void Action_WindowCreateRemoveEventCall::CallEvent(Handle<Node> obj) const {
    const Handle<UI_Window> window = WindowAround(obj);
    if (MCallEventType != WindowEventType::eRemove || !window || !window->GetNode().Parent()) return;
    const std::string layer = window->GetNode().Parent()->Name();
    const auto manager = UI_Manager::GetInstance();
    // A parent that is not a layer is ignored. The count is the one the layer has at this moment.
    if (manager->IsLayerExist(layer)) manager->OnWindowRemoved(layer, manager->GetWindowCountInLayer(layer));
}

// Replaces both name lists with what the registry holds now. They are not among the fields
// registered below, so they have to be filled this way.
void NamedWindowAction::RefreshNameLists(const WindowRegistry& registry) {
    UILayerNameList_ = registry.GetRegisterLayerNames();
    UIWindowNameList_ = registry.GetRegisterWindowNames();
}

REGISTER_CLASS(NamedWindowAction, ActionBase, windowName_, layerName_);
REGISTER_CLASS(Action_Common_CreateWindow, NamedWindowAction);
REGISTER_CLASS(Action_Common_RemoveWindow, NamedWindowAction);
REGISTER_CLASS(Action_Common_NotifyWindowRunOutAction, NamedWindowAction);
REGISTER_CLASS(Action_Common_ChangeWindowVisibleStatus, NamedWindowAction, isActive, isCurrentWindow);
REGISTER_CLASS(Action_Common_RemoveOwnedWindow, ActionBase);
REGISTER_CLASS(Action_Common_NotifyRemoveOwnedWindow, ActionBase);
REGISTER_ENUM(Action_WindowCreateRemoveEventCall::WindowEventType, eRemove);
REGISTER_CLASS(Action_WindowCreateRemoveEventCall, ActionBase, MCallEventType);
