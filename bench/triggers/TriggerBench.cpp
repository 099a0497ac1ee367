/*
 * Puts equal bullet rains through the engine's TriggerWorld and through a stock Box2D world, and
 * takes the median time of a step in each. A speed-up is reported only when both worlds found
 * nearly the same number of contacts; otherwise the bench throws. The last figure sets the engine
 * against itself, at 10,000 bullets and at 2,000.
 */
#include <stdexcept>

#include "Bench.h"
#include "engine/core/runtime/Time.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "support/TestEngine.h"
#include "triggers/BulletRain.h"
#include "triggers/StockWorld.h"

using namespace engine;

namespace {

const int kSteps = Bench::Count(300, 20);

const Bench::GoalOf kVersusGoal("triggers_vs_box2d", Bench::AtLeast(5));
// Five times the bullets may take at most six times as long, which leaves little room above linear
// growth.
const Bench::GoalOf kGrowthGoal("triggers_growth", Bench::AtMost(6));

struct Result {
    double seconds;
    int contacts;
};

// Sits on the enemies alone, so a bullet's entry is counted once, as one BeginContact is in the
// stock world.
struct EnterCounter final : Component, TriggerListener {
    void OnTriggerEnter(Collider2D&) override { ++enters; }

    int enters = 0;
};

Handle<Node> AddCircle(std::string_view layer, Vec2 position, float radius) {
    const Handle<Node> node = Node::Create();
    node->SetLayer(LayerTable::Current().NumberOf(layer));
    node->SetLocalPosition(Vec3(position, 0.f));
    node->AddComponent<CircleCollider>()->SetRadius(radius);
    return node;
}

/// Moving the nodes is timed too, as the stock world moves its bodies within its step.
Result RunOurs(int bulletCount) {
    TestEngine engine;
    BulletRain rain(bulletCount);
    std::vector<Handle<EnterCounter>> counters;
    std::vector<Handle<Node>> nodes;
    for (const Vec2 position : rain.enemies) {
        counters.push_back(AddCircle("Enemy", position, BulletRain::kEnemyRadius)->AddComponent<EnterCounter>());
    }
    for (const auto& bullet : rain.bullets) {
        nodes.push_back(AddCircle("PlayerNormalBullet", bullet.position, BulletRain::kBulletRadius));
    }

    const double seconds = Bench::MedianSeconds(kSteps, [&] {
        // Contacts are found before the bullets move, which is also the order within a Box2D step,
        // so both worlds test the starting positions first.
        Use<TriggerWorld>().Step();
        for (size_t i = 0; i < nodes.size(); ++i) {
            auto& [position, velocity] = rain.bullets[i];
            // Wraps before moving, as the stock world does: a bullet at y = 5.1 goes to -4.9 and
            // then rises by one step.
            position = BulletRain::Wrap(position) + velocity * Time::kStep;
            nodes[i]->SetLocalPosition(Vec3(position, 0.f));
        }
    });
    int contacts = 0;
    for (const auto& counter : counters) contacts += counter->enters;
    return {seconds, contacts};
}

Result RunStock(int bulletCount) {
    // The rain may be a temporary, as StockWorld copies it into bodies while constructing and
    // keeps no reference to it.
    StockWorld world{BulletRain(bulletCount)};
    const double seconds = Bench::MedianSeconds(kSteps, [&] { world.Step(); });
    return {seconds, world.ContactsBegun()};
}

double SpeedUp(const Result& ours, const Result& stock) {
    // With 1,000 stock contacts, a difference of 10 still passes and one of 11 throws.
    constexpr double kRoundingShare = 0.01;
    if (std::abs(ours.contacts - stock.contacts) > stock.contacts * kRoundingShare) {
        throw std::runtime_error("the two worlds did not do the same work");
    }
    return stock.seconds / ours.seconds;
}

const Bench kTriggers("triggers", [] {
    const Result small = RunOurs(500);
    const Result medium = RunOurs(2'000);
    const Result large = RunOurs(10'000);
    Bench::Report("triggers_vs_box2d_at_500", SpeedUp(small, RunStock(500)));
    Bench::Report("triggers_vs_box2d", SpeedUp(medium, RunStock(2'000)));
    Bench::Report("triggers_growth", large.seconds / medium.seconds);
});

}  // namespace
