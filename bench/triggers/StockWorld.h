#pragma once

#include <memory>
#include <vector>

class b2Body;
class b2World;
struct BulletRain;

/// The yardstick: a BulletRain as sensors in an ordinary Box2D world, filtered so that bullets meet only enemies.
class StockWorld {
public:
    explicit StockWorld(const BulletRain& rain);
    ~StockWorld();

    /// Moves the bullets by a frame and finds the contacts.
    void Step();
    int ContactsBegun() const;

private:
    struct Counter;

    std::unique_ptr<Counter> mCounter_;
    std::unique_ptr<b2World> mWorld_;
    std::vector<b2Body*> mBullets_;
};
