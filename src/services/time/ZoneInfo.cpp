/*
 * Describes a zone either by an entry of the engine's database or by a fixed offset, and converts
 * instants by whichever it holds.
 */
#include "services/time/ZoneInfo.h"

#include "framework/Prelude.h"

ZoneInfo ZoneInfo::OfDatabase(const engine::TimeZone& zone) {
    ZoneInfo info;
    info.mId_ = zone.Name();
    info.mDisplayName_ = zone.Name();
    info.mZone_ = zone;
    return info;
}

ZoneInfo ZoneInfo::Custom(std::string id, int64_t offsetMillis, std::string displayName) {
    ZoneInfo info;
    info.mId_ = std::move(id);
    info.mDisplayName_ = std::move(displayName);
    info.mOffsetMillis_ = offsetMillis;
    return info;
}

int64_t ZoneInfo::BaseUtcOffsetMillis(int64_t utcMillis) const {
    if (!mZone_) return mOffsetMillis_;
    return mZone_->StandardOffset(utcMillis / 1000) * 1000;
}

int64_t ZoneInfo::ToLocalMillis(int64_t utcMillis) const {
    if (!mZone_) return utcMillis + mOffsetMillis_;
    // Rounds down, also before 1970, where plain division would round toward zero: -1 ms gives
    // second -1, and the remainder added back below is 999 ms, never negative.
    const int64_t seconds = utcMillis >= 0 ? utcMillis / 1000 : (utcMillis - 999) / 1000;
    return mZone_->ToLocal(seconds) * 1000 + (utcMillis - seconds * 1000);
}

std::string ZoneInfo::ToSerializedString() const {
    return Format("{0};{1};{2};{3};", mId_, BaseUtcOffsetMillis() / 60000, mDisplayName_, StandardName());
}
