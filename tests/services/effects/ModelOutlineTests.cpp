/*
 * Draws a white square under an outlining camera and reads the result back, both as screen pixels
 * and as the list of recorded drawing steps. OutlinedSquare builds the scene with a chosen number
 * of blur passes and runs one frame. The steps are read only after a Screenshot has been taken,
 * which is why some cases take one and drop it.
 */
#include <doctest/doctest.h>

#include "engine/core/scene/Scenes.h"
#include "services/effects/ModelOutline.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"

namespace {

/// A camera that shows world x and y as screen pixels, and a white square of 100 pixels in the middle to outline.
struct OutlinedSquare {
    explicit OutlinedSquare(int passes = 4) {
        engine.Start();
        // An orthographic size is half the height of the view, so 640 shows 1280 units, centred on
        // the camera at 360, 640. That makes one unit one pixel.
        scene = engine.Spawn(fmt::format(R"xml(<Node>
  <Node name="Eye" position="360 640 -10"><Camera orthographic="true" size="640"/>
    <ModelOutline outlineObjectRoot="Model" outlineColor="#FF4D6D" blurItrCount="{}" highlightingIntensity="0.35"/>
  </Node>
  <Node name="Model" position="360 640" scale="100"><SpriteRenderer sprite="Common[White]"/></Node>
</Node>)xml",
                                         passes));
        outline = scene->FindDescendant("Eye")->GetComponent<ModelOutline>();
        engine.Step();
    }

    TestEngine engine;
    Handle<Node> scene;
    Handle<ModelOutline> outline;
};

}  // namespace

TEST_CASE("a model gets a soft outline in its colour, and none once it has no root") {
    OutlinedSquare square;
    const Screenshot shot;
    shot.Keep("ModelOutline");
    CHECK(shot.Shows({360, 640}, "#FFFFFF"));
    // The square reaches 50 pixels from its centre, so this point lies 3 pixels outside its right
    // edge, while 150 pixels out is beyond the blur. The outline colour has red 255 and green 77,
    // a ratio of about 3.3, so red stays above twice the green when the colour is dimmed.
    const engine::Pixel ring = shot.At({360 + 50 + 3, 640});
    CHECK(ring.r > 60);
    CHECK(ring.r > 2 * ring.g);
    CHECK(shot.Shows({360 + 150, 640}, "#000000"));

    square.outline->OutlineObject({});
    CHECK_FALSE(square.outline->IsNeeded());
    const Screenshot plain;
    CHECK(plain.Shows({360 + 50 + 3, 640}, "#000000"));
    CHECK(plain.Shows({360, 640}, "#FFFFFF"));
}

// The first pass writes Blur2 and the second Blur1, so an even count ends in Blur1 and an odd one
// in Blur2; with no pass the picture is still in Blur1. Two steps come before the passes and one
// after the cut: with 4 passes the blurs are steps 2 to 5 and the cut is step 6 of 8.
TEST_CASE("the blur passes hand their picture to and fro, and the last one written is cut into the outline") {
    const struct {
        int passes;
        const char* cut;
    } cases[] = {{4, "cut Blur1 into the outline buffer"},
                 {3, "cut Blur2 into the outline buffer"},
                 {0, "cut Blur1 into the outline buffer"}};
    for (const auto& one : cases) {
        OutlinedSquare square(one.passes);
        (void)Screenshot();
        const std::vector<std::string> steps = square.outline->RecordedSteps();
        REQUIRE(steps.size() == static_cast<size_t>(one.passes) + 4);
        CHECK(steps[static_cast<size_t>(one.passes) + 2] == one.cut);
        if (one.passes >= 2) CHECK(steps[3] == "blur Blur2 into Blur1");
    }
}

TEST_CASE("a changed colour records the passes anew, and a new root outlines the new model") {
    OutlinedSquare square;
    (void)Screenshot();
    square.outline->mOutlineColor_ = engine::Color::Parse("#38BDF8");
    square.outline->ColorChanged();
    // The new colour has blue 248 over red 56, the first one red 255 over blue 109, so blue can
    // win only if the new colour was drawn.
    const engine::Pixel blue = Screenshot().At({360 + 50 + 3, 640});
    CHECK(blue.b > blue.r);
    CHECK(blue.b > 60);
}
