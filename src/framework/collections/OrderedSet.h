/*
 * Pairs a vector, which keeps the order, with a hash index, which answers membership; insert and
 * erase change both so that they hold the same values.
 */
#pragma once

#include <initializer_list>
#include <unordered_set>
#include <vector>

/// A hash set that is walked in insertion order.
template <class T>
class OrderedSet {
public:
    using value_type = T;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> values) : OrderedSet(values.begin(), values.end()) {}
    template <std::input_iterator Iterator>
    OrderedSet(Iterator first, Iterator last) {
        for (; first != last; ++first) insert(*first);
    }

    auto begin() const { return mValues_.begin(); }
    auto end() const { return mValues_.end(); }
    size_t size() const { return mValues_.size(); }
    bool empty() const { return mValues_.empty(); }
    bool contains(const T& value) const { return mIndex_.contains(value); }

    /// False when it was there already.
    bool insert(const T& value) {
        // The index decides first, so a duplicate keeps its old place: inserting 1, 2, 1 gives 1,
        // 2.
        if (!mIndex_.insert(value).second) return false;
        mValues_.push_back(value);
        return true;
    }
    // The vector is scanned only when the index held the value; the result is 1 or 0.
    size_t erase(const T& value) { return mIndex_.erase(value) ? std::erase(mValues_, value) : 0; }
    void clear() { *this = {}; }

    // Order counts: {1, 2} differs from {2, 1}.
    bool operator==(const OrderedSet& other) const { return mValues_ == other.mValues_; }

private:
    std::vector<T> mValues_;
    std::unordered_set<T> mIndex_;
};
