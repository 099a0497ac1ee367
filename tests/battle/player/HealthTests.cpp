#include "Cockpit.h"

TEST_CASE("a hit protects the plane for a second") {
    Cockpit game;
    Player& plane = game.TakeOff();
    game.Hit(plane, 50);
    const int wounded = plane.mHp_;
    CHECK(wounded <= plane.mMaxHp_ - 50);
    game.RunSeconds(0.9);
    game.Hit(plane, 50);
    CHECK(plane.mHp_ == wounded);
    game.RunSeconds(0.2);
    game.Hit(plane, 50);
    CHECK(plane.mHp_ < wounded);
}

TEST_CASE("a free revive makes the plane whole and protects it for five seconds") {
    Cockpit game;
    Player& plane = game.TakeOff();
    Manager<CurrentBattle>().mPlayerRemainingRebornTime_ = 1;
    game.Hit(plane, 1e6f);
    const double revivedAt = Time::Now();
    CHECK(plane.mHp_ == plane.mMaxHp_);
    CHECK(Manager<CurrentBattle>().mPlayerRemainingRebornTime_ == 0);
    REQUIRE(game.RunUntil([&] { return !plane.IsInBeAttackProtectState(); }));
    CHECK(Time::Now() - revivedAt == doctest::Approx(5).epsilon(0.02));
}

TEST_CASE("a lethal hit is survived once by the revival share, and always in the first waves of the first battle") {
    Cockpit game;
    Player& plane = game.TakeOff();
    plane.mHp_ = 500, plane.mMaxHp_ = 1000;
    plane.mRemainingGenXing = 0.3f;
    plane.ChangeHp(-600);
    CHECK(plane.mHp_ == 800);
    CHECK(plane.mRemainingGenXing == 0.f);

    Manager<CurrentBattle>().mFirstPlayTag_ = true;
    plane.ChangeHp(-5000);
    CHECK(plane.mHp_ == 1);
}

TEST_CASE("even a sure dodge fails about nine times in a hundred, and never comes twice in a second") {
    Cockpit game;
    Player& plane = game.TakeOff();
    plane.SetPlayerDodgeVal(2.f);
    int dodges = 0;
    for (int roll = 0; roll < 2000; ++roll) {
        plane.DoIgnoreCheckDodgeTimeLogic(1.1f);
        plane.DoCheckDodgeLogic();
        if (!plane.mIsDodgeOneAtkTime_) continue;
        ++dodges;
        plane.DoCheckDodgeLogic();
        REQUIRE_FALSE(plane.mIsDodgeOneAtkTime_);
    }
    CHECK(std::abs(dodges - 1820) < 45);
}
