/*
 * Drives taps and drags through a running test engine and checks which control ends up with them.
 * Each test spawns a window from markup, acts at chosen screen points, then reads the controls'
 * state or what their handlers recorded. The screen is 720 by 1280 with its origin at the bottom
 * left, and a node given just a size sits at the centre, where kMiddle meets it. A drag leaves the
 * finger down until Release, so a test can change something in between.
 */
#include "engine/core/data/Register.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/pointer/Pointers.h"
#include "support/Gestures.h"
#include "support/UiChecks.h"

using namespace engine;

class PageTurner final : public Component {
public:
    void ShowPage(int number) { page = number; }
    int page = 0;
};
// The markup names PageTurner and its button calls ShowPage by name, so both must be registered.
REGISTER_CLASS(PageTurner, Component);
REGISTER_METHODS(PageTurner, ShowPage);

namespace {

constexpr Vec2 kMiddle{360.f, 640.f};

}  // namespace

TEST_CASE("the pointer reaches a button only if nothing above takes it") {
    // Each cover is spawned after the button and so lies above it; the flag says whether the tap
    // still gets through. Under the ClipRect lies a child of 3000 that would cover the middle, but
    // its parent of 50 at the top edge cuts it off there.
    const std::pair<const char*, bool> covers[] = {
        {R"(<Node><Image color="#00000000"/></Node>)", false},
        {R"(<Node><Image hitTarget="false"/></Node>)", true},
        {R"(<Node><Image enabled="false"/></Node>)", true},
        {R"(<Node scale="0"><Image/></Node>)", true},
        {R"(<Node scale="1 1 0"><Image/></Node>)", false},
        {R"(<Node><CanvasGroup blocksPointer="false"/><Node><Image/></Node></Node>)", true},
        {R"(<Node anchor="top" size="50"><ClipRect/><Node size="3000"><Image/></Node></Node>)", true},
        {R"(<Node><Canvas ownSorting="true" sortingOrder="-1"/><Image/></Node>)", true},
        {R"(<Node><Canvas ownSorting="true" sortingOrder="1"/><Image/></Node>)", false},
        {R"(<Node><Canvas ownSorting="true" sortingOrder="1" hitTestable="false"/><Image/></Node>)", true},
        {R"(<Node><Slider interactable="false"/><Node><Image/></Node></Node>)", true},
        // Words that belong to no control, as "Tap anywhere to continue" over a backdrop, let the tap through; those
        // of another control take it for that control.
        {R"(<Node><Text text="Tap anywhere"/></Node>)", true},
        {R"(<Node><Button/><Node><Text text="Another"/></Node></Node>)", false},
    };
    TestEngine engine;
    for (const auto& [cover, reached] : covers) {
        CAPTURE(std::string(cover));
        const auto window = engine.Spawn(fmt::format(R"xml(<Node><Canvas/><PageTurner/>
            <Node name="Go" size="100"><Button calls="ShowPage(2)"/><Node><Image/></Node></Node>{}</Node>)xml",
                                                     cover));
        TapAt(engine, kMiddle);
        CHECK((window->GetComponent<PageTurner>()->page == 2) == reached);
        CHECK(Pointers::FindReachablePoint(Named(window, "Go")).has_value() == reached);
        window->DestroyNow();
    }
}

TEST_CASE("a press is a click only if it ends on the button that it began on") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/>
        <Node size="400"><ScrollView/>
          <Node name="Content" size="400 900"><Node name="Go" size="100"><Image/><Button/></Node></Node>
        </Node></Node>)");
    Button& button = Named<Button>(window, "Go");
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    DragBetween(engine, kMiddle, kMiddle + Vec2(0.f, 9.f));
    CHECK(button.IsPressed());

    // doctest runs the body anew for each subcase, so each starts from a held press that has
    // slipped 9 units. Zero stands for all but the first, which alone expects a click.
    int expected = 0;
    SUBCASE("a small slip is forgiven") {
        expected = 1;
    }
    SUBCASE("a drag scrolls instead, although the button stays under the finger") {
        // 30 units is more than a slip, yet less than the 50 from the button's centre to its edge,
        // so it is the drag and not a missed button that costs the click.
        InputFeed::MouseMove(kMiddle + Vec2(0.f, 30.f));
    }
    SUBCASE("the button is disabled meanwhile") {
        button.SetInteractable(false);
    }
    SUBCASE("the touch is cancelled") {
        InputFeed::CancelTouches();
    }
    SUBCASE("pointer events are switched off") {
        Pointers::SetEnabled(false);
    }
    engine.Step();
    Release(engine);
    CHECK(clicks == expected);
    CHECK_FALSE(button.IsPressed());
}

TEST_CASE("a click may destroy its window, and its finger still counts as over a widget") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/><Node name="Go" size="100"><Image/><Button/></Node></Node>)");
    Named<Button>(window, "Go").OnClick.Add([&] { window->DestroyNow(); });
    TapAt(engine, kMiddle);
    CHECK_FALSE(window);
    CHECK(Pointers::IsOverWidget(0));
    // The window is gone, so this tap meets nothing and the finger no longer counts as over a
    // widget.
    TapAt(engine, kMiddle);
    CHECK_FALSE(Pointers::IsOverWidget(0));
}

TEST_CASE("a group keeps one toggle on, and tapping that one fires it again") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/><ToggleGroup/>
        <Node name="A" anchor="top" size="100"><Image/><Toggle on="true" onMark="Tick"/><Node name="Tick"/></Node>
        <Node name="B" size="100"><Image/><Toggle/></Node></Node>)");
    std::string heard;
    for (const char* name : {"A", "B"}) {
        Named<Toggle>(window, name).OnValueChanged.Add([&, name](bool on) {
            heard += fmt::format("{}{:d} ", name, on);
        });
    }
    TapAt(engine, kMiddle);
    TapAt(engine, kMiddle);
    // The first tap turns A off before B reports on; the second leaves B on and reports it again.
    CHECK(heard == "A0 B1 B1 ");
    CHECK_FALSE(Named(window, "Tick").IsActive());

    heard.clear();
    Named<Toggle>(window, "A").SetOnSilently(true);
    CHECK_FALSE(Named<Toggle>(window, "B").IsOn());
    window->GetComponent<ToggleGroup>()->SetAllOff();
    // heard was cleared before the silent change, so a lone A0 also shows that neither A going on
    // nor B going off was announced.
    CHECK(heard == "A0 ");
}

TEST_CASE("a slider follows the finger within its range, and shows it") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/>
        <Node name="Bar" anchor="bottom-left" at="100 0" size="400 40">
          <Image/><Slider max="10" wholeNumbers="true" fill="Fill" handle="Knob"/>
          <Node name="Fill"><Image/></Node><Node name="Knob" size="20"/>
        </Node></Node>)");
    DragBetween(engine, {110.f, 20.f}, {215.f, 300.f});
    // The bar spans x 100 to 500, so 215 gives 115 / 400 * 10 = 2.875, rounded to 3. The fill is
    // then 0.3 * 400 = 120 wide and the knob's centre stands at 220. The finger's height of 300,
    // far off the bar, plays no part.
    CHECK(Named<Slider>(window, "Bar").Value() == 3.f);
    CHECK(OnScreen(window, "Fill") == "100 0 120 40");
    CHECK(OnScreen(window, "Knob") == "210 10 20 20");
    InputFeed::MouseMove({700.f, 20.f});
    engine.Step();
    // 600 / 400 of the range would be 15, which is held to the maximum.
    CHECK(Named<Slider>(window, "Bar").Value() == 10.f);
}
