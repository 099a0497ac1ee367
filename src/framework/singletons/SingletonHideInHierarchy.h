#pragma once

#include <atomic>
#include <mutex>

#include "framework/Prelude.h"

/// A manager that is a plain object: no node and no frame hooks. It is made on first use, on any thread, and lasts
/// until the engine stops.
template <class T>
class SingletonHideInHierarchy {
public:
    SingletonHideInHierarchy(const SingletonHideInHierarchy&) = delete;
    SingletonHideInHierarchy& operator=(const SingletonHideInHierarchy&) = delete;

    /// Never null.
    static T* GetInstance() {
        if (!instance_) [[unlikely]] {
            const std::lock_guard lock(syslock);
            if (!instance_) {
                instance_ = new T();
                engine::detail::AtEndOfRun([] { delete instance_.exchange(nullptr); });
            }
        }
        return instance_;
    }

protected:
    SingletonHideInHierarchy() = default;

private:
    static inline std::atomic<T*> instance_ = nullptr;
    static inline std::mutex syslock;
};
