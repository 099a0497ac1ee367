#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "chat/OrderedDictionary.h"

/// A cache bounded by the sum of its entries' sizes, which drops the least recently used entries first. Every entry
/// has size 1 unless a subclass measures otherwise, so the bound counts entries. Not locked.
template <class TKey, class TValue>
class LruCache {
public:
    explicit LruCache(int maxSize) : MaxSize(maxSize), _map(true) {}
    virtual ~LruCache() = default;

    /// A copy of every entry.
    std::map<TKey, TValue> Snapshot() const {
        std::map<TKey, TValue> copy;
        for (auto walk = _map.GetEnumerator(); walk.MoveNext();) copy.insert(walk.Current());
        return copy;
    }
    /// Reads and writes past the counts and the bound. A read of a missing key throws std::out_of_range.
    const TValue& operator[](const TKey& key) { return _map.Get(key); }
    void Set(const TKey& key, std::optional<TValue> value) { _map.Set(key, std::move(value)); }

    /// The value, which becomes the youngest; on a miss, what Create makes of the key, if anything.
    std::optional<TValue> Get(const TKey& key) {
        TValue value;
        if (_map.TryGetValue(key, value)) {
            ++HitCount;
            return value;
        }
        ++MissCount;
        std::optional<TValue> made = Create(key);
        if (!made) return std::nullopt;
        ++CreateCount;
        Size += SafeSizeOf(key, *made);
        _map.Set(key, made);
        TrimToSize(MaxSize);
        return made;
    }
    /// Gives the value that it replaced.
    std::optional<TValue> Put(const TKey& key, TValue value) {
        ++PutCount;
        Size += SafeSizeOf(key, value);
        std::optional<TValue> previous;
        if (TValue old; _map.TryGetValue(key, old)) {
            Size -= SafeSizeOf(key, old);
            previous = std::move(old);
        }
        _map.Set(key, std::move(value));
        TrimToSize(MaxSize);
        return previous;
    }
    std::optional<TValue> Remove(const TKey& key) {
        TValue value;
        if (!_map.ContainsKey(key)) return std::nullopt;
        value = _map.Get(key);
        _map.Remove(key);
        Size -= SafeSizeOf(key, value);
        return value;
    }
    void EvictAll() { TrimToSize(-1); }
    /// Drops the eldest entries until the sizes add up to no more than the bound.
    void TrimToSize(int maxSize) {
        for (auto walk = _map.GetEnumerator(); Size > maxSize && _map.Count() >= 1 && walk.MoveNext();) {
            const auto [key, value] = walk.Current();
            _map.Remove(key);
            Size -= SafeSizeOf(key, value);
            ++EvictionCount;
            EntryEvicted(key, value);
        }
    }
    virtual std::string ToString() const {
        const int asked = HitCount + MissCount;
        const int rate = asked != 0 ? HitCount * 100 / asked : 0;
        return "LruCache[maxSize=" + std::to_string(MaxSize) + ",hits=" + std::to_string(HitCount) +
               ",misses=" + std::to_string(MissCount) + ",hitRate=" + std::to_string(rate) + "]";
    }

    int Size = 0;
    int MaxSize;
    int PutCount = 0;
    int CreateCount = 0;
    int EvictionCount = 0;
    int HitCount = 0;
    int MissCount = 0;

protected:
    /// Makes a value for a key that is missed; none by default.
    virtual std::optional<TValue> Create(const TKey&) { return std::nullopt; }
    virtual void EntryEvicted(const TKey&, const TValue&) {}
    virtual int SizeOf(const TKey&, const TValue&) { return 1; }

private:
    int SafeSizeOf(const TKey& key, const TValue& value) {
        const int size = SizeOf(key, value);
        if (size < 0) throw std::logic_error("a cache entry's size is negative");
        return size;
    }

    OrderedDictionary<TKey, TValue> _map;
};
