#pragma once

#include "framework/Prelude.h"

/// Distances and random offsets, for vectors of two or three floats or integers.
class VectorExtension {
public:
    template <glm::length_t N, class T>
    static float Distance(glm::vec<N, T> a, glm::vec<N, T> b) {
        return glm::length(glm::vec<N, float>(a - b));
    }
    /// The squared distance. Integers are squared and summed in single precision too.
    template <glm::length_t N, class T>
    static T DistanceWithOutSqrt(glm::vec<N, T> a, glm::vec<N, T> b) {
        const float squared = SquaredLength(glm::vec<N, float>(a - b));
        return std::is_integral_v<T> ? static_cast<T>(ToInt(squared)) : static_cast<T>(squared);
    }

    /// A point in a box of that size around the origin, from the game's random stream.
    template <glm::length_t N, class T>
    static glm::vec<N, T> Random(glm::vec<N, T> size) {
        glm::vec<N, T> point;
        for (glm::length_t axis = 0; axis < N; ++axis) point[axis] = RandomOffset(std::abs(size[axis]));
        return point;
    }

    static Vec3 Multiply(Vec3 a, Vec3 b) { return a * b; }

private:
    static float RandomOffset(float width) { return engine::Random::Range(-width / 2, width / 2); }
    static int RandomOffset(int width) { return engine::Random::Range(0, width) - width / 2; }
};
