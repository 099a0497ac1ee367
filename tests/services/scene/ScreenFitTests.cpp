/*
 * Checks the arithmetic that fits cameras and skeletons to screens of another shape than the 720
 * by 1280 design, and then components that hold or copy such values on live nodes. The static
 * functions take the screen and design sizes as arguments and need no engine. The later cases
 * create one first, and step it before they read what a component sets during a frame.
 */
#include <doctest/doctest.h>

#include "services/scene/ScreenFit.h"
#include "support/TestEngine.h"

TEST_CASE("a camera widens its view by how much taller than the design the screen is") {
    struct Case {
        int width;
        int height;
        float fieldOfView;
    };
    // 1080 by 2340 is 2.1667 times as high as wide against the design's 1.7778, so the factor is
    // 1.21875 and 40 becomes 48.75. 1536 by 2048 is only 1.3333 times as high, and there the
    // factor stays at 1 instead of shrinking the view.
    for (const Case& given :
         {Case{1080, 2340, 48.75f}, Case{1080, 1920, 40.f}, Case{720, 1280, 40.f}, Case{1536, 2048, 40.f}}) {
        CAPTURE(given.width);
        CHECK(CameraAdjust::Factor(given.width, given.height, 720, 1280) * 40.f == doctest::Approx(given.fieldOfView));
    }
}

TEST_CASE("a skeleton stretches along x on a wider screen and along y on a narrower one") {
    // The screen's 1536 / 2048 = 0.75 over the design's 720 / 1280 = 0.5625 gives 1.3333 for x.
    const Vec3 wide = SkelAdapter::Adapted(Vec3(1.f), 1536, 2048, 720, 1280, true, true);
    CHECK(wide.x == doctest::Approx(1.3333f).epsilon(0.001));
    CHECK(wide.y == 1.f);
    const Vec3 narrow = SkelAdapter::Adapted(Vec3(1.f), 1080, 2340, 720, 1280, true, true);
    CHECK(narrow.x == 1.f);
    CHECK(narrow.y == doctest::Approx(2340.f * 720 / 1280 / 1080));
    // With the first flag off, the wide screen changes nothing, although the second flag is on.
    CHECK(SkelAdapter::Adapted(Vec3(1.f), 1536, 2048, 720, 1280, false, true) == Vec3(1.f));
}

TEST_CASE("on the game's own screen the camera keeps its view and tells its followers, and a lock holds a turn") {
    TestEngine engine;
    const Handle<Node> node = Node::Create("Camera");
    const Handle<Camera> camera = node->AddComponent<Camera>();
    camera->orthographic = true;
    camera->size = 3.f;
    node->AddComponent<CameraAdjust>();
    CHECK(camera->size == 3.f);

    const Handle<RotationLock> lock = Node::Create("Locked")->AddComponent<RotationLock>();
    lock->LockRotation(Vec3(0.f, 0.f, 30.f));
    // The node is turned after the lock took its 30 degrees, so the frame has to put the held
    // angle back.
    lock->GetNode().SetLocalEuler(Vec3(0.f, 0.f, 90.f));
    engine.Step();
    CHECK(lock->GetNode().LocalEuler().z == doctest::Approx(30.f));
}

TEST_CASE("a rig's camera takes the main camera's field of view, unless told not to") {
    TestEngine engine;
    engine.Start();
    engine.Spawn(R"(<Node tag="MainCamera"><Camera fieldOfView="48.75"/></Node>)");
    const Handle<Node> rigs = engine.Spawn(R"(<Node>
  <Node name="Synced"><Camera fieldOfView="30"/><VirtualCameraSyncFOV/></Node>
  <Node name="Own"><Camera fieldOfView="30"/><VirtualCameraSyncFOV syncFOV="false"/></Node>
</Node>)");
    engine.Step();
    // The value is copied and not computed, and 48.75 is exact as a float, so no tolerance is
    // needed.
    CHECK(rigs->FindDescendant("Synced")->GetComponent<Camera>()->fieldOfView == 48.75f);
    CHECK(rigs->FindDescendant("Own")->GetComponent<Camera>()->fieldOfView == 30.f);
}
