/*
 * Places nodes through markup and through UiRect calls, and compares the result with rectangles
 * written as "x y width height", measured from the bottom left of a 720 by 1280 screen. The tests
 * go from single attributes to resizing, copying and reparenting, then to canvases that follow a
 * camera or sit inside another canvas. Resizes is a widget with which the last test counts size
 * announcements.
 */
#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/Pointers.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"
#include "support/UiChecks.h"

using namespace engine;

namespace {

/// Counts the new sizes that its rectangle announces.
class Resizes final : public Widget {
public:
    int heard = 0;

private:
    void OnRectChanged() override { ++heard; }
};

}  // namespace

REGISTER_CLASS(Resizes, Widget);

TEST_CASE("a node's attributes place its rectangle") {
    // Four margins run left, top, right, bottom: "10 20 30 40" on a stretched node starts at x 10,
    // y 40 and leaves 720 - 40 = 680 by 1280 - 60 = 1220. With pivot "0 0.5" the middle of the
    // node's left side sits 100 above the bottom centre, hence x 360 and y 100 - 20 = 80.
    const std::pair<const char*, const char*> cases[] = {
        {R"(size="200 80")", "260 600 200 80"},
        {R"(anchor="top-left" at="10 -20" size="100")", "10 1160 100 100"},
        {R"(anchor="bottom-right" margin="24" size="100 50")", "596 24 100 50"},
        {R"(anchor="stretch" margin="10 20 30 40")", "10 40 680 1220"},
        {R"(anchor="top-stretch" margin="24 8" size="0 96")", "24 1176 672 96"},
        {R"(anchor="0.5 0 1 0.25")", "360 0 360 320"},
        {R"(anchor="bottom" pivot="0 0.5" at="0 100" size="40")", "360 80 40 40"},
        {R"(position="100 0" size="40")", "440 620 40 40"},
    };
    TestEngine engine;
    for (const auto& [attributes, expected] : cases) {
        CAPTURE(std::string(attributes));
        const auto window = engine.Spawn(fmt::format(R"(<Node><Canvas/><Node name="A" {}/></Node>)", attributes));
        CHECK(OnScreen(window, "A") == expected);
    }
    const ExpectedError error("is no anchor");
    CHECK_THROWS(engine.Spawn(R"(<Node anchor="upper-left"/>)"));
}

TEST_CASE("a rectangle follows its anchors, also through a plain node, and keeps a direct move") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/>
        <Node name="Panel" anchor="bottom-left" size="200">
          <Node><Node name="Dot" anchor="top-right" size="20"/></Node>
          <Node name="Back"><Image/></Node>
        </Node></Node>)");
    Node& dot = Named(window, "Dot");
    dot.SetPosition(dot.Position() + Vec3(-5.f, 0.f, 0.f));
    CHECK(UiRect::Of(dot).AnchoredPosition() == Vec2(-5.f, 0.f));
    // Copied before the panel is resized: the copy must take the dot's move of -5 with it and then
    // keep its old size, so its dot stays at 200 - 20 - 5 = 175.
    const auto copy = Instantiate(Named(window, "Panel"), window);

    Named<UiRect>(window, "Panel").SetSize({300.f, 400.f});
    // The dot hangs on the panel's top right corner: 300 - 20 - 5 = 275 and 400 - 20 = 380.
    CHECK(OnScreen(window, "Dot") == "275 380 20 20");
    CHECK(OnScreen(window, "Back") == "0 0 300 400");
    CHECK(OnScreen(copy, "Dot") == "175 180 20 20");

    SUBCASE("a new parent keeps the place in the world") {
        dot.SetParent(window, Keep::eWorld);
        CHECK(OnScreen(window, "Dot") == "275 380 20 20");
    }
    SUBCASE("or the place at the anchors") {
        dot.SetParent(window, Keep::eLocal);
        // The same anchors and offset, now measured in the window: 720 - 20 - 5 = 695 and 1280 -
        // 20 = 1260.
        CHECK(OnScreen(window, "Dot") == "695 1260 20 20");
    }
}

TEST_CASE("a canvas fills the view of a tilted camera and follows it") {
    TestEngine engine;
    const auto eye = engine.Spawn(R"(<Node position="0 -0.1 -5.64" rotation="-20 0 0"><Camera/></Node>)");
    const auto window = engine.Spawn(R"(<Node><Canvas mode="eCamera"/>
        <Node name="A" anchor="bottom-left" at="100 200" size="200 60"><Image/></Node></Node>)");
    window->GetComponent<Canvas>()->SetCamera(eye->GetComponent<Camera>());
    // The camera moves after the canvas has been given it, so a step has to pass for the canvas to
    // catch up before it is measured.
    eye->SetPosition({3.f, 2.f, -8.f});
    engine.Step();
    CHECK(OnScreen(window, "A") == "100 200 200 60");
    // A ends at x 300 and y 260, so 299 is just inside and 301 just outside.
    CHECK(Pointers::HitTest({299.f, 259.f}) == &Named(window, "A"));
    CHECK_FALSE(Pointers::HitTest({301.f, 259.f}));
}

TEST_CASE("a window that is moved into another canvas fills its new parent") {
    TestEngine engine;
    const auto outer = engine.Spawn(R"(<Node><Canvas/><Node name="Slot" anchor="top" size="300 100"/></Node>)");
    engine.Spawn(R"(<Node name="Inner"><Canvas/></Node>)")->SetParent(Named(outer, "Slot"));
    CHECK(OnScreen(outer, "Inner") == "210 1180 300 100");
}

TEST_CASE("changes made at once tell a rectangle's children and widgets of its final size alone") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/>
        <Node name="Panel" anchor="bottom-left" size="200"><Resizes/><Node name="Back"><Image/></Node></Node></Node>)");
    UiRect& panel = Named<UiRect>(window, "Panel");
    const Resizes& resizes = Named<Resizes>(window, "Panel");
    const int before = resizes.heard;

    panel.ChangeAtOnce([&] {
        panel.SetAnchors(Anchors::Stretch());
        panel.SetSize({300.f, 400.f});
        panel.SetAnchors(Anchors::Parse("bottom-left"));
        panel.SetSize({200.f, 200.f});
        panel.SetAnchoredPosition({150.f, 100.f});
    });
    // The size passes through other values but ends at the 200 by 200 that it began with, so
    // nothing is announced, although the panel has moved and its child with it.
    CHECK(resizes.heard == before);
    CHECK(OnScreen(window, "Panel") == "150 100 200 200");
    CHECK(OnScreen(window, "Back") == "150 100 200 200");

    panel.ChangeAtOnce([&] {
        panel.SetSize({300.f, 400.f});
        panel.SetSize({250.f, 100.f});
    });
    CHECK(resizes.heard == before + 1);
    CHECK(OnScreen(window, "Back") == OnScreen(window, "Panel"));
    CHECK(OnScreen(window, "Back") == "150 100 250 100");
}
