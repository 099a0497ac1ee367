/*
 * Supplies UTC time from the machine or from counted frames, and converts between UTC and the wall
 * clock of a zone through the date library.
 */
#include "engine/core/base/Clock.h"

#include <date/tz.h>

#include <cstdlib>

#include "engine/core/runtime/Time.h"

namespace engine {

int64_t SystemClock::UtcMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t VirtualClock::UtcMillis() const {
    // Multiplying the whole count before dividing keeps rounding from piling up: at 60 frames a
    // second, 3 frames give 50 ms, not three times 16.
    return mBaseMillis_ + mFrames_ * 1000 / Time::kFramesPerSecond;
}

TimeZone TimeZone::Named(const std::string& name) {
    return TimeZone(date::locate_zone(name));
}

TimeZone TimeZone::OfMachine() {
    try {
        const char* chosen = std::getenv("TZ");
        // Adding the comparison skips the one leading colon that TZ may carry, as in
        // ":Asia/Tokyo".
        return chosen && *chosen ? Named(chosen + (*chosen == ':')) : TimeZone(date::current_zone());
    } catch (const std::runtime_error&) {
        return Named("UTC");
    }
}

std::vector<std::string> TimeZone::AllNames() {
    std::vector<std::string> names;
    for (const date::time_zone& zone : date::get_tzdb().zones) names.emplace_back(zone.name());
    return names;
}

std::string TimeZone::Name() const {
    return mZone_->name();
}

int64_t TimeZone::ToLocal(int64_t utcSeconds) const {
    return mZone_->to_local(date::sys_seconds(std::chrono::seconds(utcSeconds))).time_since_epoch().count();
}

int64_t TimeZone::ToUtc(int64_t localSeconds) const {
    const date::local_seconds local{std::chrono::seconds(localSeconds)};
    // With a choice given, a local time skipped by a clock change yields the instant of the change
    // instead of an exception.
    return mZone_->to_sys(local, date::choose::earliest).time_since_epoch().count();
}

int64_t TimeZone::StandardOffset(int64_t utcSeconds) const {
    date::sys_info period = mZone_->get_info(date::sys_seconds(std::chrono::seconds(utcSeconds)));
    // The system's database says whether time is being saved, but not how much.
    while (period.save.count() != 0) period = mZone_->get_info(period.begin - std::chrono::seconds(1));
    return period.offset.count();
}

}  // namespace engine
