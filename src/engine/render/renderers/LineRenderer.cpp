/*
 * Hands the band drawing its path: a copy of the points, moved to world space when they are kept
 * in the node's space.
 */
#include "engine/render/renderers/LineRenderer.h"

#include "engine/core/data/Register.h"

namespace engine {

std::vector<Vec3> LineRenderer::WorldPath() const {
    std::vector<Vec3> path = points;
    if (!worldSpace) {
        for (Vec3& point : path) point = GetNode().ToWorld(point);
    }
    return path;
}

}  // namespace engine

REGISTER_CLASS(engine::LineRenderer, engine::RibbonRenderer, points, worldSpace, startWidth, endWidth);
