#pragma once

#include <cstdint>
#include <list>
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
        if (_refreshEntries) MoveToHead(found->second);
        value = found->second->Value;
        return true;
    }

    void Add(const K& key, V value) { TryAdd(key, std::move(value)); }
    /// Adds or updates; always true.
    bool TryAdd(const K& key, V value) {
        const std::lock_guard lock(mMutex_);
        if (const auto found = _entries.find(key); found != _entries.end()) {
            found->second->Value = std::move(value);
            MoveToHead(found->second);
        } else {
            if (static_cast<int>(_entries.size()) == _capacity) RemoveTail();
            AddToHead({key, std::move(value), NowMillis()});
        }
        return true;
    }

    /// Always true.
    bool Clear() {
        const std::lock_guard lock(mMutex_);
        _entries.clear();
        mNodes_.clear();
        return true;
    }

protected:
    /// The time that a new key is stamped with.
    virtual int64_t NowMillis() const { return 0; }

    /// Goes from the least recently used entry up to the first one that is not that old.
    void RemoveAddedBefore(int64_t millis) {
        const std::lock_guard lock(mMutex_);
        while (!mNodes_.empty() && mNodes_.back().LastAccessed < millis) RemoveTail();
    }

private:
    struct CacheNode {
        K Key;
        V Value;
        /// When the key was added; neither reading nor updating changes it.
        int64_t LastAccessed;
    };
    using Nodes = std::list<CacheNode>;

    void MoveToHead(typename Nodes::iterator node) { mNodes_.splice(mNodes_.begin(), mNodes_, node); }
    void AddToHead(CacheNode node) {
        mNodes_.push_front(std::move(node));
        _entries.emplace(mNodes_.front().Key, mNodes_.begin());
    }
    void RemoveTail() {
        _entries.erase(mNodes_.back().Key);
        mNodes_.pop_back();
    }

    const int _capacity;
    const bool _refreshEntries;
    mutable std::mutex mMutex_;
    /// The most recently used first.
    Nodes mNodes_;
    std::unordered_map<K, typename Nodes::iterator> _entries;
};
