#pragma once

#include <functional>
#include <vector>

#include "framework/Prelude.h"

/// An id that no other listener of any chain has, so that a stale one removes nothing.
ListenerId NewChainListenerId();

/// Listeners in order, for senders that must hear of their exceptions, which an Event would only log. A call goes to
/// those that were there when it began, so the chain may be changed or destroyed meanwhile.
template <class... Arguments>
class ListenerChain {
public:
    using Callback = std::function<void(Arguments...)>;

    /// With an owner, the listener ends with it.
    ListenerId Add(Callback callback, const Object* owner = nullptr) {
        std::erase_if(mListeners_, [](const Listener& listener) { return listener.IsOrphaned(); });
        mListeners_.push_back({NewChainListenerId(), owner ? owner->Id() : ObjectId{}, std::move(callback)});
        return mListeners_.back().id;
    }
    void Remove(ListenerId id) {
        std::erase_if(mListeners_, [id](const Listener& listener) { return listener.id == id; });
    }
    bool IsEmpty() const { return mListeners_.empty(); }

    void CallAll(Arguments... arguments) const {
        const std::vector<Listener> listeners = mListeners_;
        for (const Listener& listener : listeners) listener.Call(arguments...);
    }
    void CallLatest(Arguments... arguments) const {
        if (!IsEmpty()) Listener(mListeners_.back()).Call(arguments...);
    }

private:
    struct Listener {
        bool IsOrphaned() const { return owner != ObjectId{} && !owner.IsAlive(); }
        void Call(Arguments... arguments) const {
            if (callback && !IsOrphaned()) callback(arguments...);
        }

        ListenerId id;
        ObjectId owner;
        Callback callback;
    };

    std::vector<Listener> mListeners_;
};
