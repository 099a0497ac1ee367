/*
 * Lets threads pass items through a deque in which each operation holds one mutex, so TryDequeue
 * tests and takes in one step.
 */
#pragma once

#include <deque>
#include <mutex>
#include <optional>

/// First in, first out, from any thread.
template <class T>
class ConcurrentQueue {
public:
    void Enqueue(T item) {
        const std::lock_guard lock(mMutex_);
        mItems_.push_back(std::move(item));
    }
    std::optional<T> TryDequeue() {
        const std::lock_guard lock(mMutex_);
        if (mItems_.empty()) return std::nullopt;
        std::optional<T> oldest = std::move(mItems_.front());
        mItems_.pop_front();
        return oldest;
    }
    size_t Count() const {
        const std::lock_guard lock(mMutex_);
        return mItems_.size();
    }
    // Takes the lock anew for each item, which is destroyed after its release; items enqueued
    // meanwhile go too.
    void Clear() {
        while (TryDequeue()) {
        }
    }

private:
    mutable std::mutex mMutex_;
    std::deque<T> mItems_;
};
