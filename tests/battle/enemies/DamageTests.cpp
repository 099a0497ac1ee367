/*
 * Checks what a hit, a buff or a row's scaling does to an enemy's numbers. Most tests place an
 * enemy in an Arena, wait until it can be hit, and look at its hit points afterwards. Plain hits
 * contain chance, so they are repeated and judged by their extremes or their count. The last test
 * needs no battle and works on EnemyScaling alone.
 */
#include <doctest/doctest.h>

#include "Arena.h"
#include "battle/enemies/EnemyStats.h"
#include "battle/enemies/display/EnemyHpBar.h"
#include "data/stages/StageData.h"
#include "engine/core/scene/Scenes.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/state/battle/StageCatalogue.h"

namespace {

// Restores full health before the hit, so that repeated calls do not add up.
int Loss(Enemy& enemy, Handle<AttackerAndAttackable> attacker, int hp = 100'000) {
    enemy.SetMaxHp(hp);
    enemy.SetHp(hp);
    enemy.DoBeAttackLogic(attacker);
    return hp - enemy.GetHp();
}

}  // namespace

TEST_CASE("a hit is multiplied, and then gains up to nine points") {
    Arena arena;
    const auto enemy = arena.Ready("Gunship");
    const auto attacker = arena.Attacker(100);
    int least = 100;
    SUBCASE("plain") {}
    SUBCASE("critical and from a missile") {
        attacker->SetCritChanceValue(1);
        attacker->SetCritAttackChangeValue(2);
        attacker->SetMissileAttackChangeValue(0.5f);
        // 100 x 2 x 1.5: the critical value is a factor, while the missile value is added to one.
        least = 300;
    }
    SUBCASE("poisoned") {
        enemy->AddBufEffectorByType(BufType::ePoison, {.mType_ = BufType::ePoison, .mAttackChangeValue_ = 0.5f});
        least = 150;
    }
    std::set<int> losses;
    // If the ten results are equally likely, 200 hits miss a given end with a chance below one in
    // a billion.
    for (int i = 0; i < 200; ++i) losses.insert(Loss(*enemy, attacker));
    CHECK(*losses.begin() == least);
    CHECK(*losses.rbegin() == least + 9);
}

TEST_CASE("hits are cancelled, dodged at most 91 times in 100, and kill outright all but bosses") {
    Arena arena;
    const auto enemy = arena.Ready("Gunship");
    const auto attacker = arena.Attacker(100);
    attacker->SetAttackChangeValue(-1);
    CHECK(Loss(*enemy, attacker) == 0);

    // Here 1 is the neutral factor, so a hit costs at least 100 and a loss of 0 has to be a dodge.
    attacker->SetAttackChangeValue(1);
    enemy->SetDodgeChanceValue(2);
    int dodged = 0;
    for (int i = 0; i < 4000; ++i) dodged += Loss(*enemy, attacker) == 0;
    CHECK(dodged == doctest::Approx(3640).epsilon(0.02));

    // The dodge chance is still at its cap, so the kill has to get through in spite of it.
    attacker->SetOneKillChanceValueAndLowHpValue(1, 100);
    CHECK(Loss(*enemy, attacker, 2'000'000'000) == 2'000'000'000);
    CHECK(Loss(*arena.Ready("Bosses/Manta"), attacker) < 110);
}

TEST_CASE("fire burns at its interval, and shows on the bar until it ends") {
    Arena arena;
    const auto enemy = arena.Ready("Gunship");
    BufEffector fire = Arena::Buff(BufType::eFireFromEquip, 2);
    fire.mAttackValue_ = 9.5f;
    enemy->AddBufEffectorByType(fire.mType_, fire);
    const auto bar = Scenes::FindAll<EnemyHpBar>().at(0);
    CHECK(bar->GetBufCount() == 1);
    arena.RunSeconds(2.2);
    // Four burns in 2 s, with 9.5 taken as 10 each time.
    CHECK(enemy->GetMaxHp() - enemy->GetHp() == 40);
    CHECK(bar->GetBufCount() == 0);

    enemy->ChangeHp(enemy->GetMaxHp() / 2 - enemy->GetHp());
    CHECK(bar->HpBarFillAmount() == doctest::Approx(0.5));
    arena.Step(25);
    // The main bar jumps to the new value, while the track bar takes up to 50 frames to follow.
    CHECK(bar->TrackBarFillAmount() > 0.7f);
    arena.Step(25);
    CHECK(bar->TrackBarFillAmount() == doctest::Approx(0.5));
    arena.RunSeconds(1.3);
    CHECK(Scenes::FindAll<EnemyHpBar>().empty());
}

TEST_CASE("three seconds of ice freeze a boss, which refuses more until 13 s after the first") {
    Arena arena;
    const auto boss = arena.Ready("Bosses/Manta");
    const BufEffector ice = Arena::Buff(BufType::eIce, 3);
    REQUIRE(boss->AddBufEffectorByType(BufType::eIce, ice));
    CHECK(boss->mIsFreezeMoveAction());
    arena.RunSeconds(12.9);
    // The 3 s of ice are long over, yet new ice is refused until 3 + 10 s. Fire is not.
    CHECK_FALSE(boss->mIsFreezeMoveAction());
    CHECK_FALSE(boss->AddBufEffectorByType(BufType::eIce, ice));
    CHECK(boss->AddBufEffectorByType(BufType::eFire, Arena::Buff(BufType::eFire, 1)));
    arena.RunSeconds(0.2);
    CHECK(boss->AddBufEffectorByType(BufType::eIce, ice));

    boss->AddBufEffectorByType(BufType::eIceFromEquip, Arena::Buff(BufType::eIceFromEquip, 3));
    // The two kinds of ice are held separately, so the second still freezes the boss.
    boss->RemoveBufEffectorByType(BufType::eIce);
    CHECK(boss->mIsFreezeMoveAction());
}

TEST_CASE("a world boss turns damage into coins and loses no hit points") {
    Arena arena;
    const auto boss = arena.Ready("Bosses/Corona");
    const auto stage = Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>();
    stage->mActivityType_ = ActivityType::eWorldBoss;
    Manager<CurrentBattle>().mGameModeType_ = GameModeType::eActivityMode;
    boss->ChangeHp(-12000);
    boss->ChangeHp(0);
    CHECK(Manager<WorldBossRun>().AtkWorldBossDamage() == 12000);
    CHECK(Manager<WorldBossRun>().GetCoinByDamage() == 7000);
    CHECK(boss->GetHp() == boss->GetMaxHp());
}

TEST_CASE("a row's numbers are scaled, and stop at the top of their range") {
    CHECK(EnemyScaling{.chaseStage = 3}.Apply(1000, 1000).hp == 1000);
    const EnemyStats chased = EnemyScaling{.chaseStage = 4}.Apply(1000, 1000);
    CHECK(chased.hp == doctest::Approx(8560).epsilon(0.001));
    CHECK(chased.attack == doctest::Approx(1352).epsilon(0.001));
    // 1000 x (1 + 1) x 1.5 x 0.5 x 0.8 = 1200: stage and own values are percentages, and honorHp
    // is a change of -20 percent.
    CHECK(EnemyScaling{.hpRise = 1, .stage = {{150, 100}}, .own = {50, 100}, .honorHp = -20}.Apply(1000, 1).hp == 1200);

    // 1e9 x 3 is beyond a 32-bit int, so it is capped. A stage value of 50 lowers nothing here, as
    // the attack of 10 shows.
    const EnemyStats huge = EnemyScaling{.hpRise = 2, .stage = {{50, 50}}}.Apply(1'000'000'000, 10);
    CHECK(huge.hp == INT32_MAX);
    CHECK(huge.attack == 10);
}
