/*
 * Tries square bounds of 64, 128 and so on up to kMaxSide, fills each with rows of pictures from
 * tallest to shortest, and keeps the first layout that stays within the bound both ways.
 */
#include "content/art/AtlasLayout.h"

#include <algorithm>
#include <numeric>

namespace content {
namespace {

constexpr int kRim = 1;
constexpr int kNarrowest = 64;

AtlasLayout PackRows(std::span<const glm::ivec2> sizes, std::span<const size_t> order, int width) {
    AtlasLayout layout{{width, 0}, std::vector<glm::ivec2>(sizes.size())};
    glm::ivec2 next(0);
    for (const size_t index : order) {
        const glm::ivec2 cell = sizes[index] + 2 * kRim;
        // The new row starts below everything placed so far.
        if (next.x + cell.x > width) next = {0, layout.size.y};
        layout.places[index] = next + kRim;
        layout.size = glm::max(layout.size, next + cell);
        next.x += cell.x;
    }
    return layout;
}

}  // namespace

std::optional<AtlasLayout> AtlasLayout::Pack(std::span<const glm::ivec2> sizes) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return sizes[index].y; });
    for (int width = kNarrowest; width <= kMaxSide; width *= 2) {
        AtlasLayout layout = PackRows(sizes, order, width);
        // A picture wider than the bound is still placed, so the width needs checking too.
        if (layout.size.x <= width && layout.size.y <= width) return layout;
    }
    return std::nullopt;
}

}  // namespace content
