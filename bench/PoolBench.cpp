/*
 * Compares the cost of one bullet with 10,000 in flight to its cost with 1,000, so a figure near 1
 * means that the cost per bullet does not grow with the number out.
 */
#include "Bench.h"
#include "engine/assets/Assets.h"
#include "framework/pools/PoolManager.h"
#include "support/TestEngine.h"

namespace {

/// Seconds for one bullet to be fetched, placed and stored, with that many in flight.
double SecondsPerBullet(int count) {
    TestEngine game;
    game.AddFile("Bench/Bullet.xml", R"(<Node name="Bullet"><Node name="Sprite"/></Node>)");
    const Handle<Node> prefab = Assets::LoadPrefab("Bench/Bullet");
    std::vector<Handle<Node>> bullets(count);
    const auto volley = [&] {
        for (Handle<Node>& bullet : bullets) {
            bullet = PoolManager::GetInstance()->GetPoolObject(prefab);
            bullet->SetParent(nullptr);
        }
        game.Step();
        for (const Handle<Node>& bullet : bullets) PoolManager::GetInstance()->StoreObject(bullet);
    };
    // One volley goes untimed first, so that the samples leave out whatever only a first volley
    // has to do.
    volley();
    return Bench::MedianSeconds(Bench::Count(21, 3), volley) / count;
}

const Bench kPools("pools",
                   [] { Bench::Report("pool_cost_growth", SecondsPerBullet(10000) / SecondsPerBullet(1000)); });

}  // namespace
