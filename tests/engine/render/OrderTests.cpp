/*
 * Checks the order in which things are drawn and what clips, masks, cut-outs and covering quads
 * remove. Sorting tests overlap coloured squares and look at which colour ends on top. Others put
 * a Sketch in the scene, whose function fills the DrawList directly, and count pixels so that a
 * stray one is noticed. The test of hidden quads builds DrawLists by hand and inspects their
 * batches without drawing a picture.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "PixelScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Texture.h"
#include "support/LogWatch.h"

using namespace engine;

namespace {

/// An overlay that draws whatever the test says.
class Sketch final : public Renderer {
public:
    void Draw(DrawList& list) override { draw(list); }
    bool IsOverlay() const override { return true; }

    std::function<void(DrawList&)> draw;
};

void Fill(DrawList& list, const Rect& rect, std::string_view color = "#FFF") {
    list.AddQuads(MakeQuad(rect, {}, Color::Parse(color)), Mat4(1.f), {});
}

}  // namespace

TEST_CASE("things are drawn by layer, then order, then distance, then age") {
    // Each row sets one rule against the weaker ones. Green is made after red at z = 0, so it wins
    // a plain tie by being younger. Red at z = -1 is nearer and wins, but a sortingFudge of 2 puts
    // it behind again, as -1 + 2 = 1. Then an order of 1 beats a greater distance, and a layer
    // beats an order of 9.
    const struct {
        const char *red, *redPosition, *green, *top;
    } cases[] = {
        {"", "100 100 0", "", "#0F0"},
        {"", "100 100 -1", "", "#F00"},
        {"sortingFudge='2'", "100 100 -1", "", "#0F0"},
        {"sortingOrder='1'", "100 100 5", "", "#F00"},
        {"sortingLayer='Effects'", "100 100 5", "sortingOrder='9'", "#F00"},
        {"", "100 100 5", "sortingLayer='Background' sortingOrder='9'", "#F00"},
    };
    PixelScene scene;
    for (const auto& one : cases) {
        const auto red = scene.Square(one.redPosition, std::string("color='#F00' ") + one.red);
        const auto green = scene.Square("100 100 0", std::string("color='#0F0' ") + one.green);
        CHECK_MESSAGE(Screenshot().Shows({100, 100}, one.top), std::string(one.red), " at ",
                      std::string(one.redPosition));
        // Both squares must be gone before the next row, or they would cover its result.
        red->DestroyNow();
        green->DestroyNow();
        scene.Step();
    }
    // Must exist before the square is made, so that the error logged about the unknown layer
    // counts as expected.
    const ExpectedError refusal("Misspelt");
    CHECK_THROWS(scene.Square("0 0", "sortingLayer='Misspelt'"));
}

TEST_CASE("a sorting group is drawn as one, also inside another") {
    PixelScene scene;
    const auto outer = scene.Spawn("<Node><SortingGroup sortingOrder='1'/></Node>");
    const auto inner = scene.Spawn("<Node><SortingGroup sortingOrder='-5'/></Node>", outer);
    scene.Square("100 100", "color='#F00' sortingOrder='99'", "", inner);
    scene.Square("150 100", "color='#0F0' sortingOrder='-1'", "", outer);
    scene.Square("100 150", "color='#00F'");

    const Screenshot grouped;
    // Inside the outer group, red counts with its own group's order of -5 and not its 99, so green
    // at -1 covers it. Against blue at 0, the outer group's order of 1 counts for both.
    CHECK(grouped.Shows({75, 125}, "#F00"));
    CHECK(grouped.Shows({125, 125}, "#0F0"));

    outer->GetComponent<SortingGroup>()->SetEnabled(false);
    const Screenshot loose;
    // Without the outer group, the inner one competes directly with its -5 and falls behind blue.
    // Green, now loose at -1, still covers red.
    CHECK(loose.Shows({75, 125}, "#00F"));
    CHECK(loose.Shows({125, 75}, "#0F0"));
}

TEST_CASE("renderers that come and go in numbers leave just the running ones on screen") {
    PixelScene scene;
    std::vector<Handle<Node>> squares;
    for (int i = 0; i < 12; ++i) squares.push_back(scene.Square(fmt::format("50 {}", 50 + i * 100)));
    // Of the first eight, the odd ones are destroyed and the even ones merely switched off, so
    // both ways of leaving are mixed within one step.
    for (int i = 0; i < 8; ++i) i % 2 ? squares[i]->Destroy() : squares[i]->SetActive(false);
    scene.Step(2);
    squares[0]->SetActive(true);
    squares[9]->SetActive(false);

    const Screenshot shot;
    // Left running are 0, which was switched on again, and 8, 10 and 11.
    for (int i = 0; i < 12; ++i) CHECK(shot.Shows({50, 50 + i * 100}, "#FFF") == (i == 0 || (i >= 8 && i != 9)));
}

TEST_CASE("clips and masks nest, and leave nothing behind") {
    TestEngine engine;
    Node::Create()->AddComponent<Sketch>()->draw = [](DrawList& list) {
        list.PushClip({0, 0, 200, 200}, Mat4(1.f));
        // The clips intersect: 0 to 200 and 100 to 300 leave the square from 100 to 200, so a fill
        // of the whole screen gives 100 * 100 red pixels.
        list.PushClip({100, 100, 200, 200}, Mat4(1.f));
        Fill(list, Screen::kRect, "#F00");
        list.PopClip();
        list.PopClip();

        // The second round repeats the first elsewhere, and would show any mask that the first had
        // left in force.
        for (const float y : {400.f, 700.f}) {
            list.BeginMask();
            Fill(list, {0, y, 200, 200});
            // Lies wholly inside the quad before it. Overlapping shapes of one mask must count
            // once, or the nested mask would not match there.
            Fill(list, {0, y, 150, 150});
            list.EndMask();
            list.BeginMask();
            Fill(list, {100, y + 100, 200, 200});
            list.EndMask();
            Fill(list, Screen::kRect, y < 500 ? "#0F0" : "#00F");
            list.PopMask();
            // With the inner mask popped the outer one still holds, so the strip is cut from 720
            // to 200 pixels: 200 * 10 per round, 4000 in both.
            Fill(list, {0, y, 720, 10}, "#FF0");
            list.PopMask();
        }
        // Drawn after the last pop, so all 100 of its pixels must appear.
        Fill(list, {600, 0, 10, 10}, "#0FF");
    };

    const Screenshot shot;
    CHECK(shot.Count({100, 100, 100, 100}, "#F00") == 10000);
    CHECK(shot.Count({100, 500, 100, 100}, "#0F0") == 10000);
    CHECK(shot.Count({100, 800, 100, 100}, "#00F") == 10000);
    CHECK(shot.Count(Screen::kRect, "#FF0") == 4000);
    // What is not black adds up to 3 * 10000 + 4000 + 100 = 34100.
    CHECK(shot.Count(Screen::kRect, "#000") == 720 * 1280 - 34100);
}

TEST_CASE("a cut-out makes a hole of its own shape in what was drawn before it") {
    PixelScene scene;
    scene.Square("100 100", "color='#F00'");
    scene.Square("100 100", "color='#0F0'", "<material cutOut='eTest'/>");
    // The circle comes last, yet its hole must already be there when the green square is drawn, so
    // hole shapes have to be drawn ahead of what tests them.
    scene.Square("100 100", "sprite='Common[Circle]'", "<material cutOut='eWrite'/>");

    const Screenshot shot;
    CHECK(shot.Shows({100, 100}, "#F00"));
    // The corner at (55, 55) is about 64 pixels from the centre, outside the circle's radius of
    // 50, so green stays.
    CHECK(shot.Shows({55, 55}, "#0F0"));
}

TEST_CASE("what a plain opaque quad over the whole view hides is not drawn, and nothing else is dropped") {
    const Texture below{Bitmap(2, 2)}, above{Bitmap(2, 2)}, holeShape{Bitmap(2, 2)};
    // The lists use an identity matrix, so the view is the square from -1 to 1 on both axes.
    const Rect view{-1.f, -1.f, 2.f, 2.f};
    Material holes;
    holes.cutOut = CutOut::eWrite;
    const auto quad = [](DrawList& list, const Rect& rect, const Paint& paint, const char* color = "#FFF") {
        list.AddQuads(MakeQuad(rect, {}, Color::Parse(color)), Mat4(1.f), paint);
    };
    const struct {
        const char* cover;
        std::function<void(DrawList&)> draw;
        bool hides;
        /// The colour that the view is cleared to in place of the cover.
        std::optional<Color> clearsTo;
    } cases[] = {
        {"opaque, past the view", [&](DrawList& list) { quad(list, {-2.f, -2.f, 4.f, 4.f}, {}, "#123"); }, true,
         Color::Parse("#123")},
        {"opaque, just over the view", [&](DrawList& list) { quad(list, view, {}, "#123"); }, true,
         Color::Parse("#123")},
        {"opaque, of two colours",
         [&](DrawList& list) {
             // One corner differs, so the quad still hides what is below it but cannot be replaced
             // by a clear to a single colour.
             Quad corners = MakeQuad(view, {}, Color::Parse("#123"));
             corners[0].color = Color::Parse("#321");
             list.AddQuads(corners, Mat4(1.f), {});
         },
         true, std::nullopt},
        {"translucent", [&](DrawList& list) { quad(list, view, {}, "#11223380"); }, false, std::nullopt},
        {"tinted translucent", [&](DrawList& list) { quad(list, view, {.tint = Color{1.f, 1.f, 1.f, 0.5f}}); }, false,
         std::nullopt},
        {"additive", [&](DrawList& list) { quad(list, view, {.additive = true}); }, false, std::nullopt},
        {"short of an edge", [&](DrawList& list) { quad(list, {-1.f, -1.f, 2.f, 1.99f}, {}); }, false, std::nullopt},
        {"of a picture, which may have holes", [&](DrawList& list) { quad(list, view, {.texture = &above}); }, false,
         std::nullopt},
        {"clipped",
         [&](DrawList& list) {
             // The clip keeps just the left half of the quad, x from -1 to 0.
             list.PushClip({-1.f, -1.f, 1.f, 2.f}, Mat4(1.f));
             quad(list, view, {});
             list.PopClip();
         },
         false, std::nullopt},
        {"masked",
         [&](DrawList& list) {
             list.BeginMask();
             quad(list, {0.f, 0.f, 0.5f, 0.5f}, {});
             list.EndMask();
             quad(list, view, {});
             list.PopMask();
         },
         false, std::nullopt},
        {"turned",
         [&](DrawList& list) {
             // Even turned by 0.1 radians this quad covers the view, as its sides are 2 from the
             // centre and the view's corners about 1.41. The list is still expected to keep what
             // lies below: a turned quad does not count as a cover.
             list.AddQuads(MakeQuad({-2.f, -2.f, 4.f, 4.f}, {}),
                           glm::mat4_cast(glm::angleAxis(0.1f, Vec3(0.f, 0.f, 1.f))), {});
         },
         false, std::nullopt},
    };
    for (const auto& one : cases) {
        CAPTURE(one.cover);
        DrawList list;
        list.Begin(Mat4(1.f));
        quad(list, {-0.5f, -0.5f, 1.f, 1.f}, {.texture = &below});
        // What stencils cut is kept: what is drawn around the holes may come after the cover.
        quad(list, {-0.5f, -0.5f, 1.f, 1.f}, {.texture = &holeShape, .material = &holes});
        one.draw(list);
        quad(list, {0.f, 0.f, 0.5f, 0.5f}, {.texture = &above});
        list.End();
        const auto& batches = list.Batches();
        REQUIRE(batches.size() >= 2);
        // The hole shape was added second, but its batch comes first and survives the cover.
        CHECK(batches.front().state.stencil == StencilUse::eCutHole);
        CHECK(batches.back().state.texture == &above);
        CHECK((std::ranges::find(batches, &below, [](const Batch& batch) { return batch.state.texture; }) ==
               batches.end()) == one.hides);
        CHECK(list.CoveringColor() == one.clearsTo);
        // A cover of one colour is not drawn: the view is cleared to it.
        if (one.hides) CHECK(batches.size() == (one.clearsTo ? 2 : 3));
    }
}

TEST_CASE("a view covered by one plain colour shows that colour and what is drawn after it") {
    TestEngine engine;
    Node::Create()->AddComponent<Sketch>()->draw = [](DrawList& list) {
        Fill(list, {100, 100, 200, 200}, "#F00");
        Fill(list, Screen::kRect, "#123");
        Fill(list, {0, 0, 10, 10}, "#0F0");
    };
    const Screenshot shot;
    CHECK(shot.Count(Screen::kRect, "#0F0") == 100);
    // The count also proves that the red quad, drawn before the cover, has left no pixel.
    CHECK(shot.Count(Screen::kRect, "#123") == 720 * 1280 - 100);
}
