#pragma once

#include <optional>
#include <string_view>

#include "net/link/HostLookup.h"
#include "net/tcp/NetServerConfig.h"

/// Turns the configured game server's name into one of its addresses, without holding up a frame.
class GameServerLookup {
public:
    /// The end point, unless it is blank, goes before the host name.
    explicit GameServerLookup(std::string_view endPoint);

    /// Also true once the resolver has taken too long.
    bool IsDone() const;
    /// An address drawn at random, which spreads the players over them; nothing if there is none.
    std::optional<QN::Core::NetServerConfig> Pick() const;

private:
    QN::Core::HostLookup mLookup_;
    double mStartTime_;
};
