#pragma once

#include <vector>

#include "engine/core/base/Math.h"

namespace engine {

class Renderer;

/// Puts renderers in the order of drawing: by sorting layer, then by order, then from far to near, with each sorting
/// group as one. Distance is taken along the world axis nearest to the view's direction, so that things in one plane
/// stay level under a tilted camera. Level things are grouped by texture, and otherwise keep the order given.
void SortForDrawing(std::vector<Renderer*>& renderers, Vec3 viewDirection);

}  // namespace engine
