#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

namespace content {

/// Where pictures go in an atlas, each with a free pixel all around it.
struct AtlasLayout {
    static constexpr int kMaxSide = 4096;

    /// In rows, the tallest first, and about square. Nothing when they do not fit.
    static std::optional<AtlasLayout> Pack(std::span<const glm::ivec2> sizes);

    glm::ivec2 size{0};
    /// Top-left corners, in the order of the sizes.
    std::vector<glm::ivec2> places;
};

}  // namespace content
