/*
 * Checks the things that share the field with the plane and the enemies: auras, the barrier, the
 * plane's followers, missile rain and the boss's box. Each case sets up the least it needs, often
 * a disabled wave controller or a bare node in place of a plane, steps the game for a set time and
 * reads positions, health or emitter state. A handle that turns false shows that its object is
 * gone.
 */
#include <doctest/doctest.h>

#include "../enemies/Arena.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/field/DefendObjectController.h"
#include "battle/field/Plantom.h"
#include "battle/field/PromoteFileld.h"
#include "battle/field/SuitShadow.h"
#include "battle/waves/WaveController.h"
#include "engine/animation/skeleton/SkeletonRenderer.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Renderer.h"
#include "game/flow/drops/BonusDrops.h"

using doctest::Approx;

namespace {

/// A warden with its aura on, and one ship of its wave inside.
struct Aura : Arena {
    // Arena comes first as the base, so Ready can be used here. The wave must list both enemies
    // and be the current one before the aura is turned on, and the last step lets the aura reach
    // the ship.
    explicit Aura(std::string_view kind) : warden(Ready(kind)), ship(Ready("Gunship", {1.f, 0.f})) {
        const auto wave = Node::Create("Wave")->AddComponent<WaveController>();
        wave->SetEnabled(false);
        wave->mQuickSerchEnemyObjectSaver_ = {warden->GetNode(), ship->GetNode()};
        Manager<CurrentBattle>().mCurrentWaveController_ = wave;
        warden->mPromoteFileld_->ActiveEffect(true);
        Step();
    }
    void MoveShip(float x) {
        ship->GetNode().SetPosition({x, 0.f, 0.f});
        Step();
    }

    Handle<Enemy> warden, ship;
};

}  // namespace

TEST_CASE("an aura protects the others while they are inside, and while its carrier lives") {
    Aura aura("Guardian");
    // The carrier does not get its own protection, so its value serves as the plain one. The ship
    // is covered at x 1 and 1.3 but not at 1.5.
    const float plain = aura.warden->GetBeAttackChangeValue();
    CHECK(aura.ship->GetBeAttackChangeValue() == Approx(plain - 0.5f));
    aura.MoveShip(1.5f);
    CHECK(aura.ship->GetBeAttackChangeValue() == plain);
    aura.MoveShip(1.3f);
    // Turned off with the ship inside, the aura no longer lets go of it: the 0.5 stays at x 3 and
    // goes when the carrier is destroyed.
    aura.warden->mPromoteFileld_->ActiveEffect(false);
    aura.MoveShip(3.f);
    CHECK(aura.ship->GetBeAttackChangeValue() == Approx(plain - 0.5f));
    aura.warden->GetNode().DestroyNow();
    CHECK(aura.ship->GetBeAttackChangeValue() == plain);
}

TEST_CASE("a healing aura pulses up to full health, and outlasts its patients") {
    Aura aura("Mender");
    const int full = aura.ship->GetMaxHp();
    aura.ship->SetHp(full - 100);
    aura.RunSeconds(1.1);
    // A pulse gives 6 percent of full health in whole numbers. With a full health of 1000 the ship
    // goes from 900 to 960, and the next pulse stops at 1000 instead of 1020.
    CHECK(aura.ship->GetHp() == full - 100 + full * 6 / 100);
    aura.RunSeconds(1);
    CHECK(aura.ship->GetHp() == full);
    aura.ship->GetNode().DestroyNow();
    aura.RunSeconds(1);
}

TEST_CASE("the barrier kills what reaches it and gives way, and climbs back only during a wave") {
    Arena arena;
    Manager<CurrentBattle>().mDoDefendObjectControllerLogic_ = false;
    const Handle<Node> barrier = arena.Spawn(R"(<Include path="ScenePrefab/DefendObject"/>)");
    const float rest = barrier->Position().y;
    const Handle<Enemy> boss = arena.Ready("Bosses/Manta", {0.f, rest});
    const Handle<Enemy> drone = arena.Ready("Drone", {1.5f, rest});
    arena.RunSeconds(0.5);
    CHECK_FALSE(drone);
    CHECK(boss->GetHp() > 0);
    // The tenth lost must still show, which is why the climb was switched off above.
    CHECK(barrier->Position().y == Approx(rest - 0.1f));

    Manager<CurrentBattle>().mDoDefendObjectControllerLogic_ = true;
    arena.RunSeconds(1.5);
    CHECK(barrier->Position().y == rest);
    const auto controller = barrier->GetComponent<DefendObjectController>();
    controller->SetPos(-1.f, 0.f);
    CHECK(barrier->Position().y == controller->mYMinValue_);
}

TEST_CASE("a phantom trails the plane's path at a share of its attack, and tucks in when the guns pause") {
    Arena arena;
    const Handle<Node> plane = Node::Create("Plane");
    const auto guns = plane->AddComponent<BulletEmitterGroup>();
    const auto ghost = Node::Create()->AddComponent<Plantom>();
    ghost->StartRoutine(ghost->Init(plane, "Planes/Grey", "Weapons/Main/Pulse0", guns));
    guns->SetAttackValue(200.f);
    arena.RunSeconds(0.7);
    CHECK(ghost->GetComponentInChildren<BulletEmitterGroup>()->GetAttackValue() == 100.f);
    plane->SetPosition({0.3f, 0.f, 0.f});
    arena.Step();
    // One step after the plane has jumped to x 0.3 the ghost is still behind the old place, 0.2
    // below it.
    CHECK(glm::distance(ghost->GetNode().Position(), Vec3(0.f, -0.2f, 0.f)) < 0.001f);

    guns->SetPauseAllEmitters(true);
    arena.RunSeconds(0.6);
    CHECK(ghost->GetNode().LocalPosition().z == -100.f);
    CHECK(ghost->GetComponentInChildren<BulletEmitterGroup>()->IsPauseEmitters());
}

TEST_CASE("a suit's shadow catches up with what it follows") {
    Arena arena;
    const Handle<Node> plane = arena.Spawn(R"(<Node position="3 0"/>)");
    const auto shadow = Node::Create()->AddComponent<SuitShadow>();
    shadow->StartRoutine(shadow->Init(plane, "Planes/Grey", 1));
    arena.Step();
    // The first step covers a third of the way: x 1 out of 3.
    CHECK(shadow->GetNode().Position().x == Approx(1.f));
    arena.RunSeconds(1);
    CHECK(shadow->GetNode().Name() == "ShadowOfSuit1");
    CHECK(shadow->GetNode().Position().z == Approx(0.025f));
}

TEST_CASE("missile rain drops from five silos that take turns, and clears itself away when it is over") {
    Arena arena;
    const Handle<Node> rain = arena.Spawn(R"(<Include path="ScenePrefab/MissileRain"/>)");
    const auto group = rain->GetComponent<BulletEmitterGroup>();
    REQUIRE(group->GetEmitterCount() == 5);
    std::vector<int> shots(5);
    // Each callback keeps its own copy of i but a reference to shots, so shots has to last as long
    // as the silos fire.
    for (int i = 0; i < 5; ++i) group->GetEmitterByIndex(i)->BulletEmitCallBack_.Add([&shots, i] { ++shots[i]; });
    arena.RunSeconds(1.0);
    // Silos 0, 2 and 4 fire within the first second, and 1 and 3 in the half second after it.
    CHECK(shots == std::vector{1, 0, 1, 0, 1});
    arena.RunSeconds(0.5);
    CHECK(shots == std::vector{1, 1, 1, 1, 1});
    arena.RunSeconds(7.0);
    CHECK_FALSE(rain);
}

TEST_CASE("the time-limited box that a boss leaves at its wave's end flies to the plane as the gold box, looping") {
    Arena arena;
    const Handle<Enemy> boss = arena.Ready("Gunship");
    const auto wave = Node::Create("Wave")->AddComponent<WaveController>();
    wave->SetEnabled(false);
    // The wave and the battle's counters have to be in place before DropBox, which is given only
    // the boss and a flag.
    wave->mEnemyCount_ = 0;
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mCurrentWaveController_ = wave;
    battle.mCurrentWave_ = 19 + CurrentBattle::kWaveCounterLead;
    Manager<BonusDrops>().DropBox(*boss, true);
    arena.RunSeconds(0.3);
    const Handle<Node> box = Scenes::Find("TimeLimitBox");
    REQUIRE(box);
    const Handle<SkeletonRenderer> figure = box->GetComponent<SkeletonRenderer>();
    REQUIRE(figure);
    CHECK(figure->Skin() == "pt");
    CHECK(figure->CurrentClip() == "box1");
    CHECK(figure->HasClip("box1"));
    arena.RunSeconds(1.5);
    CHECK_FALSE(box);
}
