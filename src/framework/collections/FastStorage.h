#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

/// Thrown by an operation that a container leaves out on purpose.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// What FastList and FastStack share: a vector of slots, of which the first Count are in use.
template <class T>
class FastStorage {
public:
    using Comparer = std::function<bool(const T&, const T&)>;

    static constexpr int InitCapacity = 8;

    explicit FastStorage(Comparer comparer = {}) : FastStorage(InitCapacity, std::move(comparer)) {}
    explicit FastStorage(int capacity, Comparer comparer = {})
        : _items(std::max(capacity, InitCapacity)), _comparer(std::move(comparer)) {}

    int Count() const { return _count; }
    int Capacity() const { return static_cast<int>(_items.size()); }
    bool Contains(const T& item) const { return Search(item) >= 0; }
    /// Makes searches among references compare identity, whatever the comparer.
    void UseCastToObjectComparer(bool use) { _useObjectCastComparer = use; }

    std::vector<T> ToArray() const { return {_items.begin(), End()}; }
    /// Throws std::out_of_range when the elements do not fit.
    void CopyTo(std::span<T> array, int start) const {
        if (start < 0 || static_cast<size_t>(start) + _count > array.size()) throw std::out_of_range("array");
        std::copy(_items.begin(), End(), array.begin() + start);
    }

protected:
    /// Vacated slots of such elements are emptied, so that they keep nothing alive.
    static constexpr bool _isNullable =
        std::is_constructible_v<T, std::nullptr_t> || std::is_constructible_v<T, std::nullopt_t>;

    auto End() { return _items.begin() + _count; }
    auto End() const { return _items.begin() + _count; }

    /// Doubles the capacity until it is enough. Slots that are not in use do not survive that.
    void GrowTo(int needed) {
        if (needed <= Capacity()) return;
        size_t capacity = _items.empty() ? InitCapacity : _items.size();
        while (capacity < static_cast<size_t>(needed)) capacity *= 2;
        _items.resize(_count);
        _items.resize(capacity);
    }
    void Append(T item) {
        GrowTo(_count + 1);
        _items[_count++] = std::move(item);
    }
    void Empty(bool resetSlots) {
        if (resetSlots || _isNullable) std::fill(_items.begin(), End(), T{});
        _count = 0;
    }
    /// The last match by identity or by the comparer; with neither, the first equal element.
    int Search(const T& item) const {
        const bool byIdentity = _useObjectCastComparer && _isNullable;
        if (!byIdentity && !_comparer) {
            const auto found = std::find(_items.begin(), End(), item);
            return found == End() ? -1 : static_cast<int>(found - _items.begin());
        }
        int index = _count - 1;
        while (index >= 0 && !(byIdentity ? _items[index] == item : _comparer(_items[index], item))) --index;
        return index;
    }

    std::vector<T> _items;
    int _count = 0;

private:
    Comparer _comparer;
    bool _useObjectCastComparer = false;
};
