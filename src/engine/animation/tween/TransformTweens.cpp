// The tweens of plain values and of transforms.

#include "engine/animation/tween/Motion.h"
#include "engine/animation/tween/Tween.h"
#include "engine/animation/tween/TweenSystem.h"

namespace engine {
namespace {

using Numbers = TweenedProperty::Numbers;

// The handle is followed again at each read and write, so the node must still be there whenever
// the motion runs. A Vec3 travels as x, y and z, with w going in as 0 and being dropped on the way
// back.
template <auto Get, auto Set>
TweenedProperty OfNode(Handle<Node> node, bool angles = false) {
    return {[node] { return TweenedProperty::Of((*node.*Get)()); }, [node](Numbers to) { (*node.*Set)(Vec3(to)); },
            angles};
}
TweenedProperty Position(Handle<Node> node) {
    return OfNode<&Node::Position, &Node::SetPosition>(node);
}
TweenedProperty LocalPosition(Handle<Node> node) {
    return OfNode<&Node::LocalPosition, &Node::SetLocalPosition>(node);
}
TweenedProperty Euler(Handle<Node> node) {
    return OfNode<&Node::Euler, &Node::SetEuler>(node, true);
}
TweenedProperty LocalEuler(Handle<Node> node) {
    return OfNode<&Node::LocalEuler, &Node::SetLocalEuler>(node, true);
}
TweenedProperty LocalScale(Handle<Node> node) {
    return OfNode<&Node::LocalScale, &Node::SetLocalScale>(node);
}

template <class T>
std::unique_ptr<Motion> Towards(TweenedProperty property, T goal) {
    return Motion::To(std::move(property), TweenedProperty::Of(goal));
}

/// For a value that cannot be read: it is whatever was last written.
template <class T>
std::unique_ptr<Motion> Between(T from, T to, std::function<void(Numbers)> set) {
    // The getter and the setter share this one value, and copies of the property go on sharing it.
    // It starts at `from`, so the first read gives the start value, and the setter stores each
    // number before passing it on.
    const auto last = std::make_shared<Numbers>(TweenedProperty::Of(from));
    return Towards({[last] { return *last; }, [last, set = std::move(set)](Numbers value) { set(*last = value); }}, to);
}

int SwingCount(int vibrato, float seconds) {
    return std::max(ToInt(static_cast<float>(vibrato) * seconds), 2);
}

/// Right turned by `heading` degrees about the forward axis, then by `tilt` about the up axis: the two turns in closed
/// form, since a kill's shake makes a dozen of them.
Vec3 SwingDirection(float heading, float tilt) {
    const float turn = heading * kDegToRad, lean = tilt * kDegToRad;
    // The share of the unit vector that stays level, which the tilt then splits between x and z,
    // so the length remains 1. At a heading of 90 this is 0: the result is straight up and the
    // tilt changes nothing.
    const float flat = std::cos(turn);
    return {flat * std::cos(lean), std::sin(turn), -flat * std::sin(lean)};
}

/// Room for the rest that a wobble puts at either end.
std::vector<Vec3> RoomForSwings(int count) {
    std::vector<Vec3> offsets;
    // For a count of 5 the callers push four offsets, and six places leave space for both ends
    // without a reallocation.
    offsets.reserve(static_cast<size_t>(count) + 1);
    return offsets;
}

// Draws from the tween system's shared random source: one starting heading, then a stray and a
// tilt for each swing. Changing the number or order of the draws changes the numbers that later
// shakes get.
std::vector<Vec3> ShakeOffsets(Vec3 strength, float seconds, ShakeOptions options) {
    RandomSource& random = Use<TweenSystem>().random;
    const int count = SwingCount(options.vibrato, seconds);
    std::vector<Vec3> offsets = RoomForSwings(count);
    float heading = random.Range(0.f, 360.f);
    for (int i = 0; i + 1 < count; ++i) {
        // Half a turn sends each swing to the other side, give or take the randomness; with a
        // randomness of 0 the node goes back and forth along one line. The heading may grow past
        // 360, since only its sine and cosine are used.
        heading += 180.f + random.Range(-options.randomness, options.randomness);
        const float tilt = random.Range(-options.randomness, options.randomness);
        // Strength scales each axis by itself, so a 0 there keeps that axis still. With a count of
        // 5 the fade gives 1, 0.8, 0.6 and 0.4; the cast keeps the division from dropping to whole
        // numbers.
        offsets.push_back(SwingDirection(heading, tilt) * strength *
                          (options.fadeOut ? 1.f - static_cast<float>(i) / count : 1.f));
    }
    return offsets;
}

std::vector<Vec3> PunchOffsets(Vec3 offset, float seconds, int vibrato) {
    const int count = SwingCount(vibrato, seconds);
    std::vector<Vec3> offsets = RoomForSwings(count);
    for (int i = 0; i + 1 < count; ++i) {
        offsets.push_back(offset * (i % 2 == 0 ? 1.f : -1.f) * (1.f - static_cast<float>(i) / count));
    }
    return offsets;
}

}  // namespace

Tween Tween::Value(std::function<float()> get, std::function<void(float)> set, float to, float seconds) const {
    return Drive(seconds, Towards({[get = std::move(get)] { return TweenedProperty::Of(get()); },
                                   [set = std::move(set)](Numbers value) { set(static_cast<float>(value.x)); }},
                                  to));
}

Tween Tween::Value(float from, float to, float seconds, std::function<void(float)> set) const {
    return Drive(seconds,
                 Between(from, to, [set = std::move(set)](Numbers value) { set(static_cast<float>(value.x)); }));
}

Tween Tween::Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set) const {
    return Drive(seconds, Between(from, to, [set = std::move(set)](Numbers value) { set(Vec3(value)); }));
}

Tween Tween::Value(Color from, Color to, float seconds, std::function<void(Color)> set) const {
    return Drive(seconds,
                 Between(from, to, [set = std::move(set)](Numbers value) { set(TweenedProperty::ToColor(value)); }));
}

// The numbers run as doubles, which hold whole numbers exactly up to 2 to the 53rd, and are
// rounded to the nearest one on the way out, halves away from zero.
Tween Tween::Count(int64_t from, int64_t to, float seconds, std::function<void(int64_t)> set) const {
    return Drive(seconds, Between(from, to, [set = std::move(set)](Numbers value) { set(std::llround(value.x)); }));
}

Tween Tween::Move(Handle<Node> node, Vec3 to, float seconds) const {
    return Drive(node, seconds, Towards(Position(node), to));
}

// The axis values 0, 1 and 2 serve as the index of the number to change, so the order of the enum
// matters here.
Tween Tween::Move(Handle<Node> node, Axis axis, float to, float seconds) const {
    return Drive(node, seconds, Towards(Position(node).Only(static_cast<int>(axis)), to));
}

Tween Tween::MoveLocal(Handle<Node> node, Vec3 to, float seconds) const {
    return Drive(node, seconds, Towards(LocalPosition(node), to));
}

Tween Tween::MoveLocal(Handle<Node> node, Axis axis, float to, float seconds) const {
    return Drive(node, seconds, Towards(LocalPosition(node).Only(static_cast<int>(axis)), to));
}

Tween Tween::Scale(Handle<Node> node, Vec3 to, float seconds) const {
    return Drive(node, seconds, Towards(LocalScale(node), to));
}

Tween Tween::Scale(Handle<Node> node, Axis axis, float to, float seconds) const {
    return Drive(node, seconds, Towards(LocalScale(node).Only(static_cast<int>(axis)), to));
}

Tween Tween::Rotate(Handle<Node> node, Vec3 to, float seconds) const {
    return Drive(node, seconds, Towards(Euler(node), to));
}

Tween Tween::RotateLocal(Handle<Node> node, Vec3 to, float seconds) const {
    return Drive(node, seconds, Towards(LocalEuler(node), to));
}

Tween Tween::MoveAlong(Handle<Node> node, std::vector<Vec3> points, float seconds, Spline::Shape shape) const {
    return Drive(node, seconds, Motion::Along(Position(node), std::move(points), shape));
}

Tween Tween::MoveLocalAlong(Handle<Node> node, std::vector<Vec3> points, float seconds, Spline::Shape shape) const {
    return Drive(node, seconds, Motion::Along(LocalPosition(node), std::move(points), shape));
}

// Works on the local position, so the node still follows its parent. The ease is linear because
// the swings are evenly spaced in time, and a curved one would bunch them together.
Tween Tween::ShakePosition(Handle<Node> node, Vec3 strength, float seconds, ShakeOptions options) const {
    return Drive(node, seconds, Motion::Wobble(LocalPosition(node), ShakeOffsets(strength, seconds, options)))
        .SetEase(Ease::eLinear);
}

Tween Tween::ShakeRotation(Handle<Node> node, Vec3 strength, float seconds, ShakeOptions options) const {
    return Drive(node, seconds, Motion::Wobble(LocalEuler(node), ShakeOffsets(strength, seconds, options)))
        .SetEase(Ease::eLinear);
}

Tween Tween::ShakePositionAndRotation(Handle<Node> node, Vec3 strength, Vec3 degrees, float seconds,
                                      ShakeOptions options) const {
    // The two sets of offsets are made in separate statements so that the position draws its
    // random numbers first. As arguments of a single call their order would be left to the
    // compiler.
    std::unique_ptr<Motion> position = Motion::Wobble(LocalPosition(node), ShakeOffsets(strength, seconds, options));
    std::unique_ptr<Motion> rotation = Motion::Wobble(LocalEuler(node), ShakeOffsets(degrees, seconds, options));
    return Drive(node, seconds, Motion::Together(std::move(position), std::move(rotation))).SetEase(Ease::eLinear);
}

Tween Tween::PunchPosition(Handle<Node> node, Vec3 offset, float seconds, int vibrato) const {
    return Drive(node, seconds, Motion::Wobble(LocalPosition(node), PunchOffsets(offset, seconds, vibrato)))
        .SetEase(Ease::eLinear);
}

// The offset is added to the scale and does not multiply it: 0.2 on a scale of 1 swings first to
// 1.2.
Tween Tween::PunchScale(Handle<Node> node, Vec3 offset, float seconds, int vibrato) const {
    return Drive(node, seconds, Motion::Wobble(LocalScale(node), PunchOffsets(offset, seconds, vibrato)))
        .SetEase(Ease::eLinear);
}

Tween Tween::RotateBy(Handle<Node> node, Vec3 degrees, float seconds) const {
    const auto turn = [node, degrees](float from, float to) {
        // Only the turn between the two progresses, with the earlier one undone, so the steps add
        // up to the whole turn and other rotations survive. For 90 degrees about one axis, going
        // from 0.25 to 0.5 turns by 22.5.
        const Quat step = FromEuler(degrees * to) * glm::inverse(FromEuler(degrees * from));
        // Multiplying on the left turns about the world's axes. Normalizing keeps rounding errors
        // from building up over many steps.
        node->SetRotation(glm::normalize(step * node->Rotation()));
    };
    return Drive(node, seconds, Motion::InSteps(turn));
}

Tween Tween::RotateLocalBy(Handle<Node> node, Vec3 degrees, float seconds) const {
    const auto turn = [node, degrees](float from, float to) {
        // Mirrors RotateBy: the inverse comes first and the step is multiplied on the right, so
        // the turn is about the node's own axes. Swapping either order would break the chain in
        // which neighbouring steps cancel.
        const Quat step = glm::inverse(FromEuler(degrees * from)) * FromEuler(degrees * to);
        node->SetLocalRotation(glm::normalize(node->LocalRotation() * step));
    };
    return Drive(node, seconds, Motion::InSteps(turn));
}

}  // namespace engine
