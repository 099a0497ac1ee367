#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Object.h"

namespace engine {

enum class ListenerId : uint64_t { eNone = 0 };

/// A list of listeners that is safe to change, fire again or destroy while it fires. A listener that is removed
/// meanwhile is not called, and one that is added first hears the next firing. An exception ends only its listener.
template <class... Arguments>
class Event {
public:
    using Callback = std::function<void(Arguments...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        Clear();
        mList_ = std::move(other.mList_);
        return *this;
    }
    ~Event() { Clear(); }

    /// The listener ends with its owner.
    ListenerId Add(const Object* owner, Callback callback) {
        if (!mList_) mList_ = std::make_shared<List>();
        mList_->Sweep();
        const ListenerId id{++mList_->lastId};
        mList_->listeners.emplace_back(new Listener{id, owner ? owner->Id() : ObjectId{}, std::move(callback)});
        return id;
    }
    /// Without an owner, the caller must remove the listener before anything that it captures goes away.
    ListenerId Add(Callback callback) { return Add(nullptr, std::move(callback)); }

    void Remove(ListenerId id) {
        RemoveIf([&](const Listener& listener) { return listener.id == id; });
    }
    void RemoveOwner(const Object* owner) {
        RemoveIf([&](const Listener& listener) { return listener.owner == owner->Id(); });
    }
    void Clear() {
        RemoveIf([](const Listener&) { return true; });
    }

    bool HasListeners() const {
        if (!mList_) return false;
        for (const auto& listener : mList_->listeners) {
            if (listener->IsLive()) return true;
        }
        return false;
    }

    void operator()(Arguments... arguments) const {
        if (!mList_ || mList_->listeners.empty()) return;
        const std::shared_ptr<List> list = mList_;
        ++list->firing;
        for (size_t i = 0, count = list->listeners.size(); i < count; ++i) {
            const Listener& listener = *list->listeners[i];
            if (listener.IsLive()) Guarded("a listener", [&] { listener.callback(arguments...); });
        }
        --list->firing;
        list->Sweep();
    }

private:
    struct Listener {
        ListenerId id;
        ObjectId owner;
        Callback callback;

        bool IsLive() const { return id != ListenerId::eNone && (owner == ObjectId{} || owner.IsAlive()); }
    };

    struct List {
        std::vector<std::unique_ptr<Listener>> listeners;
        uint64_t lastId = 0;
        int firing = 0;

        void Sweep() {
            if (firing == 0) std::erase_if(listeners, [](const auto& listener) { return !listener->IsLive(); });
        }
    };

    template <class Predicate>
    void RemoveIf(Predicate matches) {
        if (!mList_) return;
        for (const auto& listener : mList_->listeners) {
            if (matches(*listener)) listener->id = ListenerId::eNone;
        }
        mList_->Sweep();
    }

    std::shared_ptr<List> mList_;
};

}  // namespace engine
