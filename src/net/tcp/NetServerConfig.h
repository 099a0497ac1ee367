#pragma once

#include <array>
#include <string>

namespace QN::Core {

enum class NetServerType { Local, GlobalTx, GlobalAws, GlobalHarmony, GlobalAws_iOS_Audit, Meridan };

/// A game server to connect to.
struct NetServerConfig {
    /// An IP literal or a host name.
    std::string Address;
    int Port = 0;
    NetServerType Type = NetServerType::Local;

    /// The type's short code. Meridan has none, and throws std::out_of_range.
    std::string ToString() const {
        constexpr std::array kShortCodes{"NLC", "NTX", "NAWS", "NHMY", "NIOSA"};
        return kShortCodes.at(static_cast<size_t>(Type));
    }
};

}  // namespace QN::Core
