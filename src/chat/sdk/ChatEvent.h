#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VelkChat::Utils {

/// A multicast list of handlers that any thread may join and leave: each change swaps in a new list with a
/// compare-and-swap, and a raise walks the list it found, so a handler that leaves meanwhile may still hear that raise.
/// A handler's failure reaches whoever raised the event.
template <class... Arguments>
class ChatEvent {
public:
    using Handler = std::function<void(Arguments...)>;
    enum class Id : uint64_t { eNone = 0 };

    Id Add(Handler handler) {
        const Id id{++mLastId_};
        Change([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    void Remove(Id id) {
        if (id == Id::eNone) return;
        Change([&](List& list) { std::erase_if(list, [&](const Entry& entry) { return entry.id == id; }); });
    }
    /// Leaves with the old id and joins again, so that repeated set-ups never join twice.
    void Replace(Id& id, Handler handler) {
        Remove(id);
        id = Add(std::move(handler));
    }
    void Clear() {
        Change([](List& list) { list.clear(); });
    }

    bool HasHandlers() const {
        const auto list = mList_.load();
        return list && !list->empty();
    }
    void operator()(Arguments... arguments) const {
        const auto list = mList_.load();
        if (!list) return;
        for (const Entry& entry : *list) entry.handler(arguments...);
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class Edit>
    void Change(Edit edit) {
        auto old = mList_.load();
        for (;;) {
            auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
            edit(*next);
            if (mList_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> mList_;
    std::atomic<uint64_t> mLastId_ = 0;
};

}  // namespace VelkChat::Utils
