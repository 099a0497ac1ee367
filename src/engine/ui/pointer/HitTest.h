#pragma once

#include "engine/core/scene/Node.h"

namespace engine {

/// The node of the last drawn graphic that takes the pointer at that screen point, or null.
Node* FindTopmostHit(Vec2 screenPoint);

}  // namespace engine
