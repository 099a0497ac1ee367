#pragma once

#include <cstdint>
#include <string_view>

namespace backend {

class Service;

/// The handshakes that the server has taken in the last day, in its store, so that a captured one played again on a
/// new link is refused, across restarts too. A handshake carries no time of its own, so what is older than that day
/// is forgotten, and the requests of such a link are refused instead by their stamps (`IsFresh`).
class HandshakeMemory {
public:
    /// False when this wrapped session key came before, within the day of the world's clock; else remembers it.
    static bool FirstSight(Service& service, std::string_view wrappedKey);
};

}  // namespace backend
