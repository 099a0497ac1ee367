#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/Xml.h"
#include "framework/Prelude.h"

namespace engine {
class AnimationClip;
}

/// An author's view of where an animation clip moves and turns the nodes of a prefab: the content inspector samples
/// each node that the clip animates and draws its path. The game never draws it.
class TimelineVisualization {
public:
    enum class DrawType { None, Position, EulerAngle, Both };
    enum class DrawColor { Yellow, Red };

    /// The clip properties that move a node's local position, and those that turn it.
    static constexpr std::array<std::string_view, 5> sPositionPropertyPaths_{"position", "offset", "x", "y", "z"};
    static constexpr std::array<std::string_view, 2> sEulerAnglePropertyPaths_{"rotation", "angle"};

    /// Where a node is, in the frame of the parent of the node that the clip is played on, so that a child's path
    /// carries the moves of those above it.
    struct Sample {
        float time = 0.f;
        Vec3 position{0.f};
        /// About z, in degrees.
        float angle = 0.f;
    };
    struct Path {
        /// As the clip's track names it, empty for the root; from TraceTimelines, the clip and the node.
        std::string node;
        std::vector<Sample> samples;
    };

    /// The nodes below `root` whose local position (Position), angles (EulerAngle) or either (Both) the clip animates,
    /// in the clip's order, each sampled `count` times (at least 2) from the clip's start to its end. Nodes that are
    /// missing are passed over. Everything is left as it was at rest.
    static std::vector<Path> Trace(Node& root, const std::shared_ptr<AnimationClip>& clip, DrawType type, int count);
    /// The same for each clip of each animation track of the timelines of the tree's directors, on the node that the
    /// track is bound to. Each path is named after the clip and the node.
    static std::vector<Path> TraceTimelines(Node& root, DrawType type, int count);
    /// A square picture, `size` pixels across, that fits all the paths: with Position, a line through each path's
    /// samples from a dot at its start; with EulerAngle, a tick at each sample that points where the node's up points.
    /// Each path is named beside its start.
    static XmlElement Draw(const std::vector<Path>& paths, DrawType type, DrawColor color, int size);
};
