/*
 * Keeps the entries in a linked list, which gives the order, and a hash index from key to list
 * position, which gives the lookup. Insertions go through try_emplace and erasing updates both, so
 * the two hold the same keys. List nodes do not move, so the iterators stored in the index survive
 * other insertions, swaps and moves.
 */
#pragma once

#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace engine {

/// A hash map that is walked in insertion order. It has the standard containers' interface; references and
/// iterators stay valid until their own entry is erased.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // Of entries with the same key the first wins.
        for (const auto& [key, value] : entries) try_emplace(key, value);
    }
    // Rebuilt entry by entry, since a copied index would still point into the other map's list.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) try_emplace(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    // Taken by value, so one operator serves copy and move, and self-assignment works. Swapped
    // lists keep their iterators valid, so the swapped index still fits.
    OrderedMap& operator=(OrderedMap other) noexcept {
        mEntries_.swap(other.mEntries_);
        mIndex_.swap(other.mIndex_);
        return *this;
    }

    iterator begin() { return mEntries_.begin(); }
    iterator end() { return mEntries_.end(); }
    const_iterator begin() const { return mEntries_.begin(); }
    const_iterator end() const { return mEntries_.end(); }
    size_t size() const { return mEntries_.size(); }
    bool empty() const { return mEntries_.empty(); }
    bool contains(const Key& key) const { return mIndex_.contains(key); }

    iterator find(const Key& key) {
        const auto found = mIndex_.find(key);
        return found == mIndex_.end() ? end() : found->second;
    }
    // The cast only reuses the lookup above, which changes nothing.
    const_iterator find(const Key& key) const { return const_cast<OrderedMap&>(*this).find(key); }

    /// The value, or null.
    Value* TryGet(const Key& key) {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    const Value* TryGet(const Key& key) const { return const_cast<OrderedMap&>(*this).TryGet(key); }

    Value& at(const Key& key) { return mIndex_.at(key)->second; }
    const Value& at(const Key& key) const { return mIndex_.at(key)->second; }
    // A missing key is added with a value-initialised Value, so reading through this can grow the
    // map.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(const Key& key, Arguments&&... arguments) {
        // A key already there keeps its value and its place, and the arguments stay unused.
        if (const auto found = find(key); found != end()) return {found, false};
        const auto added = mEntries_.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                             std::forward_as_tuple(std::forward<Arguments>(arguments)...));
        mIndex_.emplace(key, added);
        return {added, true};
    }

    iterator erase(const_iterator entry) {
        // The index goes first, because the key is read from the node that the next line frees.
        mIndex_.erase(entry->first);
        return mEntries_.erase(entry);
    }
    size_t erase(const Key& key) {
        const const_iterator found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        mIndex_.clear();
        mEntries_.clear();
    }

    // Order counts: the same entries added in another order compare unequal.
    bool operator==(const OrderedMap& other) const { return mEntries_ == other.mEntries_; }

private:
    std::list<value_type> mEntries_;
    std::unordered_map<Key, iterator, Hash> mIndex_;
};

}  // namespace engine
