#pragma once

#include <vector>

#include "engine/core/base/Math.h"

/// The same load for every contender: bullets that fly up through a standing formation, and begin again at the bottom.
struct BulletRain {
    static constexpr int kEnemyCount = 60;
    static constexpr float kEnemyRadius = 0.2f;
    static constexpr float kBulletRadius = 0.04f;
    static constexpr engine::Vec2 kHalfField{3.f, 5.f};

    struct Bullet {
        engine::Vec2 position;
        engine::Vec2 velocity;
    };

    explicit BulletRain(int bulletCount);

    /// Where a bullet that has left the field comes back in; any other stays where it is.
    static engine::Vec2 Wrap(engine::Vec2 position) {
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(position[axis]) > kHalfField[axis]) {
                position[axis] -= std::copysign(2 * kHalfField[axis], position[axis]);
            }
        }
        return position;
    }

    std::vector<engine::Vec2> enemies;
    std::vector<Bullet> bullets;
};
