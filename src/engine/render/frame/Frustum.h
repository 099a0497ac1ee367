#pragma once

#include <array>
#include <optional>

#include "engine/core/base/Geometry.h"

namespace engine {

/// The six planes around what a view sees.
class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip) {
        const Mat4 rows = glm::transpose(worldToClip);
        mPlanes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                    rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    }

    /// False when the box lies wholly beyond one of the planes. No box means anywhere.
    bool MaySee(const std::optional<Bounds>& bounds) const {
        if (!bounds) return true;
        if (bounds->IsEmpty()) return false;
        const Vec4 center(bounds->Center(), 1.f);
        const Vec3 half = bounds->Size() * 0.5f;
        for (const Vec4& plane : mPlanes_) {
            if (glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), half) < 0.f) return false;
        }
        return true;
    }

private:
    std::array<Vec4, 6> mPlanes_;
};

}  // namespace engine
