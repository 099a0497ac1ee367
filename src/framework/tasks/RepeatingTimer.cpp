/*
 * Calls back from a loop on the timer's own thread, which a stop request ends even in mid-sleep.
 */
#include "framework/tasks/RepeatingTimer.h"

#include <condition_variable>
#include <mutex>

#include "engine/core/base/Log.h"

namespace {

/// False when it was cut short.
bool Sleep(const std::stop_token& stop, std::chrono::milliseconds span) {
    // Guards no data; the condition variable merely needs a lock to wait on.
    std::mutex mutex;
    std::unique_lock lock(mutex);
    return !std::condition_variable_any().wait_for(lock, stop, span, [&] { return stop.stop_requested(); });
}

}  // namespace

RepeatingTimer::RepeatingTimer(std::chrono::milliseconds first, std::chrono::milliseconds interval,
                               std::function<void()> callback)
    : mThread_([first, interval, callback = std::move(callback)](const std::stop_token& stop) {
          // With 100 and 500 ms, the first call comes after 100 ms, and each later one 500 ms
          // after the last has returned.
          for (auto span = first; Sleep(stop, span); span = interval) engine::Guarded("a timer", callback);
      }) {}
