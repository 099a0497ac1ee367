#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/base/Clock.h"
#include "framework/collections/LRUCache.h"
#include "framework/tasks/RepeatingTimer.h"

/// An LRUCache whose entries also expire, a fixed time after their key was added. A thread of its own purges them.
template <class K, class V>
class TTLRUCache final : public LRUCache<K, V> {
public:
    static constexpr std::chrono::milliseconds kPurgeInterval{5000};

    /// With no time to live, entries never expire.
    TTLRUCache(int capacity, int hours, int minutes, int seconds, bool refreshEntries = true,
               std::shared_ptr<const engine::Clock> clock = std::make_shared<engine::SystemClock>())
        : LRUCache<K, V>(capacity, refreshEntries),
          _ttl(std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds)),
          mClock_(std::move(clock)) {
        if (_ttl.count() > 0) _timer.emplace(_ttl, kPurgeInterval, [this] { Purge(); });
    }

    /// An expired entry stays while one that has not expired was used less recently.
    void Purge() {
        if (_ttl.count() > 0) this->RemoveAddedBefore(NowMillis() - _ttl.count());
    }

private:
    int64_t NowMillis() const override { return mClock_->UtcMillis(); }

    const std::chrono::milliseconds _ttl;
    const std::shared_ptr<const engine::Clock> mClock_;
    /// Last, so that its thread has ended before the rest goes.
    std::optional<RepeatingTimer> _timer;
};
