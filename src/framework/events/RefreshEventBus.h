#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/TextMap.h"
#include "framework/Prelude.h"

/// A function that takes a refresh event's text, or nothing.
class RefreshListener {
public:
    template <std::invocable<const std::string&> Function>
    RefreshListener(Function function) : mCall_(std::move(function)) {}
    template <std::invocable<> Function>
    RefreshListener(Function function) : mCall_([function](const std::string&) mutable { function(); }) {}

    void operator()(const std::string& parameter) const { mCall_(parameter); }

private:
    std::function<void(const std::string&)> mCall_;
};

/// The part of UI_Manager by which game logic tells whoever listens to redraw. Listeners belong to a node and end
/// with it. They may register, unregister and fire further events while they are called.
class RefreshEventBus {
public:
    static constexpr std::string_view kDefaultGroup = "default";

    /// A listener that is registered twice runs twice.
    void RegisterRefreshEvent(Handle<Node> owner, RefreshListener listener, std::string_view group = kDefaultGroup);
    /// Registers for the component's node; the listener also ends if the component alone is destroyed.
    void RegisterRefreshEvent(Handle<Component> element, RefreshListener listener,
                              std::string_view group = kDefaultGroup);

    /// Forgets the listeners of all owners in the group.
    void UnRegisterRefreshEvent(std::string_view group);
    /// Takes the owner out of every group.
    void UnRegisterRefreshEvent(Handle<Node> owner);
    void UnRegisterRefreshEvent(Handle<Component> element);

    /// Calls the owners in the order in which they joined the group. An exception is logged as a warning, and skips
    /// the remaining listeners of that owner. Owners that are gone are taken out of the group.
    void InvokeRefreshEvent(std::string parameter = {}, std::string_view group = kDefaultGroup);

private:
    /// The listeners of one owner in one group.
    struct UIElementRefreshEvent;
    using Group = std::vector<std::shared_ptr<UIElementRefreshEvent>>;

    /// Hashed: in a tree of the groups that the windows join, most of whose names are too long to sit in their nodes,
    /// the kill that refreshes the score would read two lines out of the caches at each level.
    TextMap<Group> uiElementRefreshEventRegisterDic;
    /// The owners that an invocation found gone, with their groups; pruned and emptied at its end.
    std::vector<std::pair<std::string, const UIElementRefreshEvent*>> mCheckNullRemoveSet_;
};
