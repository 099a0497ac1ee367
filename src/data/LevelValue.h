#pragma once

/// The rule by which every stat grows: the base at level 1, and the step for each level after it.
constexpr int LevelValue(int base, int step, int level) {
    return base + step * (level - 1);
}
