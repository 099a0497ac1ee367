#pragma once

#include "game/Facets.h"

/// A facet of GameManager: who works out what the player's actions come to.
class ServerPath {
public:
    /// The server does, over TCP; otherwise the client does it by itself.
    static inline PerRun<bool> IsUseTcp{true};
};
