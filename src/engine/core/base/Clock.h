#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace date {
class time_zone;
}

namespace engine {

/// The source of calendar time; safe to read on any thread.
class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since 1970 in UTC.
    virtual int64_t UtcMillis() const = 0;
    /// The engine calls this once a frame.
    virtual void OnFrame() {}
};

class SystemClock final : public Clock {
public:
    int64_t UtcMillis() const override;
};

/// Moves only with the frames and when it is told to, so that a run can be repeated and a day can be skipped.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(int64_t utcMillis) : mBaseMillis_(utcMillis) {}

    int64_t UtcMillis() const override;
    void OnFrame() override { ++mFrames_; }
    void Advance(std::chrono::milliseconds span) { mBaseMillis_ += span.count(); }

private:
    std::atomic<int64_t> mBaseMillis_;
    std::atomic<int64_t> mFrames_ = 0;
};

/// A zone of the system's time-zone database. Local times are seconds since 1970 as a wall clock there would count.
class TimeZone {
public:
    /// By a name such as "Asia/Tokyo"; throws std::runtime_error for an unknown one.
    static TimeZone Named(const std::string& name);
    /// The machine's zone, or UTC when it has none.
    static TimeZone OfMachine();
    /// The names of every zone of the database, in its order.
    static std::vector<std::string> AllNames();

    std::string Name() const;
    int64_t ToLocal(int64_t utcSeconds) const;
    /// Of a local time that occurs twice, the first.
    int64_t ToUtc(int64_t localSeconds) const;
    /// Seconds east of UTC at that time, without daylight saving.
    int64_t StandardOffset(int64_t utcSeconds) const;

private:
    explicit TimeZone(const date::time_zone* zone) : mZone_(zone) {}

    const date::time_zone* mZone_;
};

}  // namespace engine
