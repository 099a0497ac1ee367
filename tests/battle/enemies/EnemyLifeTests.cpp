/*
 * Follows enemies from arrival to death: delays and wake-ups, scoring, wrecks, bosses that take
 * the others along, and spawners. Several tests step past a deadline in two parts, with a check
 * just before it and one just after, so changed timings show up here first. OnDead reports the end
 * of an enemy, and a Handle that has become false shows that its object is destroyed.
 */
#include <doctest/doctest.h>

#include "Arena.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/arrival/EnemyCreateMachine.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/score/BattleScore.h"
#include "support/LogWatch.h"

TEST_CASE("an enemy warps in after its delay, and a timeline can hold its fire") {
    Arena arena;
    const auto enemy = arena.Place("Fighter", {}, R"(<EnemyInfomation activedTimer="2"/>)");
    arena.RunSeconds(2.3);
    CHECK_FALSE(enemy->GetNode().IsActive());
    arena.RunSeconds(0.2);
    REQUIRE(enemy->GetNode().IsActive());

    // Sent by name with text, and then called directly. After 0 and then 2 no shot may come; 1
    // lets them out again.
    enemy->GetNode().Send("ControlAllBulletEmitter", "0");
    enemy->ControlAllBulletEmitter(2);
    arena.RunSeconds(2);
    CHECK(enemy->AvailableBullets().empty());
    enemy->ControlAllBulletEmitter(1);
    REQUIRE(arena.RunUntil([&] { return !enemy->AvailableBullets().empty(); }, 1));
    CHECK(enemy->AvailableBullets().front()->GetAttackValue() == enemy->GetAttackValue());
}

TEST_CASE("a hidden enemy is woken by a zone, or by the death of others") {
    Arena arena;
    const auto sleeper = arena.Ready("Turret", {0, 5}, R"(<Enemy enemyActiveType="eActiveZone"/>)");
    // A is the one enemy killed below; its link to B is there to bring the other trigger down,
    // which wakes C.
    const auto scene = arena.Spawn(R"(<Node>
        <EnemyActiveController><data><Group trigges="A; B" results="C"/></data></EnemyActiveController>
        <Include path="Enemies/Drone" name="A"><EnemyLinkDead linkedEnemy="B"/></Include>
        <Include path="Enemies/Drone" name="B"/><Include path="Enemies/Drone" name="C"/></Node>)");
    arena.RunSeconds(1);
    CHECK_FALSE(sleeper->GetNode().IsActive());
    CHECK_FALSE(scene->Find("C")->IsActive());

    arena.Spawn(R"(<Node layer="21" position="0 5"><ActiveEnemyZone/><CircleCollider/></Node>)");
    scene->Find("A")->GetComponent<Enemy>()->SetHp(0);
    arena.RunSeconds(1);
    CHECK(sleeper->GetNode().IsActive());
    CHECK(scene->Find("C")->IsActive());
}

TEST_CASE("a kill scores once, with the combo; an escape scores nothing and ends the combo") {
    Arena arena;
    BattleScore& score = Manager<BattleScore>();
    score.SetLevelCombo(15);
    const auto enemy = arena.Ready(
        "Fighter", {}, R"(<Enemy checkYPosDestory="true" checkYPosDestoryClearCombo="true" checkYPos="-3"/>)");
    int deaths = 0;
    enemy->OnDead.Add([&](Handle<Node>) { ++deaths; });
    SUBCASE("killed") {
        // Two calls that both end the enemy must count once: the combo goes from 15 to 16, not 17.
        enemy->SetDead(true);
        enemy->DoDeadLogic();
        CHECK(score.GetLevelScore() == 500);
        CHECK(score.GetLevelCombo() == 16);
    }
    SUBCASE("escaped") {
        // At -4 the enemy is below its checkYPos of -3, so it leaves as an escape. OnDead still
        // runs once, as the checks after the subcases show.
        enemy->GetNode().SetPosition({0, -4, 0});
        arena.Step();
        CHECK(score.GetLevelScore() == 0);
        CHECK(score.GetLevelCombo() == 0);
    }
    SUBCASE("held back for five seconds") {
        // The delay is 5 s: no death after 4.9 s, and one after the 0.2 s that follow the
        // subcases.
        enemy->SetDelayDeadTime();
        enemy->ChangeHp(-9999);
        arena.RunSeconds(4.9);
        CHECK(deaths == 0);
    }
    arena.RunSeconds(0.2);
    CHECK(deaths == 1);
    CHECK_FALSE(enemy);
}

TEST_CASE("some wrecks fall to the ground and scorch it") {
    Arena arena;
    arena.Spawn(R"(<Node layer="22" position="0 0 1"><BoxCollider size="20"/></Node>)");
    std::vector<Handle<Enemy>> enemies;
    // Not each wreck has to fall, so twenty of them make it likely that one does.
    for (int i = 0; i < 20; ++i)
        enemies.push_back(arena.Place("Asteroid", {}, R"(<Enemy canShowFallOffEffect="true"/>)"));
    arena.RunSeconds(0.6);
    for (const auto& enemy : enemies) enemy->SetHp(0);
    arena.RunSeconds(1);
    // The handle is tested first, as other wrecks may already be gone. A z above 0.5 is well on
    // the way to the ground around 1.
    CHECK(
        std::ranges::any_of(enemies, [](const auto& enemy) { return enemy && enemy->GetNode().Position().z > 0.5f; }));
    arena.RunSeconds(1);
    CHECK(Scenes::FindAll<Enemy>().empty());
    CHECK(Scenes::Find("BoomMark"));
}

TEST_CASE("a boss is safe for a second, takes the others with it, and is gone 4.6 s after its last hit point") {
    Arena arena;
    // Placed without Ready, as the wait itself is tested: a hit at 1.3 s does nothing, one at 1.6
    // s kills.
    const auto boss = arena.Place("Bosses/Ironclad");
    const auto escort = arena.Place("Gunship", {1, 3});
    std::string announced;
    UI_Manager::Listen(boss, "PlayerEvent", [&](const std::string& event) { announced += event; });
    bool gone = false;
    boss->OnDead.Add([&](Handle<Node>) { gone = true; });
    const auto killer = arena.Attacker(1e9f);

    arena.RunSeconds(1.3);
    boss->DoBeAttackLogic(killer);
    CHECK(boss->GetHp() == boss->GetMaxHp());
    arena.RunSeconds(0.3);
    CHECK(announced == "NewWaveStart");
    boss->DoBeAttackLogic(killer);
    // The others go and the score is given early, but the boss's own end takes 4.6 s: not yet at
    // 4.5 s, done at 4.7 s.
    arena.RunSeconds(4.5);
    CHECK_FALSE(escort);
    CHECK_FALSE(gone);
    CHECK(Manager<BattleScore>().GetLevelBossScore() == 10000);
    arena.RunSeconds(0.2);
    CHECK(gone);
    CHECK(Scenes::FindAll<Enemy>().empty());
}

TEST_CASE("a spawner keeps one enemy out while a boss lives") {
    Arena arena;
    const auto machine = arena.Ready("SpawningCarrier")->GetComponent<EnemyCreateMachine>();
    arena.RunSeconds(4);
    CHECK_FALSE(machine->mCreatedEnemy_);
    arena.Ready("Bosses/Manta", {0, 3});
    const Handle<Node> first = machine->mCreatedEnemy_;
    REQUIRE(first);
    CHECK(first->GetComponent<Enemy>()->mEmitterGroup_->GetEmitterCount() == 1);
    arena.RunSeconds(4);
    CHECK(machine->mCreatedEnemy_ == first);
    first->GetComponent<Enemy>()->SetHp(0);
    arena.RunSeconds(3.4);
    // The handle turns false when the first enemy is destroyed, so a true one here is a new enemy.
    CHECK(machine->mCreatedEnemy_);

    // A bulletGroup of 99 must log an error and give no enemy. The expectation has to stand before
    // the call that logs it.
    const ExpectedError error("数据序号99");
    CHECK_FALSE(arena.Ready("SpawningCarrier", {}, R"(<EnemyInfomation bulletGroup="99"/>)"));
}

TEST_CASE("of two bosses, only the second to die takes the others along") {
    Arena arena;
    const auto first = arena.Ready("Bosses/Manta");
    const auto second = arena.Ready("Bosses/Corona");
    const auto escort = arena.Ready("Drone");
    first->SetHp(0);
    arena.Step(3);
    // doctest cannot take && apart, so the extra brackets hand it a single value.
    CHECK((escort && !second->IsDead()));
    second->SetHp(0);
    arena.Step(3);
    CHECK_FALSE(escort);
}
