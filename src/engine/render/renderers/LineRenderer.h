#pragma once

#include <vector>

#include "engine/render/renderers/RibbonRenderer.h"

namespace engine {

/// A band through given points, such as a beam.
class LineRenderer final : public RibbonRenderer {
public:
    void SetWidth(float width) { startWidth = endWidth = width; }
    std::vector<Vec3> WorldPath() const override;

    std::vector<Vec3> points{Vec3(0.f), Vec3(0.f)};
    /// Otherwise the points are in the node's space.
    bool worldSpace = true;
    float startWidth = 1.f;
    float endWidth = 1.f;

private:
    float WidthAt(float along) const override { return Lerp(startWidth, endWidth, along); }
};

}  // namespace engine
