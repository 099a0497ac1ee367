#pragma once

#include <string>
#include <vector>

#include "framework/actions/ActionBase.h"

class WindowRegistry;

/// An action on the window of a name.
class NamedWindowAction : public ActionBase {
public:
    NamedWindowAction() { SetHonoured(eNothing); }

    /// The layers and the windows that can be named, as the registrations list them, for the content inspector to
    /// offer and to check names against. Empty until RefreshNameLists; play never reads them.
    static inline PerRun<std::vector<std::string>> UILayerNameList_;
    static inline PerRun<std::vector<std::string>> UIWindowNameList_;
    static void RefreshNameLists(const WindowRegistry& registry);

    std::string windowName_;
    std::string layerName_;
};

class Action_Common_CreateWindow final : public ActionKind<Action_Common_CreateWindow, NamedWindowAction> {
public:
    static std::string_view GetActionTypeName() { return "UI相关/创建窗体行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;
};

/// Without a layer name it looks in every layer.
class Action_Common_RemoveWindow final : public ActionKind<Action_Common_RemoveWindow, NamedWindowAction> {
public:
    static std::string_view GetActionTypeName() { return "UI相关/释放窗体行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;
};

/// Has a window play its out actions. Without a layer name it looks in every layer.
class Action_Common_NotifyWindowRunOutAction final
    : public ActionKind<Action_Common_NotifyWindowRunOutAction, NamedWindowAction> {
public:
    static std::string_view GetActionTypeName() { return "UI相关/通知窗体离场行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;
};

/// Shows or hides a window.
class Action_Common_ChangeWindowVisibleStatus final
    : public ActionKind<Action_Common_ChangeWindowVisibleStatus, NamedWindowAction> {
public:
    static std::string_view GetActionTypeName() { return "UI相关/隐藏(显示)窗体"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;

    bool isActive = false;
    /// Prefers the window that the node is in to the named one.
    bool isCurrentWindow = false;
};

/// Removes the window that the node is in.
class Action_Common_RemoveOwnedWindow final : public ActionKind<Action_Common_RemoveOwnedWindow> {
public:
    Action_Common_RemoveOwnedWindow() { SetHonoured(eNothing); }
    static std::string_view GetActionTypeName() { return "UI相关/释放当前控件所在窗体行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;
};

/// Has the window that the node is in play its out actions, which usually end by removing it.
class Action_Common_NotifyRemoveOwnedWindow final : public ActionKind<Action_Common_NotifyRemoveOwnedWindow> {
public:
    Action_Common_NotifyRemoveOwnedWindow() { SetHonoured(eNothing); }
    static std::string_view GetActionTypeName() { return "UI相关/通知释放当前控件所在窗体行为"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;
};

/// Raises UI_Manager::OnWindowRemoved for the layer of the window that the node is in, and removes nothing.
class Action_WindowCreateRemoveEventCall final : public ActionKind<Action_WindowCreateRemoveEventCall> {
public:
    Action_WindowCreateRemoveEventCall() { SetHonoured(eParallel); }
    static std::string_view GetActionTypeName() { return "调用窗体释放注册事件"; }
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;
    void CallEvent(Handle<Node> obj) const;

    enum class WindowEventType { eRemove = 0 };
    WindowEventType MCallEventType = WindowEventType::eRemove;
};
