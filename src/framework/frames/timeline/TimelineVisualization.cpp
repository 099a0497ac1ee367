/*
 * Samples animation clips by posing the real nodes, then turns the samples into a tree of SVG
 * elements. Trace poses the nodes at evenly spaced times and reads them back; TraceTimelines runs
 * it for the clips on the directors' animation tracks and drops duplicates. Draw works from the
 * finished paths alone and needs no nodes. The draw type is used on both sides, to choose nodes in
 * Trace and to choose marks in Draw, so the two calls belong together with the same type.
 */
#include "framework/frames/timeline/TimelineVisualization.h"

#include <algorithm>

#include "engine/animation/clip/AnimationClip.h"
#include "engine/animation/clip/Pose.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/animation/timeline/Tracks.h"
#include "engine/core/data/Register.h"

namespace {

using DrawType = TimelineVisualization::DrawType;
using Path = TimelineVisualization::Path;

bool Moves(DrawType type) {
    return type == DrawType::Position || type == DrawType::Both;
}

bool Turns(DrawType type) {
    return type == DrawType::EulerAngle || type == DrawType::Both;
}

// One matching channel is enough. With None both halves of the test are false, so no track passes
// and Trace returns an empty list.
bool IsDrawn(const ClipTrack& track, DrawType type) {
    return std::ranges::any_of(track.channels, [&](const ClipChannel& channel) {
        const std::string_view name = channel.property->name;
        return (Moves(type) && std::ranges::count(TimelineVisualization::sPositionPropertyPaths_, name)) ||
               (Turns(type) && std::ranges::count(TimelineVisualization::sEulerAnglePropertyPaths_, name));
    });
}

// Times, positions and angles must match exactly, without a tolerance, and lists of different
// lengths are never equal. TraceTimelines calls this after it has renamed the path, so the clip
// and node in the label must agree too.
bool IsSame(const Path& one, const Path& other) {
    return one.node == other.node && std::ranges::equal(one.samples, other.samples, [](const auto& a, const auto& b) {
               return a.time == b.time && a.position == b.position && a.angle == b.angle;
           });
}

std::string Number(float value) {
    return fmt::format("{:.1f}", value);
}

XmlElement Element(std::string name, std::vector<std::pair<std::string, std::string>> attributes) {
    XmlElement element{.name = std::move(name)};
    for (auto& [attribute, value] : attributes) element.attributes.push_back({std::move(attribute), std::move(value)});
    return element;
}

}  // namespace

std::vector<Path> TimelineVisualization::Trace(Node& root, const std::shared_ptr<AnimationClip>& clip, DrawType type,
                                               int count) {
    std::vector<Path> paths;
    std::vector<Handle<Node>> nodes;
    for (const ClipTrack& track : clip->tracks) {
        const Handle<Node> node = FindAnimatedNode(root, track.node);
        // A clip can have several tracks for one node, and the first one that is drawn stands for
        // them all. Both lists grow together, so nodes[k] belongs to paths[k] in the sampling
        // loop.
        if (!node || !IsDrawn(track, type) || std::ranges::count(nodes, node)) continue;
        nodes.push_back(node);
        paths.push_back({.node = track.node});
    }
    // The time below is divided by count - 1, which would be zero for a single sample.
    count = std::max(count, 2);
    // The clip moves the root within its parent, which stays where it is.
    const Handle<Node> frame = root.Parent();
    Pose pose;
    for (int i = 0; i < count; ++i) {
        // Both ends are included: a clip of 2 s with 5 samples is read at 0, 0.5, 1, 1.5 and 2 s.
        const float time = clip->Length() * static_cast<float>(i) / static_cast<float>(count - 1);
        pose.Add(root, clip, time, 1.f);
        pose.EndLayer();
        pose.Apply();
        for (size_t k = 0; k < nodes.size(); ++k) {
            const Node& node = *nodes[k];
            // A root without a parent has no frame to convert to, so world values are used as they
            // are.
            const Vec3 position = frame ? frame->ToLocal(node.Position()) : node.Position();
            // A plain difference, not wrapped: 10 less 350 gives -340. Draw takes only its sine
            // and cosine, which are the same as for 20.
            const float angle = node.Euler().z - (frame ? frame->Euler().z : 0.f);
            paths[k].samples.push_back({time, position, angle});
        }
    }
    // This last layer has no clip added to it, and eRest replaces the plain Apply of the loop, so
    // the nodes don't stay in the pose of the last sample.
    pose.EndLayer();
    pose.Apply(Pose::Afterwards::eRest);
    return paths;
}

std::vector<Path> TimelineVisualization::TraceTimelines(Node& root, DrawType type, int count) {
    std::vector<Path> paths;
    for (const Handle<TimelineDirector>& director :
         root.GetComponentsInChildren<TimelineDirector>(Search::eIncludeInactive)) {
        const std::shared_ptr<Timeline>& timeline = director->GetTimeline();
        if (!timeline) continue;
        for (const std::shared_ptr<TimelineTrack>& track : timeline->tracks) {
            const auto* animations = dynamic_cast<const AnimationTrack*>(track.get());
            // Tracks of other kinds give an empty handle here, so the one test below passes over
            // them as well as over tracks whose node isn't found.
            const Handle<Node> bound = animations ? FindAnimatedNode(director->GetNode(), track->node) : nullptr;
            if (!bound) continue;
            for (const AnimationSpan& span : animations->clips) {
                if (!span.clip) continue;
                // The bound node acts as the root, so the paths come back named relative to it.
                // The returned list lives until the loop ends, so its elements can be renamed and
                // moved from.
                for (Path& path : Trace(*bound, span.clip, type, count)) {
                    const std::string node = path.node.empty() ? bound->Name() : bound->Name() + "/" + path.node;
                    // For a clip at "fly.clip" bound to "Ship", the track node "Wing" becomes
                    // "fly.clip: Ship/Wing", and the root itself "fly.clip: Ship". A clip without
                    // a path leaves out the part before the node.
                    path.node = span.clip->Path().empty() ? node : span.clip->Path() + ": " + node;
                    // Copies of one flight, such as a squadron's, would only hide each other.
                    if (std::ranges::none_of(paths, [&](const Path& other) { return IsSame(other, path); })) {
                        paths.push_back(std::move(path));
                    }
                }
            }
        }
    }
    return paths;
}

XmlElement TimelineVisualization::Draw(const std::vector<Path>& paths, DrawType type, DrawColor color, int size) {
    const std::string ink = color == DrawColor::Yellow ? "#FFD43B" : "#FF4B3E";
    const std::string side = std::to_string(size);
    XmlElement svg = Element("svg", {{"width", side}, {"height", side}, {"viewBox", "0 0 " + side + " " + side}});
    svg.children.push_back(Element("rect", {{"width", side}, {"height", side}, {"fill", "#11162B"}}));

    Vec2 low{0.f}, high{0.f};
    // Without this flag the zeros above would count as a point and stretch the bounds to the
    // origin. They remain only when there are no samples at all.
    bool first = true;
    for (const Path& path : paths) {
        for (const Sample& sample : path.samples) {
            const Vec2 point(sample.position);
            low = first ? point : glm::min(low, point);
            high = first ? point : glm::max(high, point);
            first = false;
        }
    }
    const float margin = static_cast<float>(size) * 0.12f;
    // Keeps the division below from being by zero when all samples lie on one spot.
    const Vec2 extent = glm::max(high - low, Vec2(1e-3f));
    // The longer side sets the scale for both axes, so shapes aren't distorted. With size 500 the
    // margin is 60, and an extent of 10 by 5 gives 380 / 10 = 38 pixels per unit.
    const float scale = (static_cast<float>(size) - 2.f * margin) / std::max(extent.x, extent.y);
    const Vec2 middle = (low + high) / 2.f;
    // World y points up, the picture's down.
    const auto place = [&](Vec3 position) {
        // Going on with that example and a middle of (5, 2.5), the point (10, 5) lands at (250 +
        // 190, 250 - 95) = (440, 155).
        const Vec2 offset = (Vec2(position) - middle) * scale;
        return Vec2(static_cast<float>(size) / 2.f + offset.x, static_cast<float>(size) / 2.f - offset.y);
    };
    const float tick = static_cast<float>(size) * 0.04f;
    const std::string stroke = Number(std::max(1.f, static_cast<float>(size) / 200.f));

    /// Where each name is, and how wide.
    std::vector<Vec3> labels;
    for (const Path& path : paths) {
        // The start dot below reads the first sample, which an empty path doesn't have.
        if (path.samples.empty()) continue;
        if (Moves(type)) {
            std::string points;
            for (const Sample& sample : path.samples) {
                const Vec2 at = place(sample.position);
                points += Number(at.x) + "," + Number(at.y) + " ";
            }
            svg.children.push_back(Element("polyline", {{"points", points},
                                                        {"fill", "none"},
                                                        {"stroke", ink},
                                                        {"stroke-width", stroke},
                                                        {"stroke-linejoin", "round"}}));
        }
        if (Turns(type)) {
            for (const Sample& sample : path.samples) {
                const Vec2 at = place(sample.position);
                const float radians = glm::radians(sample.angle);
                // The node's up, turned by its angle, in the picture's axes.
                const Vec2 tip = at + Vec2(-std::sin(radians), -std::cos(radians)) * tick;
                svg.children.push_back(Element("line", {{"x1", Number(at.x)},
                                                        {"y1", Number(at.y)},
                                                        {"x2", Number(tip.x)},
                                                        {"y2", Number(tip.y)},
                                                        {"stroke", ink},
                                                        {"stroke-width", stroke},
                                                        {"opacity", "0.8"}}));
            }
        }
        // The dot and the name are added whatever the type is, so a path that only turns is still
        // labelled.
        const Vec2 start = place(path.samples.front().position);
        svg.children.push_back(Element(
            "circle", {{"cx", Number(start.x)}, {"cy", Number(start.y)}, {"r", Number(tick / 3.f)}, {"fill", ink}}));
        // Paths that start together get their names one below the other.
        const std::string name = path.node.empty() ? "(root)" : path.node;
        // Roughly the width of the name, in the picture's sans-serif.
        const float width = static_cast<float>(name.size()) * tick * 0.6f;
        Vec2 at = start + Vec2(tick / 2.f, -tick / 2.f);
        // Shifts a name that would run over the right edge to the left. The outer maximum wins for
        // a name wider than the picture, which then starts at 0.
        at.x = std::max(0.f, std::min(at.x, static_cast<float>(size) - width));
        // Two names clash when their lines are closer than 1.2 ticks and their horizontal spans
        // overlap. The loop ends because y only grows and the names already placed are finite in
        // number.
        while (std::ranges::any_of(labels, [&](Vec3 other) {
            return std::abs(other.y - at.y) < tick * 1.2f && at.x < other.x + other.z && other.x < at.x + width;
        })) {
            at.y += tick * 1.2f;
        }
        // Stored as the left edge, the baseline and the width, which the test above reads as x, y
        // and z.
        labels.emplace_back(at, width);
        XmlElement label = Element("text", {{"x", Number(at.x)},
                                            {"y", Number(at.y)},
                                            {"fill", "#E8ECF8"},
                                            {"font-family", "sans-serif"},
                                            {"font-size", Number(tick)}});
        label.text = name;
        svg.children.push_back(std::move(label));
    }
    return svg;
}

REGISTER_ENUM(TimelineVisualization::DrawType, None, Position, EulerAngle, Both);
REGISTER_ENUM(TimelineVisualization::DrawColor, Yellow, Red);
