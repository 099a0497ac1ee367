/*
 * Scatters enemies over the upper half of the field and bullets over all of it, from a fixed seed,
 * so that rains of equal size start out identical.
 */
#include "triggers/BulletRain.h"

#include "engine/core/base/RandomSource.h"

using engine::Vec2;

BulletRain::BulletRain(int bulletCount) {
    engine::RandomSource random(1);
    for (int i = 0; i < kEnemyCount; ++i) {
        enemies.push_back(Vec2{random.Range(-1.f, 1.f), random.Range(0.f, 1.f)} * kHalfField);
    }
    for (int i = 0; i < bulletCount; ++i) {
        bullets.push_back({Vec2{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)} * kHalfField,
                           {random.Range(-1.f, 1.f), random.Range(3.f, 7.f)}});
    }
}
