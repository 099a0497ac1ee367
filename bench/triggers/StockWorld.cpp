/*
 * Runs the rain in a Box2D world without gravity, where enemies and bullets are circular sensor
 * bodies and a listener counts the contacts as they begin. A step first brings back the bullets
 * that have left the field, then lets Box2D move them by their own velocities.
 */
#include "triggers/StockWorld.h"

#include <box2d/box2d.h>

#include "engine/core/runtime/Time.h"
#include "triggers/BulletRain.h"

using engine::Vec2;

namespace {

constexpr uint16 kEnemyBit = 1;
constexpr uint16 kBulletBit = 2;

b2Body* AddSensor(b2World& world, Vec2 position, Vec2 velocity, float radius, uint16 own, uint16 meets) {
    b2BodyDef body;
    // Box2D makes no contact between two bodies unless at least one of them is dynamic.
    body.type = b2_dynamicBody;
    body.position = {position.x, position.y};
    body.linearVelocity = {velocity.x, velocity.y};
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    fixture.filter.categoryBits = own;
    // Two fixtures meet only when each one's mask holds the other's category, so both sides must
    // name each other.
    fixture.filter.maskBits = meets;

    b2Body* made = world.CreateBody(&body);
    // Box2D clones the shape here, so the circle and the definitions may live on the stack.
    made->CreateFixture(&fixture);
    return made;
}

}  // namespace

struct StockWorld::Counter final : b2ContactListener {
    void BeginContact(b2Contact*) override { ++begun; }

    int begun = 0;
};

StockWorld::StockWorld(const BulletRain& rain)
    : mCounter_(std::make_unique<Counter>()), mWorld_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))) {
    // The world keeps just this raw pointer. mCounter_ is declared before mWorld_, so it is
    // destroyed after it and outlives every use.
    mWorld_->SetContactListener(mCounter_.get());
    for (const Vec2 position : rain.enemies) {
        AddSensor(*mWorld_, position, Vec2(0.f), BulletRain::kEnemyRadius, kEnemyBit, kBulletBit);
    }
    for (const auto& [position, velocity] : rain.bullets) {
        mBullets_.push_back(AddSensor(*mWorld_, position, velocity, BulletRain::kBulletRadius, kBulletBit, kEnemyBit));
    }
}

// Defined here because unique_ptr needs the complete Counter and b2World to delete them.
StockWorld::~StockWorld() = default;

void StockWorld::Step() {
    for (b2Body* bullet : mBullets_) {
        const Vec2 position(bullet->GetPosition().x, bullet->GetPosition().y);
        const Vec2 wrapped = BulletRain::Wrap(position);
        if (wrapped != position) bullet->SetTransform({wrapped.x, wrapped.y}, 0.f);
    }
    // Sensors give the solver nothing to do.
    constexpr int kSolverIterations = 1;
    mWorld_->Step(engine::Time::kStep, kSolverIterations, kSolverIterations);
}

int StockWorld::ContactsBegun() const {
    return mCounter_->begun;
}
