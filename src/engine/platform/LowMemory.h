#pragma once

#include "engine/core/scene/Event.h"

namespace engine {

/// The system's warnings that memory runs short, as the host hears them.
class LowMemory {
public:
    static Event<>& Warnings();
};

}  // namespace engine
