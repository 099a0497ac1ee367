/*
 * Changes and compares integer rectangles held as two corners, whose edges belong to them.
 */
#include "framework/math/Bounds2i.h"

#include <fmt/format.h>

#include <utility>

void Bounds2i::Validate() {
    // Each axis is ordered alone: (5, 1) and (2, 4) become (2, 1) and (5, 4).
    if (Max.x < Min.x) std::swap(Min.x, Max.x);
    if (Max.y < Min.y) std::swap(Min.y, Max.y);
}

bool Bounds2i::Intersects(const Bounds2i& other) const {
    return other.Max.x >= Min.x && other.Max.y >= Min.y && Max.x >= other.Min.x && Max.y >= other.Min.y;
}

void Bounds2i::Encapsulate(const Bounds2i& other) {
    Min = glm::min(Min, other.Min);
    Max = glm::max(Max, other.Max);
}

// Expanding by (1, 1) makes the rectangle 2 wider and 2 higher.
void Bounds2i::Expand(Point size) {
    Min -= size;
    Max += size;
}

void Bounds2i::Translate(Point offset) {
    Min += offset;
    Max += offset;
}

int32_t Bounds2i::GetHashCode() const {
    constexpr int32_t kFactor = 397;
    return ((Min.x * kFactor + Min.y) * kFactor + Max.x) * kFactor + Max.y;
}

std::string Bounds2i::ToString() const {
    return fmt::format("[({}, {}),({}, {})]", Min.x, Min.y, Max.x, Max.y);
}
