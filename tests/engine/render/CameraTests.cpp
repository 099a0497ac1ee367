/*
 * Checks cameras through the pictures they produce: coordinate conversions, layers and depth,
 * drawing into a target, and visibility events. Most tests place squares 100 pixels wide in a
 * scene where one unit is one pixel, take a Screenshot and read colours at points or count them in
 * rectangles. Positions on screen are counted from the lower left corner of a 720 by 1280 picture.
 * The visibility test takes no screenshot and just steps the scene.
 */
#include <doctest/doctest.h>

#include "PixelScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

using namespace engine;

TEST_CASE("a camera's conversions and rays agree with what it draws") {
    TestEngine engine;
    const auto camera =
        engine.Spawn("<Node tag='MainCamera' position='0 -0.1 -5.64' rotation='-20 0 0'><Camera/></Node>")
            ->GetComponent<Camera>();
    CHECK(Camera::Main() == camera);
    const Vec3 point(1.2f, 3.5f, 0.f);
    engine.Spawn("<Node position='1.2 3.5' scale='0.03'><SpriteRenderer sprite='Common[White]'/></Node>");

    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const Vec3 screen = camera->WorldToScreen(point);
        // The point lies right of and above the middle of the screen, which catches a mirrored
        // axis that a round trip alone would miss.
        CHECK(screen.x > 360);
        CHECK(screen.y > 640);
        CHECK(Screenshot().Shows(screen, "#FFF"));
        CHECK(glm::distance(camera->ScreenToWorld(screen), point) < 1e-4f);
        const Ray ray = camera->ScreenToRay(screen);
        // The ray is followed to the plane z = 0, where the point lies: origin.z + t * direction.z
        // = 0 gives t.
        CHECK(glm::distance(ray.PointAt(-ray.origin.z / ray.direction.z), point) < 1e-4f);
    }
    // The camera stands at z = -5.64, so z = -20 is behind it and the depth comes out negative.
    CHECK(camera->WorldToViewport({0, 0, -20}).z < 0);
    camera->SetEnabled(false);
    CHECK_FALSE(Camera::Main());
}

TEST_CASE("cameras draw their own layers in the order of depth") {
    PixelScene scene;
    scene.camera->GetComponent<Camera>()->layers = LayerMask::Parse("~4-6");
    const auto second = Instantiate(*scene.camera)->GetComponent<Camera>();
    second->layers = LayerMask::Parse("5 31");
    second->clears = false;
    scene.Square("100 100", "color='#F00' sortingOrder='9'");
    scene.Square("150 100", "color='#0F0'")->SetLayer(5);
    scene.Square("400 100")->SetLayer(6);

    const Screenshot over;
    // Red spans x 50 to 150 and green 100 to 200. At 125 green wins in spite of red's sortingOrder
    // of 9, because the second camera draws later; at 75 red survives because that camera does not
    // clear. Layer 6 belongs to neither camera.
    CHECK(over.Shows({75, 100}, "#F00"));
    CHECK(over.Shows({125, 100}, "#0F0"));
    CHECK(over.Shows({400, 100}, "#000"));
    second->depth = -1;
    // Now the second camera draws first, and the clearing by the other one wipes out its green.
    CHECK(Screenshot().Count(Screen::kRect, "#0F0") == 0);
    // Layers run from 0 to 31.
    CHECK_THROWS(LayerMask::Parse("32"));
}

TEST_CASE("what a camera draws into a target is shown in the same frame, upright and with its transparency") {
    PixelScene scene;
    scene.camera->GetComponent<Camera>()->background = Color::Parse("#00F");
    // An orthographic size of 100 is half the height, so the 200 by 200 target gets one pixel per
    // unit and shows x from 4900 to 5100 and y from -100 to 100.
    scene.Spawn(R"(<Node position="5000 0 -10">
        <Camera orthographic="true" size="100" depth="9" background="#00000000" target="Portrait:200x200"/></Node>)");
    scene.Square("4950 50", "color='#F00'");
    scene.Square("100 100", "sprite='Portrait:200x200'");

    const Screenshot shot;
    // The red square fills the upper left quarter of the target, so an upside-down picture would
    // fail here. The other three quarters are transparent and let 3 * 10000 pixels of blue
    // through.
    CHECK(shot.Count({0, 100, 100, 100}, "#F00") == 10000);
    CHECK(shot.Count({0, 0, 200, 200}, "#00F") == 30000);
}

TEST_CASE("visibility is reported with no window") {
    PixelScene scene;
    const auto square = scene.Square("-60 100");
    std::vector<bool> heard;
    square->GetComponent<Renderer>()->OnVisibilityChanged().Add([&](bool visible) { heard.push_back(visible); });
    const auto heardAfter = [&](const auto& change) {
        change();
        scene.Step(2);
        // Hands over what was heard and empties the list, so each check sees just the events of
        // its own change.
        return std::exchange(heard, {});
    };

    CHECK(heardAfter([] {}).empty());
    // At x = -60 the square ends at -10, off the screen; at -40 it reaches 10 and comes into view.
    CHECK(heardAfter([&] { square->SetPosition({-40, 100, 0}); }) == std::vector{true});
    // In x and y the square is now fully on screen, so it is its depth alone that takes it out of
    // view.
    CHECK(heardAfter([&] { square->SetPosition({100, 100, -50}); }) == std::vector{false});
    CHECK(heardAfter([&] { square->SetPosition({100, 100, 0}); }) == std::vector{true});
    CHECK(heardAfter([&] { square->SetActive(false); }) == std::vector{false});
}
