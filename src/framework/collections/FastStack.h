#pragma once

#include <utility>

#include "framework/collections/FastStorage.h"

/// A stack that never gives its storage back. ToArray and CopyTo go from the bottom to the top.
template <class T>
class FastStack : public FastStorage<T> {
public:
    using FastStorage<T>::FastStorage;

    void Push(T item) { this->Append(std::move(item)); }
    /// These two throw std::out_of_range when the stack is empty.
    const T& Peek() const { return this->_items[TopIndex()]; }
    T Pop() {
        this->_count = TopIndex();
        return std::exchange(*this->End(), T{});
    }
    void Clear() { this->Empty(false); }
    [[noreturn]] void TrimExcess() { throw NotSupportedError("a FastStack keeps its storage"); }

private:
    int TopIndex() const {
        if (this->_count == 0) throw std::out_of_range("the stack is empty");
        return this->_count - 1;
    }
};
