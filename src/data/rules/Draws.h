#pragma once

#include <numeric>
#include <span>
#include <vector>

#include "engine/core/base/RandomSource.h"

/// A position below `size`, each as likely as the others.
inline int DrawPosition(size_t size, engine::RandomSource& random) {
    return random.Range(0, static_cast<int>(size));
}

/// One of the choices, which must not be empty.
template <class T>
T DrawOneOf(const std::vector<T>& choices, engine::RandomSource& random) {
    return choices.at(DrawPosition(choices.size(), random));
}

/// The same, and removes it from them.
template <class T>
T TakeOneOf(std::vector<T>& choices, engine::RandomSource& random) {
    const auto drawn = choices.begin() + DrawPosition(choices.size(), random);
    T taken = std::move(*drawn);
    choices.erase(drawn);
    return taken;
}

inline int TotalWeight(std::span<const int> weights) {
    return std::reduce(weights.begin(), weights.end());
}

/// A position, each as likely as its weight. They must add up to more than 0.
inline int DrawByWeight(std::span<const int> weights, engine::RandomSource& random) {
    int roll = random.Range(0, TotalWeight(weights));
    int position = 0;
    while (roll >= weights[position]) roll -= weights[position++];
    return position;
}

/// That many of the pool in the order drawn, or all of them if it has fewer.
inline std::vector<int> DrawWithoutReplacement(std::vector<int> pool, size_t count, engine::RandomSource& random) {
    std::vector<int> drawn;
    while (drawn.size() < count && !pool.empty()) {
        const auto taken = pool.begin() + DrawPosition(pool.size(), random);
        drawn.push_back(*taken);
        pool.erase(taken);
    }
    return drawn;
}
