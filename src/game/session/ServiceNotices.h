#pragma once

#include <functional>
#include <string>

#include "game/Facets.h"

/// A facet of GameManager: what tells the player that the service stands in the way of play, a ban, a throttled login
/// or an offer that has run out.
class ServiceNotices {
public:
    /// A ban has been given and the server's clock has not reached its end.
    static bool IsInBlackList();
    /// While the account is banned: signs out, bars play and shows the ban with its count-down.
    static void RefreshBlackTip();
    /// When the back end throttles logins: back to the splash, which tells why.
    static void RefreshCurrentLimited();
    /// For trying the notices out: an empty text takes the notice away.
    void SetNotice(const std::string& text, uint32_t type);
};
