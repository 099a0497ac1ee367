/*
 * Builds two tables of bits for each axis: it measures the span of the boxes, marks the strips
 * where they begin and end, and spreads the marks along the axis. Box i is bit i of a 64-bit word,
 * so there must be no more than kCapacity boxes.
 */
#include "engine/physics/BoundsSieve.h"

#include <algorithm>
#include <limits>

namespace engine {

BoundsSieve::BoundsSieve(std::span<const Bounds2D> boxes) : mX_(boxes, 0), mY_(boxes, 1) {}

BoundsSieve::Axis::Axis(std::span<const Bounds2D> boxes, int axis) {
    float low = std::numeric_limits<float>::max();
    float high = -low;
    for (const Bounds2D& box : boxes) {
        low = std::min(low, box.min[axis]);
        high = std::max(high, box.max[axis]);
    }
    // The outermost strips stay empty, for all that lies beyond the boxes.
    constexpr float kMarginStrips = 2.f;
    // Keeps the division finite when the boxes have no extent or there are none.
    constexpr float kShortestSpan = 1e-3f;
    mStripsPerUnit_ = (kStrips - 2 * kMarginStrips) / std::max(high - low, kShortestSpan);
    mOrigin_ = low - kMarginStrips / mStripsPerUnit_;

    for (size_t i = 0; i < boxes.size(); ++i) {
        mBegun_[StripOf(boxes[i].min[axis])] |= uint64_t{1} << i;
        mUnended_[StripOf(boxes[i].max[axis])] |= uint64_t{1} << i;
    }
    // A box from strip 5 to 9 ends up begun in 5 to 127 and unended in 0 to 9. A query over 7 to
    // 12 reads begun at 12 and unended at 7, and finds it.
    for (int strip = 1; strip < kStrips; ++strip) mBegun_[strip] |= mBegun_[strip - 1];
    for (int strip = kStrips - 2; strip >= 0; --strip) mUnended_[strip] |= mUnended_[strip + 1];
}

}  // namespace engine
