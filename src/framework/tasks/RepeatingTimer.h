#pragma once

#include <chrono>
#include <functional>
#include <thread>

/// Calls back on a thread of its own, in wall-clock time, until it is destroyed.
class RepeatingTimer {
public:
    RepeatingTimer(std::chrono::milliseconds first, std::chrono::milliseconds interval, std::function<void()> callback);

private:
    std::jthread mThread_;
};
