#pragma once

#include <deque>
#include <vector>

#include "engine/core/base/Curve.h"
#include "engine/render/renderers/RibbonRenderer.h"

namespace engine {

/// A band along the way that its node has lately come. It starts at the node.
class TrailRenderer final : public RibbonRenderer {
public:
    struct Point {
        Vec3 position;
        /// In game time.
        double laidAt;
    };

    /// The newest first.
    std::deque<Point>& Points() { return mPoints_; }
    /// Call this after a jump, or the trail spans it.
    void Clear() { mPoints_.clear(); }

    /// How long a point lasts.
    float seconds = 0.5f;
    /// How far the node moves before it lays the next point.
    float spacing = 0.1f;
    /// Over the length, from 0 to 1.
    Curve width = Curve::Linear(0.f, 0.1f, 1.f, 0.f);
    bool emitting = true;

private:
    friend class TrailSystem;

    void OnEnable() override;
    void OnDisable() override;
    void Advance();
    std::vector<Vec3> WorldPath() const override;
    float WidthAt(float along) const override { return width.Evaluate(along); }

    std::deque<Point> mPoints_;
    bool mListed_ = false;
};

}  // namespace engine
