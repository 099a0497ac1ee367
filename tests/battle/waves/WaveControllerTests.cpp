/*
 * Spawns waves of real enemies in an arena, kills or removes them, and checks how the wave counts
 * them, when it finishes and what it logs. The fixture waits for the enemies to arrive and counts
 * finishing events from the start, so a test can tell one ending from two. Endings come with a
 * delay, so checks are placed on either side of it.
 */
#include <doctest/doctest.h>

#include "../enemies/Arena.h"
#include "battle/waves/WaveController.h"
#include "support/LogWatch.h"

namespace {

class WaveArena : public Arena {
public:
    /// Makes a wave of those children, and waits until they have arrived.
    explicit WaveArena(std::string_view children) {
        wave = Spawn(fmt::format("<Node><WaveController/>{}</Node>", children))->GetComponent<WaveController>();
        wave->OnWaveFinsh.Add([this] { ++finishes; });
        // Read before any time runs, so a test can compare the total at creation with the count
        // after arrival.
        countAtCreation = wave->mTotalEnemyCount_;
        RunSeconds(1.6);
    }
    Handle<Enemy> Named(std::string_view name) const { return wave->GetNode().Find(name)->GetComponent<Enemy>(); }

    Handle<WaveController> wave;
    int countAtCreation = 0;
    int finishes = 0;
};

}  // namespace

TEST_CASE("a wave ends once its counted enemies are dead, and takes the others with it") {
    WaveArena arena(R"(<Include path="Enemies/Drone"/><Include path="Enemies/Fence"/>)");
    CHECK(arena.countAtCreation == 2);
    // Both children are in the total, but only the Drone counts towards the end of the wave. The
    // Fence does not hold it open.
    CHECK(arena.wave->mEnemyCount_ == 1);

    const Handle<Enemy> latecomer = arena.Ready("Dart");
    arena.wave->AddDynamicEnemy(latecomer);
    // Adding the same enemy again must not count it twice: 1 + 1 = 2, and the Drone's death leaves
    // 1. Counted twice, it would leave 2.
    arena.wave->AddDynamicEnemy(latecomer);
    arena.Named("Drone")->SetDead(true);
    arena.RunSeconds(1);
    CHECK(arena.wave->mEnemyCount_ == 1);

    const Handle<Enemy> fence = arena.Named("Fence");
    latecomer->SetDead(true);
    arena.RunSeconds(0.3);
    // The Fence may already be destroyed, so the handle is tested before it is used.
    CHECK((!fence || fence->IsDead()));
    // The wave finishes between 0.3 and 0.5 seconds after its last counted death.
    CHECK(arena.finishes == 0);
    arena.RunSeconds(0.2);
    CHECK(arena.finishes == 1);
    CHECK_FALSE(arena.wave);
}

TEST_CASE("a boss wave ends with its boss, and only once however many escorts follow") {
    WaveArena arena(R"(<Include path="Enemies/Bosses/Manta"/><Include path="Enemies/Drone"/>
                       <Include path="Enemies/Dart"/>)");
    CHECK(arena.wave->mBossName == "Manta");
    // Reports the boss's fall directly to the wave. The Drone dies afterwards and the Dart not at
    // all, yet there must be exactly one ending.
    arena.wave->DoEnemyReduceLogic(arena.Named("Manta")->GetNode());
    arena.Named("Drone")->SetDead(true);
    arena.RunSeconds(1);
    CHECK(arena.finishes == 1);
    CHECK_FALSE(arena.wave);
}

TEST_CASE("a wave sets its enemies' strength, and can be ended by force") {
    WaveArena arena(R"(<Include path="Enemies/Drone"/>)");
    const Handle<Enemy> drone = arena.Named("Drone");
    const float attack = drone->GetAttackValue();
    arena.wave->SetEnemyAttribute(0, 777, 50, 50);
    CHECK(drone->GetMaxHp() == 777);
    // The 0 passed as first argument leaves the attack as it was, while 777 becomes the full
    // health.
    CHECK(drone->GetAttackValue() == attack);

    bool died = false;
    drone->OnDead.Add([&](Handle<Node>) { died = true; });
    arena.wave->GetNode().Send("DoForceEndWaveLogic");
    arena.RunSeconds(0.5);
    // A forced end removes the enemies without their death event, so whatever listens to OnDead
    // does not run.
    CHECK_FALSE(died);
    CHECK(arena.finishes == 1);
}

TEST_CASE("a cleared wave writes its line in one of the frames after its last kill, once for each clear") {
    WaveArena arena(R"(<Include path="Enemies/Drone"/>)");
    const LogWatch cleared("Wave Clear!");
    arena.Named("Drone")->SetHp(0);
    arena.Step();
    CHECK(arena.wave->mEnemyCount_ == 0);
    // The count is down to zero one frame after the kill, while the line is still to come.
    CHECK(cleared.Count() == 0);

    // The test body runs afresh for each subcase, so both start from a new wave with its Drone
    // just killed.
    SUBCASE("within a few frames, before the wave's first finishing step") {
        arena.Step(9);
        CHECK(cleared.Count() == 1);
        CHECK(arena.finishes == 0);
        arena.RunSeconds(1);
        CHECK(cleared.Count() == 1);
        CHECK(arena.finishes == 1);
    }
    SUBCASE("and at the wave's end when that comes first") {
        // Destroying the wave writes the pending line at once, and the frames that follow must not
        // write it again.
        arena.wave->GetNode().DestroyNow();
        CHECK(cleared.Count() == 1);
        arena.Step(10);
        CHECK(cleared.Count() == 1);
    }
}
