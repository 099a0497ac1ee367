/*
 * Parses colours and rectangles and does scalar, angle and rotation arithmetic. The functions keep
 * no state and build on each other: DeltaAngle and ToEuler wrap through Repeat, while AngleAxis
 * and LookRotation rely on Normalized giving zero for a vector without a direction. Several
 * degenerate inputs get a plain fallback value instead of not-a-number.
 */
#include "engine/core/base/Math.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/base/Strings.h"

namespace engine {

Color Color::Parse(std::string_view text) {
    // Without '#' the digits stay empty, from_chars fails and the throw at the end is reached.
    const std::string_view digits = text.starts_with('#') ? text.substr(1) : std::string_view();
    uint32_t bits = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
    const bool isHex = error == std::errc() && end == digits.data() + digits.size();
    const auto byte = [bits](int index) { return static_cast<int>(bits >> (8 * index) & 0xFF); };
    // Times 0x11 doubles a hex digit: in "#F80" the 8 becomes 0x88, so the bytes are 255, 136 and
    // 0.
    const auto nibble = [bits](int index) { return static_cast<int>(bits >> (4 * index) & 0xF) * 0x11; };
    if (isHex && digits.size() == 3) return FromBytes(nibble(2), nibble(1), nibble(0));
    if (isHex && digits.size() == 6) return FromBytes(byte(2), byte(1), byte(0));
    if (isHex && digits.size() == 8) return FromBytes(byte(3), byte(2), byte(1), byte(0));
    throw FormatError('"' + std::string(text) + "\" is not a colour");
}

Rect Rect::Parse(std::string_view text) {
    const std::vector<float> parts = ParseFloats(text);
    if (parts.size() != 4) throw FormatError("a rectangle needs four numbers");
    return {parts[0], parts[1], parts[2], parts[3]};
}

float InverseLerp(float from, float to, float value) {
    return from == to ? 0.f : Clamp01((value - from) / (to - from));
}

float MoveTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return to > from ? from + maxStep : from - maxStep;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The zero test matters for a negative step, where the second test fails and the division
    // would be 0 / 0.
    return distance == 0.f || distance <= maxStep ? to : from + (to - from) / distance * maxStep;
}

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // -30 with length 360 gives 330. A tiny negative value can round up to length itself, and a
    // zero length gives not-a-number; both become 0.
    return wrapped >= 0.f && wrapped < length ? wrapped : 0.f;
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the wrapped turn is 340, so the result is -20.
    const float turn = Repeat(to - from, 360.f);
    return turn > 180.f ? turn - 360.f : turn;
}

bool Approximately(float a, float b) {
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

int32_t ToInt(double value) {
    // Clamped before the cast, which is undefined out of range; not-a-number would pass through
    // the clamp, so it is tested first.
    return std::isnan(value) ? 0 : static_cast<int32_t>(Clamp<double>(value, INT32_MIN, INT32_MAX));
}

double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

float SignedAngle(Vec2 from, Vec2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)) * kRadToDeg;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0.f) ? kNoRotation : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * kDegToRad;
    const Quat roll = glm::angleAxis(radians.z, kForward);
    if (degrees.x == 0.f && degrees.y == 0.f) return roll;
    // The rightmost factor acts first: roll, then x, then y.
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * roll;
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // Rounding can push the sine just past 1, where asin gives not-a-number.
    const double sinPitch = Clamp(-m[2][1], -1.0, 1.0);
    glm::dvec3 radians(std::asin(sinPitch), 0, 0);
    if (std::abs(sinPitch) < 0.9999999) {
        radians.y = std::atan2(m[2][0], m[2][2]);
        radians.z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down, yaw and roll are the same turn.
        radians.y = std::atan2(-m[0][2], m[0][0]);
    }
    const Vec3 degrees(glm::degrees(radians));
    return {Repeat(degrees.x, 360.f), Repeat(degrees.y, 360.f), Repeat(degrees.z, 360.f)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0.f)) return kNoRotation;
    Vec3 x = Normalized(glm::cross(up, z));
    // With up parallel to forward the cross product is zero, so an axis that is not parallel
    // stands in.
    if (x == Vec3(0.f)) x = Normalized(glm::cross(std::abs(z.z) < 0.9f ? kForward : kUp, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace engine
