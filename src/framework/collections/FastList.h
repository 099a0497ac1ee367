#pragma once

#include <ranges>

#include "framework/collections/FastStorage.h"

/// A list that lays its storage open, to be reserved, filled in place or swapped for another. It is walked by index.
template <class T>
class FastList : public FastStorage<T> {
public:
    using FastStorage<T>::FastStorage;

    /// These throw std::out_of_range.
    T& Item(int index) { return _items[Checked(index, _count)]; }
    const T& Item(int index) const { return _items[Checked(index, _count)]; }
    void Insert(int index, T item) {
        Checked(index, _count + 1);
        Add(std::move(item));
        std::rotate(_items.begin() + index, End() - 1, End());
    }

    void Add(T item) { this->Append(std::move(item)); }
    template <std::ranges::input_range Range>
    void AddRange(Range&& data) {
        if constexpr (std::ranges::sized_range<Range>) Reserve(static_cast<int>(std::ranges::size(data)));
        for (const auto& item : data) Add(item);
    }
    /// -1 when it is not there. Of several equal elements: the first without a comparer, the last with one.
    int IndexOf(const T& item) const { return this->Search(item); }
    void Reverse() { std::reverse(_items.begin(), End()); }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }
    /// An index out of range does nothing.
    void RemoveAt(int index) {
        if (index < 0 || index >= _count) return;
        std::move(_items.begin() + index + 1, End(), _items.begin() + index);
        --_count;
    }
    bool RemoveLast(bool forceSetDefaultValues = true) {
        if (_count == 0) return false;
        --_count;
        if (forceSetDefaultValues) *End() = T{};
        return true;
    }
    void Clear(bool forceSetDefaultValues = false) { this->Empty(forceSetDefaultValues); }

    /// Makes room for `amount` more elements, or for that many in all.
    void Reserve(int amount, bool totalAmount = false, bool forceSetDefaultValues = true) {
        if (amount < 1) return;
        const int needed = totalAmount ? amount : _count + amount;
        this->GrowTo(needed);
        if (forceSetDefaultValues && needed > _count) std::fill(End(), _items.begin() + needed, T{});
    }
    /// Takes further slots into use; unless they are reset, with whatever they hold.
    void FillWithEmpty(int amount, bool clearCollection = false, bool forceSetDefaultValues = true) {
        if (amount < 1) return;
        if (clearCollection) _count = 0;
        Reserve(amount, clearCollection, forceSetDefaultValues);
        _count += amount;
    }

    /// All slots, in use or not; valid until the list grows.
    std::span<T> GetData() { return _items; }
    std::span<T> GetData(int& count) {
        count = _count;
        return _items;
    }
    /// Adopts the storage. The count is kept within it.
    void AssignData(std::vector<T>&& data, int count) {
        _items = std::move(data);
        _count = std::clamp(count, 0, this->Capacity());
    }

    bool IsReadOnly() const { return false; }
    [[noreturn]] void GetEnumerator() const { throw NotSupportedError("a FastList is walked by index"); }

private:
    using FastStorage<T>::_count;
    using FastStorage<T>::_items;
    using FastStorage<T>::End;

    static int Checked(int index, int limit) {
        if (index < 0 || index >= limit) throw std::out_of_range("index");
        return index;
    }
};
