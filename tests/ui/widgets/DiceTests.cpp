/*
 * Tests a physical die: reading the face on top with a ray, turning to a given face, and throwing
 * it until it rests and reports its value. Most tests use a small rig with a plate for each face,
 * while one loads the board's own prefab to check which faces are drawn. A die first has to
 * settle, which records its start position, and only a throw after that leads to a call of the
 * sleeping callback.
 */
#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "support/game/NewPlayer.h"
#include "ui/widgets/dice/DiceForce.h"

namespace {

/// A die of 0.8 on a board at height 0, with a plate under each face for the ray to meet.
struct DiceBoardRig {
    // The argument replaces the force attributes as a whole, so a test can switch from the plain
    // upward force to a burst without a second board.
    explicit DiceBoardRig(const char* force = R"(force="0 300 0")") {
        game.Start();
        board = game.Spawn(Format(R"xml(<Node>
  <DiceForce diceObject="Die" torque="0 0 0" torqueRandomValue="40 80" {0}/>
  <Node name="Die" position="0 2 0"><Rigidbody3D halfSize="0.4"/>
    <Node name="Top" position="0 0.35 0"><Collider3D size="0.5 0.1 0.5"/></Node>
    <Node name="Bottom" position="0 -0.35 0"><Collider3D size="0.5 0.1 0.5"/></Node>
    <Node name="Left" position="-0.35 0 0"><Collider3D size="0.1 0.5 0.5"/></Node>
    <Node name="Right" position="0.35 0 0"><Collider3D size="0.1 0.5 0.5"/></Node>
    <Node name="Front" position="0 0 -0.35"><Collider3D size="0.5 0.5 0.1"/></Node>
    <Node name="Behind" position="0 0 0.35"><Collider3D size="0.5 0.5 0.1"/></Node>
  </Node>
</Node>)xml",
                                  force));
        dice = board->GetComponent<DiceForce>();
        die = board->FindDescendant("Die");
    }

    NewPlayer game;
    Handle<Node> board, die;
    Handle<DiceForce> dice;
};

}  // namespace

TEST_CASE("the die reads its value from the face on top, and none when it stands on an edge") {
    DiceBoardRig rig;
    // Values on opposite sides add up to seven. A quarter turn of 90 degrees about the right axis
    // brings the Front plate up and reads 5, and the opposite turn brings up Behind and reads 2.
    // At 45 degrees no face is on top, which reads as -1.
    const struct {
        float degrees;
        Vec3 axis;
        int value;
    } cases[] = {{0.f, kForward, 1}, {180.f, kForward, 6}, {-90.f, kForward, 4}, {90.f, kForward, 3},
                 {90.f, kRight, 5},  {-90.f, kRight, 2},   {45.f, kForward, -1}};
    for (const auto& one : cases) {
        CAPTURE(one.value);
        rig.die->SetRotation(AngleAxis(one.degrees, one.axis));
        CHECK(rig.dice->DiceRayCast() == one.value);
    }
}

TEST_CASE("a die at rest turns to the face that the server rolled, from whichever face it showed") {
    DiceBoardRig rig;
    // Four starting turns about one axis, each with six target faces, give 24 cases, among them
    // those where the die already shows the wanted face.
    for (const float degrees : {0.f, 90.f, 180.f, -90.f}) {
        for (int face = 1; face <= 6; ++face) {
            CAPTURE(degrees);
            CAPTURE(face);
            rig.die->SetRotation(AngleAxis(degrees, kRight));
            rig.dice->ShowFace(face);
            CHECK(rig.dice->DiceRayCast() == face);
        }
    }
}

TEST_CASE("the die's first rest marks where it stands; a throw then tells the face it lands on, once") {
    DiceBoardRig rig;
    std::vector<int> told;
    rig.dice->SetSleepingCallback([&](int value) { told.push_back(value); });
    // The die starts at height 2 and falls on its own. Coming to rest from that fall sets
    // mIsAssign_ but must not reach the callback, since nothing was thrown.
    REQUIRE(rig.game.RunUntil([&] { return rig.dice->mIsAssign_; }, 5));
    CHECK(told.empty());
    // The die's half size is 0.4 and the board lies at height 0, so the centre of a resting die is
    // at 0.4.
    CHECK(rig.dice->mDiceObjectStartPos_.y == doctest::Approx(0.4f));

    rig.dice->DoDiceThrowLogic(Vec3(0.f));
    CHECK(rig.dice->mStartThrow_);
    REQUIRE(rig.game.RunUntil([&] { return !told.empty(); }, 20));
    // Another second at rest gives a repeated report the chance to show itself, which the size
    // check would then catch.
    rig.game.RunSeconds(1);
    REQUIRE(told.size() == 1);
    CHECK(told.front() >= 1);
    CHECK(told.front() <= 6);
    CHECK(told.front() == rig.dice->DiceRayCast());

    rig.die->SetPosition(Vec3(3.f, 0.4f, 1.f));
    rig.dice->ResetDiceObjectPos();
    CHECK(rig.die->Position() == rig.dice->mDiceObjectStartPos_);
}

TEST_CASE("a burst throws the die up from below, and it still comes to rest on a face") {
    DiceBoardRig rig(R"(iflictionForceType="1" explosionForce="400" explosionRadius="5" forceRandomValue="0 0")");
    // Zero means that nothing was told yet. A die stopped on an edge would read -1, which ends the
    // wait but fails the final check.
    int told = 0;
    rig.dice->SetSleepingCallback([&](int value) { told = value; });
    REQUIRE(rig.game.RunUntil([&] { return rig.dice->mIsAssign_; }, 5));
    // The vector puts the burst one unit below, and a single step later the die must already be
    // moving upwards.
    rig.dice->DoDiceThrowLogic(Vec3(0.f, -1.f, 0.f));
    rig.game.Step();
    CHECK(rig.die->GetComponent<Rigidbody3D>()->Velocity().y > 1.f);
    REQUIRE(rig.game.RunUntil([&] { return told != 0; }, 20));
    CHECK(told >= 1);
}

TEST_CASE("the board's die shows only the faces that look at the camera, and reads the one that it turns up") {
    NewPlayer game;
    game.Start();
    const Handle<Node> model =
        Instantiate(*Assets::LoadPrefab("Activities/DiceActivity_DiceMode"), Node::Create("Stage"));
    const Handle<Node> die = model->FindDescendant("Die");
    REQUIRE(die);
    const Handle<DiceForce> dice = model->GetComponent<DiceForce>();
    REQUIRE(dice);
    // Lists the faces whose sprite is enabled, in this fixed order of names, so a whole list can
    // be compared and an extra visible face fails the check.
    const auto shown = [&] {
        std::vector<std::string> faces;
        for (const char* name : {"Top", "Bottom", "Left", "Right", "Front", "Behind"}) {
            if (die->FindDescendant(name)->GetComponentInChildren<SpriteRenderer>()->IsEnabled()) faces.push_back(name);
        }
        return faces;
    };
    // With no model camera in the scene, the view is the default one, along the forward axis.
    game.Step();
    CHECK(shown() == std::vector<std::string>{"Front"});
    // The value comes from the top and the visible face from the camera's direction, so they
    // differ: Front is drawn while Top gives 1.
    CHECK(dice->DiceRayCast() == 1);
    // Turned a quarter about the right axis, the top goes to the back and the front comes up.
    die->SetRotation(AngleAxis(90.f, kRight));
    game.Step();
    CHECK(dice->DiceRayCast() == 5);
    CHECK(shown() == std::vector<std::string>{"Bottom"});
}

TEST_CASE("a throw that comes before the die has had a frame still lands, and tells its face") {
    DiceBoardRig rig;
    std::vector<int> told;
    rig.dice->SetSleepingCallback([&](int value) { told.push_back(value); });
    // Unlike the tests above, this one does not wait for mIsAssign_, so the throw cannot count on
    // a recorded resting place.
    rig.dice->DoDiceThrowLogic(Vec3(0.f));
    REQUIRE(rig.game.RunUntil([&] { return !told.empty(); }, 20));
    CHECK(told.front() >= 1);
    CHECK(told.front() <= 6);
}
