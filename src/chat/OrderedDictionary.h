#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

/// A hash map whose entries are also chained, eldest first: in the order of insertion, or with `AccessOrder` in the
/// order of last use, so that a read or a write makes an entry the youngest. Not locked.
template <class TKey, class TValue>
class OrderedDictionary {
public:
    /// One entry. An entry that leaves the chain keeps its own links, so an enumerator standing on it goes on with the
    /// entry that followed it.
    struct LinkedKeyValuePair {
        std::pair<TKey, TValue> Kvp;
        std::shared_ptr<LinkedKeyValuePair> Before;
        std::shared_ptr<LinkedKeyValuePair> After;

        const TKey& Key() const { return Kvp.first; }
        const TValue& Value() const { return Kvp.second; }
    };
    using Link = std::shared_ptr<LinkedKeyValuePair>;

    /// Walks the chain from the entry that was eldest when it was made.
    class LKVPEnumerator {
    public:
        explicit LKVPEnumerator(Link start) : _start(std::move(start)) {}
        bool MoveNext() {
            _current = _current ? _current->After : _start;
            return static_cast<bool>(_current);
        }
        const std::pair<TKey, TValue>& Current() const { return _current->Kvp; }
        void Reset() { _current = nullptr; }

    private:
        Link _start;
        Link _current;
    };

    explicit OrderedDictionary(bool accessOrder = false) : AccessOrder(accessOrder) {}
    ~OrderedDictionary() { Clear(); }
    OrderedDictionary(const OrderedDictionary&) = delete;
    OrderedDictionary& operator=(const OrderedDictionary&) = delete;

    int Count() const { return static_cast<int>(_dict.size()); }
    bool IsReadOnly() const { return false; }

    /// The value, after the access step; throws std::out_of_range for a key that is not there.
    const TValue& Get(const TKey& key) {
        const auto found = _dict.find(key);
        if (found == _dict.end()) throw std::out_of_range("key not found");
        AfterNodeAccess(found->second);
        return found->second->Kvp.second;
    }
    /// Replaces the key's entry by a youngest one; none removes the key.
    void Set(const TKey& key, std::optional<TValue> value) {
        Remove(key);
        if (value) Add(key, std::move(*value));
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& [key, entry] : _dict) keys.push_back(key);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& [key, entry] : _dict) values.push_back(entry->Kvp.second);
        return values;
    }
    /// The dictionary must not be empty.
    const std::pair<TKey, TValue>& Eldest() const { return _head->Kvp; }

    /// For a key that is not there.
    void Add(const TKey& key, TValue value) { NewKVP(key, std::move(value)); }
    void Add(const std::pair<TKey, TValue>& pair) { NewKVP(pair.first, pair.second); }
    void Clear() {
        // The chain's links point both ways; cut them so that the entries go.
        for (auto& [key, entry] : _dict) entry->Before = entry->After = nullptr;
        _dict.clear();
        _head = _tail = nullptr;
    }
    bool ContainsKey(const TKey& key) const { return _dict.contains(key); }
    /// The value is not compared.
    bool Contains(const std::pair<TKey, TValue>& pair) const { return ContainsKey(pair.first); }
    bool Remove(const TKey& key) {
        const auto found = _dict.find(key);
        if (found == _dict.end()) return false;
        RemoveKVP(found->second);
        _dict.erase(found);
        return true;
    }
    bool Remove(const std::pair<TKey, TValue>& pair) { return Remove(pair.first); }
    bool TryGetValue(const TKey& key, TValue& value) {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            value = TValue{};
            return false;
        }
        AfterNodeAccess(found->second);
        value = found->second->Kvp.second;
        return true;
    }
    LKVPEnumerator GetEnumerator() const { return LKVPEnumerator(_head); }
    /// Eldest first, from the index of the array on.
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, int index) const {
        for (Link entry = _head; entry; entry = entry->After) array.insert(array.begin() + index++, entry->Kvp);
    }

    bool AccessOrder;

private:
    void NewKVP(const TKey& key, TValue value) {
        auto entry = std::make_shared<LinkedKeyValuePair>();
        entry->Kvp = {key, std::move(value)};
        _dict[key] = entry;
        InsertLast(entry);
    }
    void InsertLast(const Link& entry) {
        const Link last = std::exchange(_tail, entry);
        if (last) {
            entry->Before = last;
            last->After = entry;
        } else {
            _head = entry;
        }
    }
    void RemoveKVP(const Link& entry) {
        const Link before = entry->Before;
        const Link after = entry->After;
        (before ? before->After : _head) = after;
        (after ? after->Before : _tail) = before;
    }
    void AfterNodeAccess(const Link& entry) {
        if (!AccessOrder || entry == _tail) return;
        const Link before = entry->Before;
        const Link after = entry->After;
        entry->After = nullptr;
        (before ? before->After : _head) = after;
        Link last;
        if (after) {
            after->Before = before;
            last = _tail;
        } else {
            last = before;
        }
        if (last) {
            entry->Before = last;
            last->After = entry;
        } else {
            _head = entry;
        }
        _tail = entry;
    }

    Link _head;
    Link _tail;
    std::unordered_map<TKey, Link> _dict;
};
