/*
 * Fires lasers from real emitters and checks their geometry, timing and damage. The fixture writes
 * a one-shot emitter asset, fires it and hands back the laser found below the gun, which the tests
 * then move, pause or destroy. Beams have their full reach when they are handed back, while rays
 * grow from frame to frame. A target's radius is 0.2, so a laser that stops at one ends short of
 * its centre. The last case mounts complete weapons and looks at pictures of them.
 */
#include <doctest/doctest.h>

#include "FiringRange.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/lasers/NormalLaser.h"
#include "battle/bullets/lasers/NormalLaserAsset.h"
#include "battle/bullets/lasers/RayLaser.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "support/Screenshot.h"

using doctest::Approx;

namespace {

struct LaserRange : FiringRange {
    /// One of the player's lasers, at the end of the frame in which it was fired.
    template <class Kind>
    Handle<Kind> Light(std::string_view asset, std::string_view settings, Vec2 position, float angle) {
        // The path is the same for every laser, so a second one in the same range replaces the
        // file. Angle 0 points up and positive angles turn to the left, as the zigzag from 45
        // degrees shows.
        AddFile("Test/Laser.xml", fmt::format(R"(
            <BulletEmitterAsset collideLayer="PlayerBulletOnly" emitCount="1" emitAngle="{}">
              <bulletAsset class="{}" holdWidth="0.05" {}/>
            </BulletEmitterAsset>)",
                                              angle, asset, settings));
        gun = GunFrom("Test/Laser", position);
        gun->SetAttackValue(10.f);
        // The laser exists only once the gun has fired, so the search below the gun has to come
        // after this step.
        Step();
        return gun->GetComponentInChildren<Kind>();
    }
    Handle<NormalLaser> Beam(std::string_view settings, Vec2 position = {}, float angle = 0.f) {
        return Light<NormalLaser>("NormalLaserAsset", fmt::format(R"(isGenerateCollider="true" {})", settings),
                                  position, angle);
    }
    Handle<RayLaser> Ray(std::string_view settings) { return Light<RayLaser>("RayLaserAssert", settings, {}, 0.f); }

    /// Their inner faces are at -2 and 2.
    void AddSideEdges() {
        Spawn(R"(<Node layer="15" position="-2.5 0"><BoxCollider size="1 40"/></Node>)");
        Spawn(R"(<Node layer="16" position="2.5 0"><BoxCollider size="1 40"/></Node>)");
    }

    // The emitter of the latest laser. It is null until Light has run, and the laser goes when it
    // is destroyed.
    Handle<BulletEmitter> gun;
};

// Compares x and y only; z is dropped.
bool Near(Vec3 point, Vec2 expected, float tolerance = 0.001f) {
    return glm::distance(Vec2(point), expected) <= tolerance;
}

}  // namespace

TEST_CASE_FIXTURE(LaserRange,
                  "a piercing beam hits each target on its own clock, with its share of the emitter's attack") {
    const auto first = Target({0, 2});
    const auto aside = Target({1, 2});
    Beam(R"(attackEffectCheckTimer="0.5" attackPercent="50" collideEffectPrefabObject="@Effects/Lasers/CoolHit")");
    Step(3);
    // The effect sits on the near edge of the target, 0.2 below its centre at 2.
    CHECK(Near(Scenes::Find("CoolHit")->Position(), {0, 1.8f}));

    RunSeconds(0.3);
    const auto late = Target({0, 4});
    gun->SetAttackValue(30.f);
    RunSeconds(0.3);
    CHECK(first->damage == 5 + 15);
    CHECK(late->damage == 15);
    CHECK(aside->hits == 0);
}

TEST_CASE_FIXTURE(LaserRange, "a blocked beam ends at an obstacle within 10 units, even beyond its own length") {
    const auto target = Target({0, 0});
    const auto laser = Beam(R"(isPenetration="false" maxLength="5")");
    // The near edge lies at the given distance. At 3 and 8 the beam ends there, although 8 exceeds
    // its length of 5; at 12 the obstacle is out of reach, so the beam keeps its 5 and hits
    // nothing.
    for (const auto& [distance, length] : {std::pair{3.f, 3.f}, {8.f, 8.f}, {12.f, 5.f}}) {
        target->GetNode().SetPosition({0, distance + 0.2f, 0});
        target->hits = 0;
        Step(4);
        CHECK(Near(laser->Line().points[1], {0, length}));
        CHECK((target->hits > 0) == (distance == length));
    }
}

TEST_CASE_FIXTURE(LaserRange, "a beam swells, holds and fades, ignores a pause, and goes with all its parts") {
    const auto laser = Beam(R"(timeStartToHold="0.5" timeHold="1" timeHoldToEnd="0.5" endWidth="0.01" liveTime="3"
                               isFlexible="true" flexibleClipCount="4" showLaserTrail="true")");
    const Handle<Node> trail = laser->TrailObject();
    // This beam has a lifetime, so the pause of its gun must not stop its phases. An endless beam
    // does go dark.
    gun->Pause();
    Step(16);
    // The checks fall halfway through the swelling, where the width is half of 0.05, then in the
    // hold between 0.5 and 1.5 seconds, then after the fade ends at 2, and last beyond the life of
    // 3.
    CHECK(laser->Line().startWidth == Approx(0.025));
    RunSeconds(1);
    CHECK(laser->Line().startWidth == Approx(0.05));
    RunSeconds(1.5);
    CHECK(laser->Line().startWidth == Approx(0.01));
    RunSeconds(0.4);
    CHECK_FALSE(laser);
    CHECK_FALSE(trail);
    CHECK_FALSE(Scenes::Find("FlexibleColliderObject"));
    CHECK(owner->flying == 0);
}

TEST_CASE_FIXTURE(LaserRange, "an endless beam is harmless while its emitter is paused") {
    const auto target = Target({0, 2});
    Handle<NormalLaser> laser;
    SUBCASE("straight") {
        laser = Beam("");
    }
    SUBCASE("flexible") {
        laser = Beam(R"(isFlexible="true" flexibleClipCount="4")");
    }
    SUBCASE("rebounding") {
        laser = Beam(R"(useScreenReboundMode="true")");
    }
    Step(5);
    gun->Pause();
    // Takes the hits so far and sets the count to zero, so the next check sees only hits made
    // during the pause.
    CHECK(std::exchange(target->hits, 0) > 0);
    RunSeconds(0.5);
    CHECK(target->hits == 0);
    CHECK(laser->Line().startWidth == 0.f);

    gun->Resume();
    RunSeconds(0.5);
    CHECK(target->hits > 0);
    CHECK(laser->Line().startWidth == Approx(0.05));
}

// At 45 degrees a leg rises as far as it goes sideways: from the origin to (-2, 2), then 4 across
// and 4 up to (2, 6), then to (-2, 10). Two rebounds therefore make three segments.
TEST_CASE_FIXTURE(LaserRange, "a rebounding beam zigzags between the edges until it meets a target") {
    AddSideEdges();
    const auto laser = Beam(R"(useScreenReboundMode="true" screenReboundTime="2" isPenetration="false")", {}, 45);
    Step();
    const auto segments = laser->GetNode().Children();
    const auto endOf = [&](int segment) { return segments[segment]->GetComponent<LineRenderer>()->points.at(1); };
    CHECK(Near(endOf(0), {-2, 2}, 0.1f));
    CHECK(Near(endOf(1), {2, 6}, 0.1f));
    CHECK(Near(endOf(2), {-2, 10}, 0.1f));

    const auto target = Target({0, 4});
    Step(3);
    // The target's centre lies on the second leg. The leg stops 0.2 before it along the diagonal,
    // which is 0.14 on both axes, and the third segment is switched off.
    CHECK(Near(endOf(1), {-0.14f, 3.86f}, 0.1f));
    CHECK_FALSE(segments[2]->IsActive());
    CHECK(target->hits > 0);
}

TEST_CASE_FIXTURE(LaserRange,
                  "a flexible beam starts straight at its emitter, and lags behind it unless it is locked") {
    const std::string chain = R"(isFlexible="true" flexibleClipCount="5" flexibleMovementRate="0.2")";
    // A free point closes a fifth of the gap in a frame: from 3 towards 4 that is 3.2. A locked
    // one follows at once. The first point is at the emitter either way.
    float secondX = 3.2f;
    Handle<NormalLaser> laser;
    SUBCASE("free") {
        laser = Beam(chain, {3, 0});
    }
    SUBCASE("locked") {
        laser = Beam(chain + R"( flexibleMovementLock="true")", {3, 0});
        secondX = 4.f;
    }
    // Checked before the gun moves: the chain must start out straight above x 3 and not trail in
    // from somewhere else.
    CHECK(Near(laser->Line().points[4], {3, 8}));
    Step();
    gun->GetNode().SetPosition({4, 0, 0});
    Step();
    CHECK(Near(laser->Line().points[0], {4, 0}));
    CHECK(Near(laser->Line().points[1], {secondX, 2}));
}

TEST_CASE_FIXTURE(LaserRange, "a trail reaches back to where the beam was some frames ago") {
    const auto laser = Beam(R"(showLaserTrail="true" laserTrailDelayFrameCount="5")");
    const Mesh& mesh = *laser->TrailObject()->GetComponent<MeshRenderer>()->mesh;
    for (int frame = 0; frame < 12; ++frame) {
        gun->GetNode().SetPosition({frame, 0, 0});
        Step();
        // The beam still stands at its starting place, so there is no area for a trail to cover
        // yet.
        if (frame == 0) continue;
        REQUIRE(mesh.vertices.size() == 4);
        CHECK(Near(mesh.vertices[1].position, {frame, 10}));
        // The far edge is five frames old: in frame 8 it stands at x 3. Up to frame 5 it stays at
        // the start, x 0.
        CHECK(Near(mesh.vertices[3].position, {std::max(frame - 5, 0), 10}));
    }
}

TEST_CASE_FIXTURE(LaserRange, "an easing ray closes seven tenths of its gap in each frame") {
    const auto ray = Ray(R"(isRay="false")");
    // Of the full 10, the first frame covers 7. Then 0.7 of the remaining 3 adds 2.1, and 0.7 of
    // 0.9 adds 0.63. The first frame has already passed when the ray is handed back.
    for (const double length : {7.0, 9.1, 9.73}) {
        CHECK(ray->Length() == Approx(length));
        Step();
    }
}

TEST_CASE_FIXTURE(LaserRange,
                  "a ray hits only the nearest enemy, at its emitter's rate, and grows on when that is gone") {
    const auto nearer = Target({0, 4.225f});
    const auto farther = Target({0, 6});
    const auto ray = Ray(R"(attackEffectCheckTimer="0.5")");
    // Halves the interval of 0.5 seconds to 0.25. The ray first has to grow to the target, and
    // four hits then fit into 1.2 seconds; the unchanged interval would leave room for three at
    // most.
    gun->SetEmitIntervalTimeEachWaveChangePercentValue(0.5f);
    RunSeconds(1.2);
    // The target's edge is at 4.025. The ray stops 0.025 before it, as much as half its width of
    // 0.05.
    CHECK(ray->Length() == Approx(4).epsilon(0.001));
    CHECK(nearer->hits == 4);
    CHECK(farther->hits == 0);

    nearer->GetNode().Destroy();
    RunSeconds(0.3);
    CHECK(farther->hits == 1);

    gun->GetNode().DestroyNow();
    // The ray goes with its gun while the target lives on, so a callback left on the target would
    // outlast the ray it belongs to.
    CHECK_FALSE(farther->OnDead.HasListeners());
}

TEST_CASE_FIXTURE(LaserRange, "a paused ray retracts, and grows anew") {
    const auto ray = Ray("");
    RunSeconds(1);
    // Placed right before the pause with no step between, so the ray has no frame in which it
    // could hit it.
    const auto target = Target({0, 1});
    gun->Pause();
    RunSeconds(1);
    CHECK(ray->Length() == 0.f);
    CHECK(target->hits == 0);
    gun->Resume();
    Step();
    // A single frame's growth from zero, and still short of the target's edge at 0.8.
    CHECK(ray->Length() == Approx(0.25));
}

TEST_CASE("a laser asset that takes another's settings keeps its share of the attack") {
    NormalLaserAsset mine, other;
    mine.mAttackPercent_ = 40;
    other.mMaxLength_ = 3.f;
    mine.Clone(other);
    CHECK(mine.mMaxLength_ == 3.f);
    CHECK(mine.mAttackPercent_ == 40);
}

TEST_CASE_FIXTURE(LaserRange,
                  "the lasers can be seen under the battle's camera, and the enemies' warn before they hurt") {
    Spawn(R"(<Node tag="MainCamera" position="0 -0.1 -5.64" rotation="-20 0 0">
        <Camera orthographic="false" fieldOfView="60" background="#0B1026"/></Node>)");
    AddSideEdges();
    const auto mount = [](std::string_view weapon, Vec2 position) {
        const Handle<BulletEmitterGroup> group = Node::Create("Weapon")->AddComponent<BulletEmitterGroup>();
        group->GetNode().SetPosition(Vec3(position, 0.f));
        group->mBulletEmitterGroupAsset_ = Assets::Load<BulletEmitterGroupAsset>(weapon);
        group->CreateBulletEmitterFromBulletEmitterGroupAsset();
        group->CreateBehaviourTreeModel();
        return Handle(&group->GetNode());
    };

    SUBCASE("the player's") {
        const auto target = Target({1.2f, 3});
        mount("Weapons/Player/LaserLance", {-1.2f, -0.5f});
        mount("Weapons/Player/LaserRicochet", {0.5f, -0.5f});
        mount("Weapons/Player/LaserRay", {1.2f, -0.5f});
        const Handle<Node> whip = mount("Weapons/Player/LaserWhip", {0, -0.5f});
        for (int frame = 0; frame < 80; ++frame) {
            // Swings the whip between x -0.8 and 0, so that it bends in the picture.
            whip->SetPosition({-0.4f + 0.4f * std::sin(frame * 0.2f), -0.5f, 0});
            Step();
        }
        Screenshot().Keep("lasers-player");
        CHECK(target->hits > 0);
    }
    SUBCASE("the enemies'") {
        const auto plane = Target({0, -0.5f}, BattleLayer::ePlayer);
        // The weapons stand 0.8 apart from -1.6 to 1.6, which puts the third right above the
        // plane.
        float x = -2.4f;
        for (const char* kind : {"Sweep", "Cannon", "Prism", "Drill", "Lash"}) {
            mount(fmt::format("Weapons/Enemy/Laser{}", kind), {x += 0.8f, 5.2f});
        }
        RunSeconds(0.75);
        Screenshot().Keep("lasers-warning");
        CHECK(plane->hits == 0);
        RunSeconds(1.1);
        const Screenshot screen;
        screen.Keep("lasers-enemy");
        CHECK(screen.Count({0, 0, 720, 1280}, "#FF2E88") > 500);
        CHECK(plane->hits > 0);

        // By now the first attack has been counted. Clearing the hits shows that the weapons
        // strike again later on.
        RunSeconds(2);
        plane->hits = 0;
        RunSeconds(2);
        CHECK(plane->hits > 0);
    }
}
