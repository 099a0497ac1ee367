#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/physics/Convex.h"

namespace engine {

/// Tells with four look-ups which of up to 64 boxes may overlap another. Each axis is cut into strips, and each strip
/// knows, as bits, the boxes that have begun by it and those that have not yet ended.
class BoundsSieve {
public:
    static constexpr size_t kCapacity = 64;

    explicit BoundsSieve(std::span<const Bounds2D> boxes);

    /// Bit i is set for every box i that overlaps, and for a few that nearly do.
    uint64_t Candidates(const Bounds2D& box) const {
        return mX_.Between(box.min.x, box.max.x) & mY_.Between(box.min.y, box.max.y);
    }

private:
    class Axis {
    public:
        Axis(std::span<const Bounds2D> boxes, int axis);

        uint64_t Between(float min, float max) const { return mBegun_[StripOf(max)] & mUnended_[StripOf(min)]; }

    private:
        static constexpr int kStrips = 128;

        int StripOf(float value) const {
            const float strip = (value - mOrigin_) * mStripsPerUnit_;
            // Written so that not-a-number lands in the first strip.
            const float floored = strip > 0.f ? strip : 0.f;
            return static_cast<int>(floored < kStrips - 1 ? floored : kStrips - 1);
        }

        float mOrigin_ = 0.f;
        float mStripsPerUnit_ = 0.f;
        std::array<uint64_t, kStrips> mBegun_{};
        std::array<uint64_t, kStrips> mUnended_{};
    };

    Axis mX_;
    Axis mY_;
};

}  // namespace engine
