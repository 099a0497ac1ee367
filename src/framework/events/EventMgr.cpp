/*
 * Keeps three tables of listeners: by event type, by name, and by type and owner. Registering
 * makes the chain it needs and returns the id that unregistering asks for. A send by type goes
 * through the first table and then the third, while a send by name uses only the second.
 */
#include "framework/events/EventMgr.h"

namespace {

EventMgr::Arguments ToArguments(const std::any& data) {
    // A list is passed on as it stands. A lone 5 becomes a list of one, and an empty any becomes
    // an empty list.
    if (const auto* list = std::any_cast<EventMgr::Arguments>(&data)) return *list;
    return EventMgr::Arguments(data.has_value() ? 1 : 0, data);
}

}  // namespace

void EventMgr::Reset() {
    // Ids given out earlier match nothing afterwards, as new listeners get new ids.
    mEventCallDict.clear();
    mCustomEventCallDict.clear();
    mEventCall2Dict.clear();
}

ListenerId EventMgr::RegisterEvent(EventType type, EventCall listener) {
    return mEventCallDict[type].Add(std::move(listener));
}

void EventMgr::UnRegisterEvent(EventType type, ListenerId listener) {
    if (auto* chain = mEventCallDict.TryGet(type)) chain->Remove(listener);
}

ListenerId EventMgr::RegisterCustomEvent(const std::string& name, CustomEventCall listener) {
    return mCustomEventCallDict[name].Add(std::move(listener));
}

void EventMgr::UnRegisterEvent(const std::string& name, ListenerId listener) {
    if (auto* chain = mCustomEventCallDict.TryGet(name)) chain->Remove(listener);
}

ListenerId EventMgr::RegisterEvent(EventType type, EventCall2 handler, const void* owner) {
    return mEventCall2Dict[type][owner].Add(std::move(handler));
}

void EventMgr::UnRegisterEvent(EventType type, ListenerId handler, const void* owner) {
    if (auto* chain = mEventCall2Dict[type].TryGet(owner)) chain->Remove(handler);
}

void EventMgr::SendEvent(EventType type, const std::any& data) {
    if (const auto* chain = mEventCallDict.TryGet(type)) chain->CallAll(data);

    // A handler may reset the bus or unregister another owner, so each owner is looked up when its turn comes.
    std::vector<const void*> owners;
    for (const auto& [owner, chain] : mEventCall2Dict[type]) owners.push_back(owner);
    const Arguments arguments = ToArguments(data);
    for (const void* owner : owners) {
        // An owner whose handlers were all unregistered still has its chain here, but an empty
        // one, on which CallLatest does nothing.
        if (const auto* chain = mEventCall2Dict[type].TryGet(owner)) chain->CallLatest(arguments);
    }
}

void EventMgr::SendEvent(const std::string& name, const std::any& data) {
    if (const auto* chain = mCustomEventCallDict.TryGet(name)) chain->CallAll(data);
}
