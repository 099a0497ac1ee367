/*
 * Spawns small components from markup, feeds them movement, turn rates or key presses, and steps
 * the engine to see their reaction. Each case takes one step after spawning, before the first
 * input.
 */
#include <doctest/doctest.h>

#include "engine/core/scene/Scenes.h"
#include "engine/input/InputFeed.h"
#include "game/session/TestSceneComponents.h"
#include "support/TestEngine.h"

TEST_CASE("a test model turns away as it moves right, towards the camera as it moves left, and back when still") {
    TestEngine engine;
    engine.Start();
    const Handle<TestRotateModel> model =
        engine.Spawn("<Node><TestRotateModel/></Node>")->GetComponent<TestRotateModel>();
    engine.Step();
    Node& node = model->GetNode();
    // Measures the angle from zero with a sign, so that a yaw of 280 degrees reads as -80.
    const auto yaw = [&] { return DeltaAngle(0.f, ToEuler(node.LocalRotation()).y); };
    for (int i = 0; i < 120; ++i) {
        // The small rise in each step is what makes the trend a top one; the way back below is
        // level.
        node.SetPosition(node.Position() + Vec3(0.05f, 0.02f, 0.f));
        engine.Step();
    }
    CHECK(yaw() == doctest::Approx(-80.f).epsilon(0.01));
    CHECK(model->mLastMoveTrend_ == TestRotateModel::MoveTrend::eTopRight);
    for (int i = 0; i < 120; ++i) {
        node.SetPosition(node.Position() + Vec3(-0.05f, 0.f, 0.f));
        engine.Step();
    }
    CHECK(yaw() == doctest::Approx(80.f).epsilon(0.01));
    // Moving level keeps the trend that the last climb or fall gave.
    CHECK(model->mLastMoveTrend_ == TestRotateModel::MoveTrend::eTopRight);
    engine.RunSeconds(2);
    CHECK(std::abs(yaw()) < 1.f);
}

TEST_CASE("the gyroscope test moves its node by the turn rate about its start, within its limits") {
    TestEngine engine;
    engine.Start();
    const Handle<GyroTest> gyro =
        engine.Spawn(R"(<Node position="1 2 3"><GyroTest minMaxX="-0.5 0.5" minMaxY="-2 2" rate="60"/></Node>)")
            ->GetComponent<GyroTest>();
    engine.Step();
    InputFeed::SetRotationRate(Vec3(0.5f, 1.f, 0.f));
    engine.Step(3);
    const Vec3 at = gyro->GetNode().LocalPosition();
    // The node started at 1 2 3. Both axes end half a unit further on, which for x is the end of
    // its range and for y is well within it.
    CHECK(at.x == doctest::Approx(1.5f));
    CHECK(at.y == doctest::Approx(2.5f));
    CHECK(at.z == 3.f);
    gyro->GetNode().Destroy();
    // The component's end is seen after a step, and it must switch the gyroscope off.
    engine.Step();
    CHECK_FALSE(Input::IsGyroscopeEnabled());
}

TEST_CASE("the map timing test rewrites its record a hundred thousand times when space comes up") {
    TestEngine engine;
    engine.Start();
    const Handle<SampleFuncTest> sample =
        engine.Spawn("<Node><SampleFuncTest/></Node>")->GetComponent<SampleFuncTest>();
    engine.Step();
    REQUIRE(sample->dd.contains(0));
    InputFeed::KeyDown(Key::eSpace);
    engine.Step();
    // Pressing the key changes nothing yet; the release starts the updates.
    CHECK(sample->dd[0].mTimer_ == 0);
    InputFeed::KeyUp(Key::eSpace);
    engine.Step();
    // The updates count from zero, so the last value written is one below their number.
    CHECK(sample->dd[0].mTimer_ == SampleFuncTest::kUpdates - 1);
}
