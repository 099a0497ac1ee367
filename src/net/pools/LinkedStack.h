#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/log/D.h"

namespace QN::Core {

/// A stack whose entries can also be found and taken out by key, without a walk. An object that is pushed without a
/// key is its own key.
template <class T>
class LinkedStack {
public:
    using Pointer = std::shared_ptr<T>;

    explicit LinkedStack(int capacity = 0) { MRef.reserve(capacity); }
    LinkedStack(const LinkedStack&) = delete;
    LinkedStack& operator=(const LinkedStack&) = delete;

    int Count() const { return static_cast<int>(MRef.size()); }
    bool Contains(const std::string& key) const { return MRef.contains(key); }
    bool Contains(const Pointer& object) const { return object && Contains(KeyOf(object)); }
    Pointer Peek() const { return MTail ? MTail->Obj : nullptr; }

    void Push(const Pointer& object) { Push(KeyOf(object), object); }
    void Push(const std::string& key, Pointer object) {
        if (key.empty()) return D::Error("key is null or empty.");
        if (!object) return D::Error("obj value error.");
        const auto [entry, added] = MRef.try_emplace(key, Item{.Key = key, .Obj = std::move(object)});
        if (!added) return;
        Item* item = &entry->second;
        item->Last = MTail;
        (MTail ? MTail->Next : MHead) = item;
        MTail = item;
    }

    Pointer Pop() { return MTail ? Remove(MTail->Key) : nullptr; }
    Pointer Remove(const Pointer& object) { return Remove(KeyOf(object)); }
    Pointer Remove(const std::string& key) {
        const auto entry = MRef.find(key);
        if (entry == MRef.end()) {
            D::Error(key.empty() ? "key is null or empty." : "does not contain key.");
            return nullptr;
        }
        Item& item = entry->second;
        (item.Last ? item.Last->Next : MHead) = item.Next;
        (item.Next ? item.Next->Last : MTail) = item.Last;
        Pointer object = std::move(item.Obj);
        MRef.erase(entry);
        return object;
    }
    void Clear() {
        MRef.clear();
        MHead = MTail = nullptr;
    }

    /// Oldest first.
    std::vector<Pointer> ToArray() const {
        std::vector<Pointer> objects;
        for (const Item* item = MHead; item; item = item->Next) objects.push_back(item->Obj);
        return objects;
    }
    /// Newest first.
    std::vector<Pointer> GetEnumerator() const {
        std::vector<Pointer> objects;
        for (const Item* item = MTail; item; item = item->Last) objects.push_back(item->Obj);
        return objects;
    }

private:
    /// Held in the map, where it never moves, and linked from the oldest to the newest: one allocation an entry.
    struct Item {
        std::string Key;
        /// The newer neighbour, and the older.
        Item* Next = nullptr;
        Item* Last = nullptr;
        Pointer Obj;
    };

    static std::string KeyOf(const Pointer& object) {
        return std::to_string(reinterpret_cast<uintptr_t>(object.get()));
    }

    std::unordered_map<std::string, Item> MRef;
    /// The oldest entry, and the newest.
    Item* MHead = nullptr;
    Item* MTail = nullptr;
};

}  // namespace QN::Core
