#pragma once

#include <string>

#include "game/Facets.h"

/// A facet of GameManager: what the first login step tells about the player and the server, and how far the login is.
class LoginState {
public:
    /// The open id of the last sign-in, kept in the uuid archive.
    static std::string LoginOpenID();
    static void LoginOpenID(std::string openId);
    /// The device's own id.
    static std::string SOHash();

    /// The login's end point, which the level ranking puts before the war zone's number.
    static inline PerRun<std::string> WARZONE_PREFIX;
    /// At most one of the two is set: an update that must be taken, or one that may.
    static inline PerRun<std::string> ForceUpdateAppUrl;
    static inline PerRun<std::string> UpdateAppUrl;
    /// The release notes in the player's language, else in English.
    static inline PerRun<std::string> UpdateMessage;
    /// A ban lasts while the server's clock, in milliseconds, is below this.
    static inline PerRun<int64_t> BlackExpiredTime;
    static inline PerRun<std::string> BlackShowUid;
    /// The splash has asked for a login in this run.
    static inline PerRun<bool> HasRequestLogin;

    // Milliseconds, from the server.
    uint64_t mDayOverTIme_ = 0;
    uint64_t mWeekOverTime_ = 0;
    uint64_t mLastBuyDiscountCardTimestamp_ = 0;
    uint64_t mLastBuyHonorCardTimestamp_ = 0;

    /// 1 for Monday to 7 for Sunday, by the server's calendar.
    int mServerDayWeekIndex = 0;
    /// All three steps went through.
    bool mLoginSuccess_ = false;
};
