/*
 * Tests how the plane loses, keeps and regains health. Each case takes a plane from the Cockpit,
 * sets its fields or the battle's state directly, and hits it or calls its logic. A hit opens a
 * spell of protection, so a case that wants the next hit to count lets more than a second pass.
 * The honor road's events have to be in place before TakeOff, because the set-up reads them.
 */
#include "Cockpit.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/stages/StageData.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/catalogues/ModeCatalogue.h"

TEST_CASE("a hit protects the plane for a second") {
    Cockpit game;
    Player& plane = game.TakeOff();
    game.Hit(plane, 50);
    const int wounded = plane.mHp_;
    CHECK(wounded <= plane.mMaxHp_ - 50);
    game.RunSeconds(0.9);
    game.Hit(plane, 50);
    CHECK(plane.mHp_ == wounded);
    // That makes 1.1 seconds since the first hit; the one at 0.9 must not have renewed the
    // protection.
    game.RunSeconds(0.2);
    game.Hit(plane, 50);
    CHECK(plane.mHp_ < wounded);
}

TEST_CASE("a free revive makes the plane whole and protects it for five seconds") {
    Cockpit game;
    Player& plane = game.TakeOff();
    Manager<CurrentBattle>().mPlayerRemainingRebornTime_ = 1;
    game.Hit(plane, 1e6f);
    // Taken straight after the hit, because the revival happens within the same call.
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
    // The share is of full health and is added to what was left before the blow: 500 + 0.3 * 1000
    // = 800. It is used up by this.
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
        // Winds the waiting time between dodges on by 1.1 seconds without running the game, so
        // that only chance decides the next roll.
        plane.DoIgnoreCheckDodgeTimeLogic(1.1f);
        plane.DoCheckDodgeLogic();
        if (!plane.mIsDodgeOneAtkTime_) continue;
        ++dodges;
        plane.DoCheckDodgeLogic();
        REQUIRE_FALSE(plane.mIsDodgeOneAtkTime_);
    }
    // 2000 rolls at 91 percent give 1820 on average with a deviation of about 13, so 45 leaves
    // room for some three and a half of them.
    CHECK(std::abs(dodges - 1820) < 45);
}

TEST_CASE("the events of the honor road act on the plane from its set-up") {
    using enum HonorRoadEventType;
    Cockpit game;
    const auto stage = Running<StageCatalogue>().mCurrentStageData_ = std::make_shared<StageData>();
    Manager<CurrentBattle>().mGameModeType_ = GameModeType::eHonorRoadMode;
    for (const HonorRoadEventType type : {eDodgeRate, eBulletDamage, eOneShotKill}) {
        // The catalogue and event share one object, so what is set below is seen by the plane's
        // set-up.
        const auto event = Running<ModeCatalogue>().mHonorRoadEventDataList_[type] =
            std::make_shared<HonorRoadEventData>();
        event->mBuffType_ = HonorRoadEventData::BuffType::eDebuff;
        event->mDebuffValue_ = 10;
        stage->mHREventDataTupleList_.push_back({static_cast<int>(type), 0, 0});
    }

    const Player& plane = game.TakeOff();
    CHECK(plane.mMaxHp_ == 1);
    CHECK(plane.GetBulletAttackerReduceHurtPercentValue() == doctest::Approx(0.1));
    CHECK(plane.GetDodgeChanceValue() == doctest::Approx(plane.mDodgeChanceBakVal_ - 0.1));
}

TEST_CASE("a wounded plane gains what its maximum gains, and never has more than it") {
    Cockpit game;
    Player& plane = game.TakeOff();
    const int maximum = plane.mMaxHp_;
    plane.mHp_ = maximum - 50;
    game.Hold(StageSkillType::ePlayerMaxHpChange, 1);
    plane.RefreshMaxHp(false);
    // The gain must be over 50, or the plane would still be at or below the old maximum and the
    // last check would not show health being cut down to it.
    CHECK(plane.mMaxHp_ > maximum + 50);
    CHECK(plane.mHp_ == plane.mMaxHp_ - 50);

    Running<HeldSkills>().mAllGettedStageSkillDic_.clear();
    plane.RefreshMaxHp(false);
    CHECK(plane.mHp_ == maximum);
}

TEST_CASE("the plane's armour against bullets and against bodies each takes only from its own kind of attacker") {
    Cockpit game;
    Player& plane = game.TakeOff();
    // Negative shares take damage off: of 1000, a bullet leaves 500 and a body 750. The checks
    // allow up to 9 more.
    plane.mBulletAttackerReduceHurtPercentValue_ = -0.5f;
    plane.mObjectAttackerReduceHurtPercentValue_ = -0.25f;
    struct Case {
        const char* attacker;
        int layer;
        int least;
    };
    for (const Case& hit : {Case{"a bullet", BattleLayer::eEnemyNormalBullet, 500},
                            Case{"a body", BattleLayer::eEnemy, 750}, Case{"anything else", 0, 1000}}) {
        CAPTURE(hit.attacker);
        plane.mMaxHp_ = plane.mHp_ = 100'000;
        // Outlasts the protection from the round before.
        game.RunSeconds(1.1);
        const auto attacker = Node::Create("Attacker")->AddComponent<AttackerAndAttackable>();
        attacker->GetNode().SetLayer(hit.layer);
        attacker->SetAttackValue(1000);
        plane.DoBeAttackLogic(attacker);
        const int loss = 100'000 - plane.mHp_;
        CHECK(loss >= hit.least);
        CHECK(loss <= hit.least + 9);
    }
}
