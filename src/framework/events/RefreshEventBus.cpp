/*
 * Sorts listeners into named groups and, within a group, by owning node, and calls them with a
 * text. The listeners of one owner sit in a shared object, which an invocation holds while it
 * calls, so unregistering can drop it from the group meanwhile; its emptied owner is what stops
 * the calls. Owners found gone are noted during the calls and erased after them.
 */
#include "framework/events/RefreshEventBus.h"

#include <algorithm>
#include <deque>

#include "framework/events/UI_AutoUnregisterRefreshEvent.h"
#include "framework/windows/UI_Base.h"

struct RefreshEventBus::UIElementRefreshEvent {
    void Call(const std::string& parameter) const {
        try {
            // The count is taken once, so a listener added during the calls waits for the next
            // event. The owner is tested before each call, as the previous listener may have
            // unregistered it.
            for (size_t i = 0, count = listeners.size(); i < count && owner; ++i) listeners[i](parameter);
        } catch (const std::exception& error) {
            Log::Warning("jx***** UI_Manager InvokeRefreshEvent error {}", error.what());
        }
    }

    /// Emptied on unregistering, which a walk that is under way then sees.
    Handle<Node> owner;
    /// A deque, so that a listener stays in place while it registers another.
    std::deque<RefreshListener> listeners;
};

void RefreshEventBus::RegisterRefreshEvent(Handle<Node> owner, RefreshListener listener, std::string_view group) {
    // A node gets this component once, however many listeners it registers.
    if (!owner->GetComponent<UI_Base>()) owner->GetOrAddComponent<UI_AutoUnregisterRefreshEvent>();
    Group& events = uiElementRefreshEventRegisterDic[std::string(group)];
    auto event = std::ranges::find(events, owner, &UIElementRefreshEvent::owner);
    // Inserting may move the vector's storage, so the iterator is taken anew from the result.
    if (event == events.end()) event = events.emplace(event, new UIElementRefreshEvent{owner});
    (*event)->listeners.push_back(std::move(listener));
}

void RefreshEventBus::RegisterRefreshEvent(Handle<Component> element, RefreshListener listener,
                                           std::string_view group) {
    // The bus itself watches only the node, so this wrapper checks the component at each call.
    const auto whileAlive = [element, listener = std::move(listener)](const std::string& parameter) {
        if (element) listener(parameter);
    };
    RegisterRefreshEvent(element->GetNode(), whileAlive, group);
}

void RefreshEventBus::UnRegisterRefreshEvent(std::string_view group) {
    const auto found = uiElementRefreshEventRegisterDic.find(group);
    if (found == uiElementRefreshEventRegisterDic.end()) return;
    // A running invocation may still hold these objects; with the owner emptied it passes over
    // their remaining listeners.
    for (const auto& event : found->second) event->owner = nullptr;
    uiElementRefreshEventRegisterDic.erase(found);
}

void RefreshEventBus::UnRegisterRefreshEvent(Handle<Node> owner) {
    for (auto& [group, events] : uiElementRefreshEventRegisterDic) {
        // Registering reuses an owner's entry, so a group has at most one for it and the first
        // match is enough.
        const auto event = std::ranges::find(events, owner, &UIElementRefreshEvent::owner);
        if (event == events.end()) continue;
        (*event)->owner = nullptr;
        events.erase(event);
    }
}

void RefreshEventBus::UnRegisterRefreshEvent(Handle<Component> element) {
    if (element) UnRegisterRefreshEvent(element->GetNode());
}

void RefreshEventBus::InvokeRefreshEvent(std::string parameter, std::string_view group) {
    const auto found = uiElementRefreshEventRegisterDic.find(group);
    if (found == uiElementRefreshEventRegisterDic.end()) return;
    const auto callOrNote = [&](const std::shared_ptr<UIElementRefreshEvent>& event) {
        if (event->owner) return event->Call(parameter);
        // Nested invocations share this list, and whichever ends first prunes what has been noted
        // so far. The pointer is only compared later, never followed, so it does not matter if the
        // object is gone by then.
        mCheckNullRemoveSet_.emplace_back(group, event.get());
    };
    // Listeners may change the group, or remove it. Most groups have one owner, such as a window's, which is held
    // without a copy of the group: a kill refreshes the score, and a copy costs its frame an allocation.
    if (found->second.size() == 1) {
        const std::shared_ptr<UIElementRefreshEvent> only = found->second.front();
        callOrNote(only);
    } else {
        const Group events = found->second;
        for (const auto& event : events) callOrNote(event);
    }
    for (const auto& [deadGroup, dead] : mCheckNullRemoveSet_) {
        // Looked up afresh, because a listener may have removed the group during the calls.
        const auto events = uiElementRefreshEventRegisterDic.find(deadGroup);
        if (events == uiElementRefreshEventRegisterDic.end()) continue;
        std::erase_if(events->second, [dead](const auto& event) { return event.get() == dead; });
    }
    mCheckNullRemoveSet_.clear();
}
