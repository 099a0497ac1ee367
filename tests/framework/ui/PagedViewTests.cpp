/*
 * Drives a horizontally paged view with a tab bar through simulated touches, and checks its
 * layout, events and scrolling. The fixture spawns the menu, lets it settle on page 1 and then
 * writes each page event into one string, so a test can compare both the events and their order. A
 * tap goes through the whole input path, while the upright drag calls the view's handler directly.
 * Positions are compared in screen pixels, which ties the numbers to the menu's layout.
 */
#include "engine/input/InputFeed.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/ui/screens/DisplayNotch.h"
#include "support/Gestures.h"
#include "support/LogWatch.h"
#include "support/UiChecks.h"

namespace {

// Five pages on 720 pixels make a tab unit of 120.
constexpr char kMenu[] = R"(<Node><Canvas/>
  <Node name="View">
    <ScrollView horizontal="true" movement="eUnrestricted"/>
    <HVPageView pageCount="5" startPage="1" pages="Page1" bars="Bar1" icons="Icon1" lockFlags="false false true"
                dontDragPageArea="Tabbar" iPhoneXAdaptUI="Top" vScrollRect="Upright"/>
    <Node name="Content" anchor="left-stretch"><Node name="Page1" anchor="left-stretch" pivot="0.5"/></Node>
    <Node name="Top" anchor="top" size="100"/>
    <Node name="Upright" size="400">
      <ScrollView enabled="false" content="Long"/><Node name="Long" anchor="top" size="400 2000"/>
    </Node>
    <Node name="Tabbar" anchor="bottom-stretch" size="0 120">
      <Node name="SelectTab" anchor="bottom-left" size="0 120"/>
      <Node name="Bar1" anchor="bottom-left" size="2 120"/>
      <Node name="Icon1" size="100">
        <Node name="Icon"><Image/></Node><Node name="Icon_disable"><Image/></Node>
        <Node name="Lock"><Image/></Node><Node name="Label"/>
      </Node>
    </Node>
  </Node></Node>)";

// The members initialise from one another, so their order matters: the engine must exist before
// the window is spawned, and the window before the view is looked up in it. The handlers capture
// this, so a Menu must stay where it was built.
struct Menu {
    Menu() {
        // Steps before subscribing, so events raised while the view starts up do not reach heard.
        engine.Step(3);
        view.OnPageEnterEvent.Add([this](int page, Handle<Node>) { heard += fmt::format("enter{} ", page); });
        view.OnPageExitEvent.Add([this](int page, Handle<Node>) { heard += fmt::format("exit{} ", page); });
        view.OnClickPageChangeEvent.Add([this] { heard += "click "; });
    }

    // Gives one digit per node in list order, so "01000" means that only the second is active.
    static std::string Actives(const std::vector<Handle<Node>>& nodes, std::string_view child = ".") {
        std::string flags;
        for (const Handle<Node>& node : nodes) flags += node->Find(child)->IsActiveSelf() ? '1' : '0';
        return flags;
    }

    TestEngine engine;
    Handle<Node> window = engine.Spawn(kMenu);
    HVPageView& view = Named<HVPageView>(window, "View");
    std::string heard;
};

// With page 1 selected, its tab is two units wide, so the tabs begin at 0, 120, 360, 480 and 600.
// The fourth covers 480 to 600 and has its middle at 540.
constexpr Vec2 kFourthTab{540.f, 60.f};

}  // namespace

TEST_CASE_FIXTURE(Menu, "a paged view completes its pages and tabs from the first") {
    CHECK(view.HContainer()->Content().Width() == 720.f * 8);
    // The pivot is in the page's middle, so page 3 lies three and a half widths along.
    CHECK(Named(window, "Page3").LocalPosition().x == 720.f * 3.5f);
    CHECK(OnScreen(window, "SelectTab") == "120 0 240 120");
    CHECK(OnScreen(window, "Icon1") == "10 10 100 100");
    // The selected tab spans 120 to 360. Its icon is enlarged to 110 and centred on 240, hence the
    // left edge at 185.
    CHECK(OnScreen(window, "Icon2") == "185 26 110 110");
    CHECK(OnScreen(window, "Icon3") == "370 10 100 100");
    CHECK(OnScreen(window, "Bar2") == "360 0 2 120");
    CHECK(Actives(view.Pages) == "01000");
    CHECK(Actives(view.Icons, "Label") == "01000");
    CHECK(Actives(view.Icons, "Icon_disable") == "00100");
    // An index of -1 must be harmless. Opening 2 unlocks the third tab, the one that lockFlags
    // closed.
    view.OpenMenu(-1);
    view.OpenMenu(2);
    CHECK(Actives(view.Icons, "Icon") == "11111");

    DisplayNotch::sHeight = std::optional(80);
    view.AdaptIPhoneX();
    // The notch takes 80 from the screen height of 1280, so the node's upper edge drops to 1200
    // and its lower one to 1100.
    CHECK(OnScreen(window, "Top") == "310 1100 100 100");
}

TEST_CASE_FIXTURE(Menu, "a tap on a tab turns to its page, and the label follows the highlight") {
    TapAt(engine, kFourthTab);
    CHECK(heard == "click enter3 exit1 ");
    // While the view slides from page 1 to page 3, the page between them has to be active too. The
    // label waits until the slide has ended.
    CHECK(Actives(view.Pages) == "01110");
    CHECK(Actives(view.Icons, "Label") == "01000");
    engine.RunSeconds(0.4);
    CHECK(Actives(view.Icons, "Label") == "00010");

    heard.clear();
    // The point at 480 now lies in the widened tab of page 3, which spans 360 to 600, so the tap
    // changes nothing and raises no event.
    TapAt(engine, kFourthTab - Vec2(60.f, 0.f));
    // A page beyond the last is limited to the last, so 7 turns to page 4.
    view.CurrentPage(7);
    view.CurrentPage(3);
    engine.RunSeconds(0.4);
    CHECK(heard == "enter4 exit3 enter3 exit4 ");
    CHECK(OnScreen(window, "SelectTab") == "360 0 240 120");
}

TEST_CASE_FIXTURE(Menu, "a paged view ignores a tap that slips or that a tutorial rules out") {
    Vec2 release = kFourthTab;
    // doctest runs the case once per subcase, so each reason for refusal is tried alone. Page 1 is
    // the start page.
    SUBCASE("10 pixels") {
        release.x += 10.f;
    }
    SUBCASE("taps are off") {
        HVPageView::sEnableTapAction_ = false;
    }
    SUBCASE("outside the allowed area") {
        HVPageView::sTapControlRect_ = Rect{0.f, 0.f, 100.f, 100.f};
    }
    DragBetween(engine, kFourthTab, release);
    Release(engine);
    CHECK(view.CurrentPage() == 1);
}

TEST_CASE_FIXTURE(Menu, "an upright drag of a paged view is damped beyond the end") {
    // With no move steps this only presses the pointer, and the loop then moves it by hand.
    DragBetween(engine, {360.f, 700.f}, {360.f, 700.f}, 0);
    for (const float y : {500.f, 390.f}) {
        InputFeed::MouseMove({360.f, y});
        engine.Step();
        // The event is empty, so the distance has to come from the input feed. The moves are 200
        // and 110: the content goes from 200 to 0 and then to -110, both at full length.
        view.OnDrag({});
    }
    // The content's top starts 200 above the middle, and only counts as past the end below that.
    CHECK(Named(window, "Long").LocalPosition().y == doctest::Approx(-110.f));
    InputFeed::MouseMove({360.f, 290.f});
    engine.Step();
    view.OnDrag({});
    // The content was already past the end when this move began, so 100 pixels of pointer travel
    // shift it by only 80.
    CHECK(Named(window, "Long").LocalPosition().y == doctest::Approx(-190.f));
}

TEST_CASE_FIXTURE(Menu, "a paged view with one page says so and stays put") {
    view.PageCount(1);
    // Has to stand before the call that logs the error.
    const ExpectedError error("页面个数不对");
    view.CurrentPage(0);
    CHECK(heard.empty());
}
