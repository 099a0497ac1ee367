#pragma once

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

/// A map of bounded size that makes room by dropping the entry that was used least recently. Safe on any thread.
template <class K, class V>
class LRUCache {
public:
    /// With `refreshEntries` a lookup counts as a use, as adding and updating always do.
    /// Throws std::out_of_range for a capacity below 1.
    explicit LRUCache(int capacity, bool refreshEntries = true) : _capacity(capacity), _refreshEntries(refreshEntries) {
        if (capacity < 1) throw std::out_of_range("capacity");
        _entries.reserve(capacity);
    }
    virtual ~LRUCache() = default;

    int Count() const {
        const std::lock_guard lock(mMutex_);
        return static_cast<int>(_entries.size());
    }
    int Capacity() const { return _capacity; }
    bool IsFull() const { return Count() == _capacity; }

    /// On a miss the value becomes V's default.
    bool TryGetValue(const K& key, V& value) {
        const std::lock_guard lock(mMutex_);
        const auto found = _entries.find(key);
        if (found == _entries.end()) {
            value = V{};
            return false;
        }
        if (_refreshEntries) MoveToHead(&found->second);
        value = found->second.Value;
        return true;
    }

    void Add(const K& key, V value) { TryAdd(key, std::move(value)); }
    /// Adds or updates; always true.
    bool TryAdd(const K& key, V value) {
        const std::lock_guard lock(mMutex_);
        if (const auto found = _entries.find(key); found != _entries.end()) {
            found->second.Value = std::move(value);
            MoveToHead(&found->second);
        } else {
            if (static_cast<int>(_entries.size()) == _capacity) Remove(_tail);
            const auto added = _entries.try_emplace(
                key, CacheNode{.Key = key, .Value = std::move(value), .LastAccessed = NowMillis()});
            AddToHead(&added.first->second);
        }
        return true;
    }

    /// Always true.
    bool Clear() {
        const std::lock_guard lock(mMutex_);
        _entries.clear();
        _head = _tail = nullptr;
        return true;
    }

protected:
    /// The time that a new key is stamped with.
    virtual int64_t NowMillis() const { return 0; }

    /// Goes from the least recently used entry up to the first one that is not that old.
    void RemoveAddedBefore(int64_t millis) {
        const std::lock_guard lock(mMutex_);
        while (_tail && _tail->LastAccessed < millis) Remove(_tail);
    }

private:
    /// The map holds the entries themselves, which never move, and they are linked in the order of their use: one
    /// allocation for each entry.
    struct CacheNode {
        /// Towards the tail, the entry used before this one.
        CacheNode* Next = nullptr;
        /// Towards the head.
        CacheNode* Prev = nullptr;
        K Key;
        V Value;
        /// When the key was added; neither reading nor updating changes it.
        int64_t LastAccessed = 0;
    };

    void MoveToHead(CacheNode* node) {
        if (node == _head) return;
        RemoveFromLL(node);
        AddToHead(node);
    }
    void AddToHead(CacheNode* node) {
        node->Prev = nullptr;
        node->Next = _head;
        if (_head) _head->Prev = node;
        _head = node;
        if (!_tail) _tail = node;
    }
    /// Links its neighbours to each other; its own links stay as they were.
    void RemoveFromLL(CacheNode* node) {
        if (node->Prev) node->Prev->Next = node->Next;
        if (node->Next) node->Next->Prev = node->Prev;
        if (node == _head) _head = node->Next;
        if (node == _tail) _tail = node->Prev;
    }
    void Remove(CacheNode* node) {
        RemoveFromLL(node);
        _entries.erase(_entries.find(node->Key));
    }

    const int _capacity;
    const bool _refreshEntries;
    mutable std::mutex mMutex_;
    std::unordered_map<K, CacheNode> _entries;
    /// The most recently used entry, and the least.
    CacheNode* _head = nullptr;
    CacheNode* _tail = nullptr;
};
