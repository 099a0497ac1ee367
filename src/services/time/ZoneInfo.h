#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/base/Clock.h"

/// A time zone that turns instants into its wall-clock time: one of the system's database, or a custom one with a
/// fixed offset from UTC and no daylight saving, as the platform's helper describes it.
class ZoneInfo {
public:
    static ZoneInfo OfDatabase(const engine::TimeZone& zone);
    /// `offsetMillis` east of UTC.
    static ZoneInfo Custom(std::string id, int64_t offsetMillis, std::string displayName);

    const std::string& Id() const { return mId_; }
    const std::string& DisplayName() const { return mDisplayName_; }
    const std::string& StandardName() const { return mDisplayName_; }
    bool IsCustom() const { return !mZone_; }
    /// Milliseconds east of UTC without daylight saving, at that instant.
    int64_t BaseUtcOffsetMillis(int64_t utcMillis = 0) const;
    /// The wall clock's milliseconds since 1970 at that instant.
    int64_t ToLocalMillis(int64_t utcMillis) const;
    /// Its id, offset and names on one line, for the log.
    std::string ToSerializedString() const;

private:
    std::string mId_;
    std::string mDisplayName_;
    int64_t mOffsetMillis_ = 0;
    std::optional<engine::TimeZone> mZone_;
};
