/*
 * Follows single bullets from the shot to their end and checks whom they hit, how they steer and
 * what they leave behind. Shoot hands over a bullet before it has moved, so a test can still alter
 * it. Bullets come from a pool: an ended one has an inactive node and its handle can still be
 * read. The owner's record tells how many are flying, and that includes any that a bullet itself
 * creates.
 */
#include <doctest/doctest.h>

#include "FiringRange.h"
#include "battle/bullets/normal/BulletResistProperty.h"
#include "framework/pools/PoolManager.h"

namespace {

// Goes inside the bullet's asset and makes it burst into three pellets, once.
constexpr std::string_view kSplits = R"(<deadCreateBulletEmitterAssetList>
    <Include path="Emitters/PlayerGun" bullet="Pellet" count="3" emitCount="1"/></deadCreateBulletEmitterAssetList>)";

int SparksShown() {
    return PoolManager::GetInstance()->GetHotLevel(Assets::LoadPrefab("Effects/HitSpark"));
}

// Takes an inactive node as the sign of a returned bullet. A missile that lingers for its trail
// does not count yet, although its body is hidden.
bool IsPooled(Handle<NormalBullet> bullet) {
    return !bullet->GetNode().IsActive();
}

}  // namespace

TEST_CASE("a bullet hits as many enemies as it is allowed contacts") {
    for (const int contacts : {0, 1, 3}) {
        CAPTURE(contacts);
        FiringRange range;
        const std::array line{range.Target({0, 1}), range.Target({0, 2}), range.Target({0, 3}), range.Target({0, 4})};
        const auto bullet = range.Shoot(fmt::format(R"(vaildCollideTime="{}" attackPercent="50")", contacts));
        range.RunSeconds(1);
        // An attack of 1 at 50 percent does 0.5 to a target. With three contacts the fourth enemy
        // is spared; with none allowed the bullet passes them all and flies on.
        for (int i = 0; i < std::ssize(line); ++i) CHECK(line[i]->damage == (i < contacts ? 0.5f : 0.f));
        CHECK(IsPooled(bullet) == (contacts > 0));
    }
}

TEST_CASE("a missile that lingers for its trail hits only one of two enemies, and comes back whole") {
    FiringRange range;
    // Both targets share one place, so the missile touches them together and has to settle for
    // one.
    const auto first = range.Target({0, 1}), second = range.Target({0, 1});
    const auto missile = range.Shoot(R"(prototypeObject="@Bullets/Player/Missile")");
    range.RunSeconds(0.25);
    CHECK(first->hits + second->hits == 1);
    CHECK_FALSE(IsPooled(missile));
    CHECK_FALSE(missile->GetNode().Find("Body")->IsActive());
    range.RunSeconds(0.3);
    // The same object comes back from the pool, so whatever its last flight hid or used up must
    // have been restored, or it would fly unseen or hit nothing.
    CHECK(range.Shoot(R"(prototypeObject="@Bullets/Player/Missile")") == missile);
    CHECK(missile->GetNode().Find("Body")->IsActive());
    range.RunSeconds(0.25);
    CHECK(first->hits + second->hits == 2);
}

TEST_CASE("leaving the screen takes a bullet off its owner's record, with no death") {
    FiringRange range;
    // At speed 6 the near edge is met after about 0.13 seconds, within the 0.4 in which edges are
    // ignored. The far one comes after about 0.63 and takes the bullet out, which is why it ends
    // above y 3.
    range.Target({0, 1}, BattleLayer::eOutScreen);
    range.Target({0, 4}, BattleLayer::eOutScreen);
    const auto bullet = range.Shoot(R"(ignoreOutScreenTimer="0.4")", kSplits);
    bullet->OnDead.Add([](Handle<Node>) { FAIL_CHECK("it died"); });
    // The bullet must find its way off the owner's record even when its emitter has gone before
    // it.
    bullet->mEmitter_->GetNode().Destroy();
    REQUIRE(range.RunUntil([&] { return IsPooled(bullet); }));
    CHECK(bullet->GetNode().Position().y > 3);
    // Zero also shows that the pellets were not released, since they would be flying now.
    CHECK(range.owner->flying == 0);
    CHECK(SparksShown() == 0);
}

TEST_CASE("the cause of a bullet's death decides what it leaves") {
    using enum BulletDeadTriggerType;
    struct Case {
        BulletDeadTriggerType cause;
        bool rebounded;
        int sparks, splinters;
    };
    // A collision leaves both a spark and splinters, the end of life only splinters, and a death
    // by program only a spark. A bullet that has rebounded leaves nothing even when it collides. A
    // new range for each case keeps the counts from adding up.
    for (const Case& c : {Case{eCollision, false, 1, 3}, Case{eLiveTimeEnd, false, 0, 3}, Case{eProgram, false, 1, 0},
                          Case{eUnset, false, 0, 0}, Case{eCollision, true, 0, 0}}) {
        FiringRange range;
        const auto bullet = range.Shoot("", kSplits);
        bullet->mHadRebound_ = c.rebounded;
        bullet->SetAttackValue(7);
        bullet->SetDead(true, c.cause);
        CHECK(SparksShown() == c.sparks);
        range.Step(3);
        CHECK(range.owner->flying == c.splinters);
        // Splinters take over the attack of 7. Where there are none, the last recorded bullet is
        // the original itself.
        CHECK(range.owner->fired.back()->GetAttackValue() == 7);
    }
}

TEST_CASE("a bullet's speed steps to its bound, and it drops as many emitters as it may") {
    FiringRange range;
    const auto bullet = range.Shoot(R"(startSpeed="5" endSpeed="2" accSpeed="-1" createBulletEmitterWhenAlive="true"
                                       createBulletEmitterWhenAliveCount="2")",
                                    R"(<createBulletEmitterWhenAliveData>
        <Include path="Emitters/PlayerGun" bullet="Pellet" emitCount="1"/></createBulletEmitterWhenAliveData>)");
    // The change of -1 applies per frame, not per second, and stops at the end speed of 2.
    for (const float speed : {4, 3, 2, 2}) {
        range.Step();
        CHECK(bullet->mCurrentSpeed_ == speed);
    }
    range.RunSeconds(5);
    // The bullet itself and the two pellets it was allowed to drop.
    CHECK(range.owner->flying == 3);
}

TEST_CASE("a bullet bounces on its own edges only, and as often as it may") {
    FiringRange range;
    // The bullet passes the top edge at 1, which is not among its sides, and turns at the right
    // one. Its only rebound is then spent, so the left edge lets it through.
    range.Target({1, 0}, BattleLayer::eScreenColliderT);
    range.Target({2, 0}, BattleLayer::eScreenColliderR);
    range.Target({-1, 0}, BattleLayer::eScreenColliderL);
    const auto bullet =
        range.Shoot(R"(useScreenReboundMode="true" screenReboundSideType="eLeft|eRight" screenReboundTime="1")");
    bullet->SetNormal(kRight);
    range.RunSeconds(1);
    // Of the 6 units flown in a second, about 1.8 lead to the right edge and 4.2 back: 1.8 - 4.2 =
    // -2.4.
    CHECK(bullet->GetNode().Position().x == doctest::Approx(-2.4).epsilon(0.1));
}

TEST_CASE("a bullet that steers ends where it should") {
    struct Case {
        std::string_view bullet;
        Vec2 end;
        float within;
    };
    // The returning bullet ends exactly where it started, and the locked one on the nearer of the
    // two players. A life of 0.49 would end at 2.94, but the bullet finishes its last frame and
    // gets to 3. The follower only has to touch its target, so it may stop a little over the
    // radius of 0.2 from the centre.
    for (const Case& c :
         {Case{R"(fixedTimeReturn="true")", {0, 0}, 0}, Case{R"(enableLockPointByObject="true")", {-2, 1}, 0},
          Case{R"(liveTime="0.49")", {0, 3}, 0.01f},
          Case{R"(enableFollowMode="true" followLayer="Enemy" followTime="3" followChangeAngleRate="9")",
               {2, 2},
               0.26f}}) {
        CAPTURE(c.bullet);
        FiringRange range;
        range.Target({-5, 1}, BattleLayer::ePlayer);
        range.Target({-2, 1}, BattleLayer::ePlayer);
        range.Target({2, 2});
        const auto bullet = range.Shoot(c.bullet);
        REQUIRE(range.RunUntil([&] { return bullet->IsDead(); }));
        CHECK(glm::distance(Vec2(bullet->GetNode().Position()), c.end) <= c.within);
    }
}

TEST_CASE("other bullets cost a resistant bullet life instead of contacts") {
    FiringRange range;
    const auto tough = range.Shoot(R"(liveTime="2" vaildCollideTime="3")"), other = range.Shoot("");
    tough->GetNode().AddComponent<BulletResistProperty>();
    other->SetAttackValue(60);
    const auto relay = tough->GetComponent<BeAttackTrigger>();
    relay->BeAttack(other);
    // An attack of 60 costs 1 of the 2 seconds and none of the three contacts. The second hit uses
    // up the rest.
    CHECK(tough->GetLiveTime() == 1);
    CHECK(tough->GetCollideTimer() == 0);
    relay->BeAttack(other);
    CHECK(tough->IsDead());
}
