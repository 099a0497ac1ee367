/*
 * Runs emitters and weapons in a simulated scene and reads the outcome from the bullets recorded
 * by their attack family. Single emitters come from the range's guns, while weapons are groups
 * built from a small asset file written by the helper below. Time advances only through Step and
 * RunSeconds, so values set between two such calls affect what is fired later. The cases cover fan
 * angles, wave counting, delays and lifetimes, copying of assets, ownership and the bonus for
 * staying on a target.
 */
#include <doctest/doctest.h>

#include "FiringRange.h"
#include "battle/bullets/Aim.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/emitters/ShapeBulletEmitter.h"
#include "battle/bullets/normal/NormalBulletAsset.h"

namespace {

// Writes its asset to one fixed path, so a second call in the same range replaces the file. The
// asset must be assigned before the emitters are created from it. Without a parent the weapon has
// no owner above it to find, and a test then names the attack family itself.
Handle<BulletEmitterGroup> Weapon(FiringRange& range, std::string_view attributes, Handle<Node> parent = {}) {
    range.AddFile("Test/Weapon.xml",
                  fmt::format(R"(<Include path="Weapons/Single" emitter="Emitters/Enemy/Spiral" {}/>)", attributes));
    const auto group = Node::Create("Weapon", parent)->AddComponent<BulletEmitterGroup>();
    group->mBulletEmitterGroupAsset_ = Assets::Load<BulletEmitterGroupAsset>("Test/Weapon");
    group->CreateBulletEmitterFromBulletEmitterGroupAsset();
    return group;
}

}  // namespace

TEST_CASE("a volley shares its range out, and extra bullets continue the fan") {
    FiringRange range;
    // Five bullets share 100 degrees in steps of 20 around 180, which gives 140 to 220. The two
    // extra ones go on at 240 and 260 instead of narrowing the steps or centring the fan again.
    range.Gun(R"(count="5" range="100" emitAngle="180")")->SetBulletCountOneWaveChangeValue(2);
    range.Step();
    std::vector<int> angles;
    for (const auto& bullet : range.owner->fired)
        angles.push_back(RoundToInt(Repeat(Aim::AngleOf(bullet->GetNormal()), 360)));
    CHECK(angles == std::vector{140, 160, 180, 200, 220, 240, 260});
}

TEST_CASE("the creation point turns with the emitter") {
    FiringRange range;
    // The distance of 2 comes from the radius, and the quarter turn of the node brings the point
    // onto the y axis. If the rotation were ignored, the bullet would appear on the x axis.
    range.Gun(R"(createBulletAngle="90" createBulletRadius="2")")->GetNode().SetEuler({0, 0, 90});
    range.Step();
    CHECK(glm::distance(range.owner->fired.at(0)->GetNode().Position(), Vec3(0, 2, 0)) < 1e-4f);
}

// The body runs once for each subcase. With no interval a step makes one volley, so 3 times 2
// volleys take six steps, and a paused gun uses up its volleys at the same pace without creating
// bullets.
TEST_CASE("three waves of two volleys end at the sixth, fired or not, and a reset starts them over") {
    FiringRange range;
    const auto gun = range.Gun(R"(emitCount="3" emitCountEachWave="2" every="0")");
    int fifths = 0;
    gun->BulletEmitOneWaveCallBack_.Add([&] { ++fifths; });
    bool fires = false;
    SUBCASE("firing") {
        fires = true;
    }
    SUBCASE("silent") {
        gun->mIsPauseEmit = true;
    }

    for (int round = 1; round <= 2; ++round) {
        range.Step(5);
        CHECK(gun->ActivedSelf());
        range.Step();
        CHECK_FALSE(gun->ActivedSelf());
        // These further steps show that an ended gun adds nothing: the total stays at 6 after the
        // first round and 12 after the second.
        range.Step(5);
        CHECK(range.owner->fired.size() == (fires ? 6 * round : 0));
        CHECK(fifths == (fires ? round : 0));
        gun->Reset(true);
    }
}

// The delay ends at 1 second and the life at 2. At 1.5 the gun could fire but has no target, at
// 1.9 it has fired and still exists, and at 2.1 it is gone. A life counted from creation would
// have ended at 1.
TEST_CASE("an emitter's life counts from the end of its delay, and it holds fire without a target") {
    FiringRange range;
    const auto gun = range.Gun(R"(createDelayTime="1" liveTime="1" destoryType="eDestory" emitCheckTargetExist="true"
                                  emitCheckTargetLayer="Enemy")");
    range.RunSeconds(1.5);
    CHECK(range.owner->fired.empty());
    range.Target({3, 0});
    range.RunSeconds(0.4);
    CHECK(gun);
    CHECK_FALSE(range.owner->fired.empty());
    range.RunSeconds(0.2);
    CHECK_FALSE(gun);
}

TEST_CASE("an aimed emitter's first shot finds the player") {
    FiringRange range;
    const auto player = range.Target({-2, -1}, BattleLayer::ePlayer);
    range.GunFrom("Emitters/Enemy/Aimed");
    range.RunSeconds(2);
    CHECK(player->hits == 1);
}

TEST_CASE("copying an asset takes the pattern and the bullet, but not the aiming") {
    FiringRange range;
    const auto rocket = Assets::Load<BulletEmitterAsset>("Emitters/Enemy/Rocket");
    const auto copy = Assets::Load<BulletEmitterAsset>("Emitters/Enemy/Aimed")->Clone();
    // With no bullet asset of its own, the copy has to get one from the rocket. The pointers must
    // differ afterwards, or changing one emitter's bullet would change the other's too.
    copy->mBulletAsset_ = nullptr;
    copy->Clone(*rocket);
    CHECK(copy->mEnableFollowMode_);
    CHECK(copy->mEmitIntervalTimeEachWave_ == 3.5f);
    CHECK(copy->mBulletAsset_ != rocket->mBulletAsset_);
    CHECK(dynamic_cast<NormalBulletAsset&>(*copy->mBulletAsset_).mFollowLayer_ == 512);
}

// No attack family is set here: the bullets reach the plane's record because the weapon sits below
// its node. The first step fires a bullet before the new values are set, and that one must keep
// its attack of 1.
TEST_CASE("a weapon finds its owner, and its values reach only the bullets fired afterwards") {
    FiringRange range;
    const auto plane = range.Target({});
    const auto weapon = Weapon(range, "", plane->GetNode());
    range.Step();
    weapon->SetAttackValue(100);
    weapon->AddBufCreatorByType({.mType_ = BufType::eIce});
    range.RunSeconds(0.3);
    CHECK(plane->fired.at(0)->GetAttackValue() == 1);
    CHECK(plane->fired.back()->GetAttackValue() == 100);
    CHECK(plane->fired.back()->IsTypeOfBufCreatorExist(BufType::eIce));
    CHECK(plane->fired.back()->GetRootAttacker() == weapon);
}

// Both ways end the weapon in the third second. By time, 2.5 seconds have passed by then; by
// damage, hits of 4.9 add up to 9.8 after two, just under 10, and to 14.7 after three. The fourth
// round shows that the death is not reported again.
TEST_CASE("a weapon ends once, by time or by damage, and a reset brings it back") {
    FiringRange range;
    bool isShotDown = false;
    SUBCASE("by time") {}
    SUBCASE("by damage") {
        isShotDown = true;
    }
    const auto weapon = Weapon(range, isShotDown ? R"(liveType="eHp" maxHp="10")" : R"(liveTime="2.5")");
    weapon->mDeadOrLiveTimeEndLinkedObject_ = Node::Create();
    int deaths = 0;
    weapon->OnDead.Add([&](Handle<Node>) { ++deaths; });
    range.owner->SetAttackValue(4.9f);
    for (int second = 1; second <= 4; ++second) {
        range.RunSeconds(1);
        weapon->DoBeAttackLogic(range.owner);
        CHECK(deaths == (second >= 3));
    }
    CHECK_FALSE(weapon->mDeadOrLiveTimeEndLinkedObject_);
    CHECK_FALSE(weapon->GetEmitterByIndex(0)->Actived());

    weapon->Reset(false);
    // The weapon was built without a parent, so this is what brings its new bullets onto the
    // owner's record.
    weapon->SetAttackFamily(range.owner);
    range.Step();
    CHECK_FALSE(range.owner->fired.empty());
}

TEST_CASE("staying on one target earns a growing bonus, which a pause or another target ends") {
    FiringRange range;
    const auto weapon = Weapon(range, "");
    const auto emitter = weapon->GetEmitterByIndex(0);
    const auto target = range.Target({}), other = range.Target({});
    weapon->SetCumulativeReduceHurtPercentValue(0.5f);
    // The bonus is read after the hit has been taken, so it already includes that hit.
    const auto hit = [&](Handle<Dummy> victim) {
        victim->DoBeAttackLogic(emitter);
        return emitter->GetCumulativeIncreasePercent(emitter, victim);
    };
    // With a hit every second, the factor is the seconds since the first hit minus one, kept
    // between 0 and 7. The third hit gives 0.5 * 1 / 7, about 0.07, and the ninth reaches the full
    // 0.5, where it stays.
    for (const float factor : {0, 0, 1, 2, 3, 4, 5, 6, 7, 7}) {
        CHECK(hit(target) == doctest::Approx(0.5f * factor / 7).epsilon(0.001));
        range.RunSeconds(1);
    }
    SUBCASE("a pause") {
        // Together with the last second of the loop, this leaves 3 seconds without a hit.
        range.RunSeconds(2);
    }
    SUBCASE("another target") {
        CHECK(hit(other) == 0);
    }
    CHECK(hit(target) == 0);
}

// The second bullet starts at 0.5 and needs 1 second, so both are in place at 1.5. At 1.4 the
// first, there since 0.2, must not have moved on. At 2.5 both have flown for 1 second at speed 1,
// which puts them at y 1, still one unit apart.
TEST_CASE("a figure's bullets wait at their points until the last has arrived") {
    FiringRange range;
    const auto shape = range.Spawn(R"(<Node><ShapeBulletEmitter>
        <asset class="NormalBulletAsset" prototypeObject="@Bullets/Enemy/Orb" startSpeed="1" scale="1" addToFatherTransform="true"/>
        <data>
          <Bullet toPositionTime="0.2" position="1 0 0" normal="0 1 0"/>
          <Bullet time="0.5" toPositionTime="1" position="2 0 0" normal="0 1 0"/>
        </data></ShapeBulletEmitter></Node>)");
    range.RunSeconds(1.4);
    CHECK(shape->Child(0)->Position() == Vec3(1, 0, 0));
    range.RunSeconds(1.1);
    CHECK(shape->Child(0)->Position().y == doctest::Approx(1).epsilon(0.05));
    CHECK(glm::distance(shape->Child(1)->Position(), shape->Child(0)->Position() + kRight) < 0.02f);
}
