#pragma once

#include <list>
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

    int Count() const { return static_cast<int>(mItems_.size()); }
    bool Contains(const std::string& key) const { return MRef.contains(key); }
    bool Contains(const Pointer& object) const { return object && Contains(KeyOf(object)); }
    Pointer Peek() const { return mItems_.empty() ? nullptr : mItems_.back().Obj; }

    void Push(const Pointer& object) { Push(KeyOf(object), object); }
    void Push(const std::string& key, Pointer object) {
        if (key.empty()) return D::Error("key is null or empty.");
        if (!object) return D::Error("obj value error.");
        if (!Contains(key)) MRef.emplace(key, mItems_.insert(mItems_.end(), {key, std::move(object)}));
    }

    Pointer Pop() { return mItems_.empty() ? nullptr : Remove(mItems_.back().Key); }
    Pointer Remove(const Pointer& object) { return Remove(KeyOf(object)); }
    Pointer Remove(const std::string& key) {
        const auto entry = MRef.extract(key);
        if (!entry) {
            D::Error(key.empty() ? "key is null or empty." : "does not contain key.");
            return nullptr;
        }
        Pointer object = std::move(entry.mapped()->Obj);
        mItems_.erase(entry.mapped());
        return object;
    }
    void Clear() {
        MRef.clear();
        mItems_.clear();
    }

    /// Oldest first.
    std::vector<Pointer> ToArray() const {
        std::vector<Pointer> objects;
        for (const Item& item : mItems_) objects.push_back(item.Obj);
        return objects;
    }
    /// Newest first.
    std::vector<Pointer> GetEnumerator() const {
        const std::vector<Pointer> objects = ToArray();
        return {objects.rbegin(), objects.rend()};
    }

private:
    struct Item {
        std::string Key;
        Pointer Obj;
    };

    static std::string KeyOf(const Pointer& object) {
        return std::to_string(reinterpret_cast<uintptr_t>(object.get()));
    }

    std::list<Item> mItems_;
    std::unordered_map<std::string, typename std::list<Item>::iterator> MRef;
};

}  // namespace QN::Core
