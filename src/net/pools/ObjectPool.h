/*
 * Keeps idle objects on a LinkedStack and hands them out again, making a new one when none is
 * idle. The capacity is how many objects a pool is filled with at the start, not a limit:
 * releasing more makes it grow. Objects in use are not tracked, so one that is never released is
 * freed with its last pointer. Pool and ListPool each share one such pool per type.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "net/pools/LinkedStack.h"

namespace QN::Core {

/// Recycles plain objects; the last one released is the first one handed out. Main thread only.
template <class T>
class ObjectPool {
public:
    using Pointer = std::shared_ptr<T>;
    using Allocator = std::function<Pointer()>;
    using Action = std::function<void(T&)>;

    explicit ObjectPool(int capacity, Allocator allocator = {}) : ObjectPool(capacity, {}, {}, std::move(allocator)) {}
    ObjectPool(int capacity, Action onGet, Action onRelease, Allocator allocator = {})
        : _mStack(capacity),
          _mAllocator(std::move(allocator)),
          _mOnGet(std::move(onGet)),
          _mOnRelease(std::move(onRelease)) {
        InitDefObj(capacity);
    }

    int Count() const { return _mStack.Count(); }

    void InitDefObj(int count) {
        // Filling goes through Release, so onRelease runs on each new object before its first use.
        for (int i = 0; i < count; ++i) Release(Make());
    }
    Pointer Get() {
        const Pointer object = Count() > 0 ? _mStack.Pop() : Make();
        // Runs for new and recycled objects alike.
        if (_mOnGet) _mOnGet(*object);
        return object;
    }
    /// Does nothing for an object that is idle already.
    void Release(const Pointer& object) {
        // The stack would ignore a second push by itself, but onRelease would run again on an idle
        // object.
        if (!object || _mStack.Contains(object)) return;
        _mStack.Push(object);
        if (_mOnRelease) _mOnRelease(*object);
    }

private:
    // T needs a default constructor even when there is an allocator, since both branches are
    // compiled.
    Pointer Make() const { return _mAllocator ? _mAllocator() : std::make_shared<T>(); }

    LinkedStack<T> _mStack;
    Allocator _mAllocator;
    Action _mOnGet;
    Action _mOnRelease;
};

/// The shared pool of T.
template <class T>
class Pool {
public:
    static std::shared_ptr<T> Get() { return SObjectPool->Get(); }
    static void Release(const std::shared_ptr<T>& object) { SObjectPool->Release(object); }

private:
    struct Shared : ObjectPool<T> {
        static constexpr int kCapacity = 30;
        Shared() : ObjectPool<T>(kCapacity) {}
    };

    static inline PerRun<Shared> SObjectPool;
};

/// The shared pool of lists of T, which come out empty.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static std::shared_ptr<List> Get() { return SListPool->Get(); }
    static void Release(const std::shared_ptr<List>& list) { SListPool->Release(list); }

private:
    // Clearing leaves a vector's capacity as it is, so a recycled list can fill up again without
    // allocating.
    static void OnRelease(List& list) { list.clear(); }

    struct Shared : ObjectPool<List> {
        static constexpr int kCapacity = 5;
        Shared() : ObjectPool<List>(kCapacity, {}, &OnRelease) {}
    };

    static inline PerRun<Shared> SListPool;
};

}  // namespace QN::Core
