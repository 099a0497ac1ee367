/*
 * Times whole logic frames of the game with a steady number of bullets in flight, and sets them
 * against a step of a StockWorld built from the same BulletRain and against the game itself with
 * five times the bullets. RainMaker keeps the number of bullets up by firing a new one for each
 * that ends, while Target objects take the hits. A separate run counts what a gun in steady fire
 * allocates, through the global operator new replaced at the end and the object heap's own
 * counter. Each measurement builds its own world, so none inherits bullets from another.
 */
#include <cstdlib>
#include <stdexcept>

#include "Bench.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/bullets/normal/NormalBullet.h"
#include "battle/bullets/normal/NormalBulletAsset.h"
#include "engine/assets/Assets.h"
#include "engine/core/scene/ObjectHeap.h"
#include "engine/physics/shapes/CircleCollider.h"
#include "support/TestEngine.h"
#include "triggers/BulletRain.h"
#include "triggers/StockWorld.h"

namespace {

const int kWarmUpFrames = Bench::Count(180, 10);
const int kFrames = Bench::Count(300, 10);
/// Enough that a machine busy compiling leaves at least one round of each size unhurt.
const int kRounds = Bench::Count(9, 1);

const Bench::GoalOf kVersusGoal("bullets_vs_box2d", Bench::AtLeast(2));
// From 2,000 to 10,000 bullets is five times as many, and a frame may take at most six times as
// long: 1 ms may become 6 ms, so the cost has to grow nearly in line with the count.
const Bench::GoalOf kGrowthGoal("bullets_growth", Bench::AtMost(6));
const Bench::GoalOf kAllocationsGoal("bullets_allocations", Bench::AtMost(0));

// One count for each thread, so what other threads allocate does not show in the figure read on
// the game's thread.
thread_local int gAllocations = 0;

struct Target final : AttackerAndAttackable {
    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override { ChangeHp(-1); }
};

/// Keeps a rain of real bullets in the air: for each that runs out at the top, it fires one from the bottom.
struct RainMaker final : AttackerAndAttackable {
    // Only notes the debt; the replacement is fired in the next Update.
    void unRecordBullet(Handle<AttackerAndAttackable>) override { ++owed; }
    void Update() override {
        for (; owed > 0; --owed) {
            // Goes round the rain's bullets in order, keeping each one's column and velocity but
            // starting it at the bottom edge.
            const auto& [position, velocity] = rain->bullets[next++ % rain->bullets.size()];
            Fire({position.x, -BulletRain::kHalfField.y}, velocity);
        }
    }
    void Fire(Vec2 position, Vec2 velocity) {
        asset->mStartSpeed_ = glm::length(velocity);
        // The time to reach the top edge: with a half field of 10, a bullet at -10 rising at 5 a
        // second lives 20 / 5 = 4 seconds. The velocity must point upwards. All shots share the
        // asset, so speed and life are set anew before each GetBullet.
        asset->mLiveTime_ = (BulletRain::kHalfField.y - position.y) / velocity.y;
        asset->GetBullet({.emitter = this,
                          .creator = this,
                          .position = Vec3(position, 0.f),
                          .normal = Vec3(velocity, 0.f),
                          .layer = BattleLayer::ePlayerNormalBullet});
    }

    // Borrowed: the rain must outlive the maker, so SecondsPerFrame declares it before the engine.
    const BulletRain* rain = nullptr;
    std::shared_ptr<NormalBulletAsset> asset = std::make_shared<NormalBulletAsset>();
    int owed = 0;
    size_t next = 0;
};

Handle<Target> AddTarget(Vec2 position) {
    const Handle<Node> node = Node::Create();
    node->SetLayer(BattleLayer::eEnemy);
    node->SetPosition(Vec3(position, 0.f));
    node->AddComponent<CircleCollider>()->SetRadius(BulletRain::kEnemyRadius);
    const Handle<Target> target = node->AddComponent<Target>();
    node->AddComponent<BeAttackTrigger>()->mTaget_ = target;
    return target;
}

/// A whole logic frame: flight, contacts, hits, deaths and firing. The bullets pierce, as the stock world's do.
double SecondsPerFrame(int bulletCount) {
    const BulletRain rain(bulletCount);
    TestEngine game;
    std::vector<Handle<Target>> targets;
    for (const Vec2 position : rain.enemies) targets.push_back(AddTarget(position));

    const Handle<RainMaker> maker = Node::Create()->AddComponent<RainMaker>();
    maker->rain = &rain;
    maker->asset->mPrototypeObject_ = Assets::LoadPrefab("Bullets/Player/Pellet")->GetComponent<NormalBullet>();
    maker->asset->mScale_ = Vec3(1.f);
    // One more than there are enemies, so hitting each of them once does not use a bullet up.
    maker->asset->mVaildCollideTime_ = BulletRain::kEnemyCount + 1;
    for (const auto& [position, velocity] : rain.bullets) maker->Fire(position, velocity);

    game.Step(kWarmUpFrames);
    const double seconds = Bench::MedianSeconds(kFrames, [&] { game.Step(); });
    // Hits move the hit points away from zero; a target still at zero means that the frames timed
    // held no hits worth the name.
    if (targets.front()->GetHp() == 0) throw std::runtime_error("the bullets hit nothing");
    return seconds;
}

double StockSecondsPerStep(int bulletCount) {
    StockWorld world{BulletRain(bulletCount)};
    return Bench::MedianSeconds(kFrames, [&] { world.Step(); });
}

/// With a gun whose burning shots hit and spark, and whose volleys flash, once the pools are warm.
int AllocationsInSteadyFire() {
    TestEngine game;
    game.AddFile("Bench/Gun.xml", R"(<Include path="Emitters/PlayerGun" bullet="Bolt" count="5" range="5"
                                            emitEffectPrefabObj="@Effects/Lasers/CoolMuzzle"/>)");
    AddTarget({0.f, 3.f});
    const Handle<BulletEmitter> gun = Node::Create()->AddComponent<BulletEmitter>();
    gun->SetBulletEmitterAsset(Assets::Load<BulletEmitterAsset>("Bench/Gun"));
    gun->AddBufCreatorByType({.mType_ = BufType::eFire});
    game.Step(kWarmUpFrames + kFrames);
    // Cleared only after the warm-up, so that filling the pools is not counted.
    gAllocations = 0;
    // The object heap keeps a running total of its own, so its growth over the same frames is
    // added.
    const uint64_t objectsBefore = engine::ObjectHeap::Allocations();
    game.Step(kFrames);
    return gAllocations + static_cast<int>(engine::ObjectHeap::Allocations() - objectsBefore);
}

const Bench kBullets("bullets", [] {
    // The best of several rounds, as a busy machine slows some of them.
    double usual = INFINITY, large = INFINITY, stock = INFINITY;
    for (int round = 0; round < kRounds; ++round) {
        usual = std::min(usual, SecondsPerFrame(2'000));
        large = std::min(large, SecondsPerFrame(10'000));
        stock = std::min(stock, StockSecondsPerStep(2'000));
    }
    Bench::Report("bullets_vs_box2d", stock / usual);
    Bench::Report("bullets_growth", large / usual);
    Bench::Report("bullets_allocations", AllocationsInSteadyFire());
});

}  // namespace

// Replaces the global operator new for the whole program, so library containers are counted too.
// The memory comes from malloc, which is why the matching delete must hand it to free.
void* operator new(size_t size) {
    ++gAllocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
