#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

/// World space is left-handed: x to the right, y up, z into the screen. Angles are degrees unless a name says not.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.f;
inline constexpr float kRadToDeg = 180.f / kPi;
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Quat kNoRotation{1.f, 0.f, 0.f, 0.f};

/// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    /// "#RGB", "#RRGGBB" or "#RRGGBBAA"; throws FormatError.
    static Color Parse(std::string_view text);
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};
inline constexpr Color kClear{0.f, 0.f, 0.f, 0.f};

/// An upright rectangle; (x, y) is its bottom-left corner.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    /// "x y width height"; throws FormatError.
    static Rect Parse(std::string_view text);
    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    /// The right and top edges are outside.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool Overlaps(const Rect& o) const {
        return o.x < x + width && x < o.x + o.width && o.y < y + height && y < o.y + o.height;
    }
    bool operator==(const Rect&) const = default;
};

/// Unlike std::clamp this allows min > max, and then min wins for a value below it.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
float InverseLerp(float from, float to, float value);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
/// Wraps into [0, length).
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);

/// Truncates; a value beyond the range gives the nearest end, and not-a-number gives 0.
int32_t ToInt(double value);
inline int32_t FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int32_t CeilToInt(double value) {
    return ToInt(std::ceil(value));
}
/// Halves go to the even neighbour.
double RoundHalfEven(double value, int decimals = 0);
inline int32_t RoundToInt(double value) {
    return ToInt(RoundHalfEven(value));
}

/// The unit vector, or zero for a vector too short to have a direction.
template <glm::length_t N>
glm::vec<N, float> Normalized(const glm::vec<N, float>& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec<N, float>(0.f);
}
template <glm::length_t N>
float SquaredLength(const glm::vec<N, float>& v) {
    return glm::dot(v, v);
}
/// Counter-clockwise is positive.
float SignedAngle(Vec2 from, Vec2 to);

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation that points z along `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace engine
