/*
 * Checks scroll views and recycling lists by dragging, flinging and jumping, then reading where
 * the content stands and which cells are shown. Rows is the lists' delegate: it gives the number
 * and length of the rows and hands out cells that it takes from the scroller, made from one of two
 * templates. A test changes the fields of Rows and then calls ReloadData to make the list ask
 * again. LongList sets up one such list for the tests that share it.
 */
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/scroll/ScrollView.h"
#include "support/Gestures.h"
#include "support/LogWatch.h"
#include "support/UiChecks.h"

using namespace engine;

namespace {

/// Every tenth row is a heading of its own kind and size.
class Rows final : public Component, public IRecycleScrollerDelegate {
public:
    int GetNumberOfCells(RecycleScroller&) override { return count; }
    float GetCellViewSize(RecycleScroller&, int index) override { return index % 10 == 0 ? 40.f : 90.f; }
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& scroller, int index, int) override {
        const auto cell = scroller.GetCellView(index % 10 == 0 ? heading : line);
        // Thrown after a cell has been taken from the scroller, so the list has to deal with a
        // cell that is out but was given to no row.
        if (index == brokenRow) throw std::runtime_error("no such record");
        cell->GetNode().SetName(fmt::format("Cell_{}", index));
        return cell;
    }

    int count = 10000;
    int brokenRow = -1;
    Handle<RecycleScrollerCell> heading, line;
};

/// Counts how often the cells of a template are switched off and on.
class Switches final : public Component {
public:
    // Shared by all instances and kept from test to test, so a test sets them to 0 before it
    // counts.
    static inline int on = 0;
    static inline int off = 0;

private:
    void OnEnable() override { ++on; }
    void OnDisable() override { ++off; }
};

// Members are built in the order of their declaration: the engine first, as it spawns the window,
// then the delegate on that window and the reference to its list. The constructor's body runs last
// and sets the templates before the delegate, since the list may ask for cells as soon as it has
// one.
struct LongList {
    LongList() {
        rows->heading = Named<RecycleScrollerCell>(window, "Heading");
        rows->line = Named<RecycleScrollerCell>(window, "Line");
        list.SetDelegate(rows.Get());
        engine.Step();
    }

    TestEngine engine;
    Handle<Node> window = engine.Spawn(R"(<Node><Canvas/>
        <Node name="List" anchor="bottom-left" size="400 1000"><RecycleScroller spacing="10" padding="20"/></Node>
        <Node name="Heading" active="false"><RecycleScrollerCell/></Node>
        <Node name="Line" active="false"><RecycleScrollerCell/><Image/><Switches/></Node></Node>)");
    Handle<Rows> rows = window->AddComponent<Rows>();
    RecycleScroller& list = Named<RecycleScroller>(window, "List");
};

}  // namespace

REGISTER_CLASS(Switches, Component);

TEST_CASE("a scroll view follows, coasts and springs back, also while the game is paused") {
    TestEngine engine;
    Time::SetScale(0.f);
    const auto window = engine.Spawn(R"(<Node><Canvas/><Node name="View" anchor="bottom-left" size="400 600">
        <ScrollView/><Node name="Content" anchor="top-stretch" size="0 2600"/></Node></Node>)");
    ScrollView& view = Named<ScrollView>(window, "View");
    const auto scrolled = [&] { return view.Content().AnchoredPosition().y; };

    SUBCASE("a fling") {
        DragBetween(engine, {100.f, 100.f}, {150.f, 300.f});
        // Of the 200 units dragged upwards the content follows for 180; the 50 sideways move
        // nothing, as this view scrolls upright.
        CHECK(view.Content().AnchoredPosition() == Vec2(0.f, 180.f));
        Release(engine);
        engine.RunSeconds(5);
        CHECK(scrolled() > 500.f);
        CHECK(scrolled() < 900.f);
    }
    SUBCASE("a finger that rests before it lifts flings nothing") {
        DragBetween(engine, {100.f, 100.f}, {100.f, 300.f});
        engine.RunSeconds(0.5);
        Release(engine);
        engine.RunSeconds(1);
        CHECK(scrolled() == doctest::Approx(180.f));
    }
    SUBCASE("a pull past the start") {
        DragBetween(engine, {100.f, 500.f}, {100.f, 100.f});
        // Past the start the content gives way less than the finger moves: a pull of 400 shifts it
        // by 100 to 200.
        CHECK(scrolled() < -100.f);
        CHECK(scrolled() > -200.f);
        Release(engine);
        engine.RunSeconds(1.5);
        CHECK(std::abs(scrolled()) < 0.01f);
    }
    SUBCASE("the wheel stops at the end") {
        view.SetNormalizedPosition(eAxisY, 0.01f);
        // The range is 2600 - 600 = 2000 and a normalized 0 is the end, so 0.01 leaves 20 units to
        // go: 0.99 * 2000 = 1980. The turn of the wheel must then stop at 2000.
        CHECK(scrolled() == doctest::Approx(1980.f));
        InputFeed::MouseMove({100.f, 100.f});
        InputFeed::Wheel({0.f, -1.f});
        engine.Step();
        CHECK(scrolled() == doctest::Approx(2000.f));
    }
    int changes = 0;
    // Added after the subcase, so it hears what still moves once the gesture should have settled:
    // ten more steps must report no change.
    view.OnValueChanged.Add([&](Vec2) { ++changes; });
    engine.Step(10);
    CHECK(changes == 0);
}

TEST_CASE("a row that scrolls sideways inside an upright page leaves the page's drags to the page") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/><Node name="Page" anchor="bottom-left" size="400 600">
        <ScrollView/><Node name="Content" anchor="top-stretch" size="0 2600">
        <Node name="Row" anchor="top-stretch" size="0 500"><ScrollView horizontal="true" vertical="false"/>
        <Node name="Content" anchor="left-stretch" size="2000 0"/></Node></Node></Node></Node>)");
    ScrollView& page = Named<ScrollView>(window, "Page");
    ScrollView& row = Named<ScrollView>(window, "Row");
    const auto moved = [](ScrollView& view) { return view.Content().AnchoredPosition(); };

    SUBCASE("a finger that moves up on the row scrolls the page") {
        // 300 up against 10 sideways: the press begins on the row, yet the page takes the drag.
        // Both views have a child named Content, and each must move its own.
        DragBetween(engine, {200.f, 200.f}, {210.f, 500.f});
        Release(engine);
        CHECK(moved(page).y > 250.f);
        CHECK(moved(row) == Vec2(0.f));
    }
    SUBCASE("a finger that moves sideways on the row scrolls the row alone") {
        DragBetween(engine, {350.f, 300.f}, {50.f, 310.f});
        Release(engine);
        CHECK(moved(row).x < -250.f);
        CHECK(moved(page) == Vec2(0.f));
    }
}

TEST_CASE_FIXTURE(LongList, "a list of 10,000 rows keeps only a screenful of cells") {
    CHECK(OnScreen(window, "Cell_0") == "20 940 360 40");
    CHECK(OnScreen(window, "Cell_1") == "20 840 360 90");
    // Steps of 777 are shorter than the 1000 units in view, so each stop keeps some rows while
    // others leave and hand on their cells.
    for (float position = 0.f; position < list.ScrollRange(); position += 777.f) list.SetScrollPosition(position);
    // One past the last index, 9999, which takes the list to its end.
    list.JumpToDataIndex(10000);
    CHECK(list.EndDataIndex() == 9999);
    CHECK(OnScreen(window, "Cell_9999") == "20 20 360 90");

    DragBetween(engine, {100.f, 900.f}, {100.f, 100.f});
    Release(engine);
    engine.RunSeconds(1);
    // Rows 9985 to 9999 take 14 * 100 + 50 = 1450 units with their gaps, more than the 800
    // dragged, so the list must also have coasted.
    CHECK(list.EndDataIndex() < 9985);
    for (int row = list.StartDataIndex(); row <= list.EndDataIndex(); ++row) {
        const auto cell = list.GetCellViewAtDataIndex(row);
        CHECK(cell->GetNode().Name() == fmt::format("Cell_{}", row));
        // Of the two templates just the line has an Image, so a Graphic tells which one the cell
        // came from; a recycled line cell must not serve as a heading.
        CHECK(static_cast<bool>(cell->GetNode().FindComponent<Graphic>()) == (row % 10 != 0));
    }
    // Ten rows take 9 * 100 + 50 = 950 units with their gaps, so about eleven are in view and the
    // bound leaves room for few spares.
    CHECK(list.GetScrollView().Content().GetNode().ChildCount() <= 13);
}

TEST_CASE_FIXTURE(LongList, "a list glides to centre a row, unless a finger stops it") {
    bool arrived = false;
    // Both offsets of 0.5 put the row's middle at the view's middle: 500 - 45 = 455. The glide of
    // 0.8 s is half done when the subcases begin, and would be over 0.5 s later.
    list.JumpToDataIndex(
        55, {.scrollerOffset = 0.5f, .cellOffset = 0.5f, .seconds = 0.8f, .onComplete = [&] { arrived = true; }});
    engine.RunSeconds(0.4);
    SUBCASE("left alone") {
        engine.RunSeconds(0.5);
        CHECK(arrived);
        CHECK(OnScreen(window, "Cell_55") == "20 455 360 90");
    }
    SUBCASE("touched") {
        TapAt(engine, {100.f, 100.f});
        engine.RunSeconds(0.5);
        CHECK_FALSE(arrived);
    }
}

TEST_CASE_FIXTURE(LongList, "a reload starts over, and copes with a broken row or none at all") {
    // Inactive nodes are left out, or the two templates would be counted too.
    const auto cellsShown = [&] { return window->GetComponentsInChildren<RecycleScrollerCell>().size(); };
    list.JumpToDataIndex(500);
    rows->count = 3;
    rows->brokenRow = 1;
    const ExpectedError error("no such record");
    list.ReloadData();
    CHECK(list.ScrollPosition() == 0.f);
    CHECK(cellsShown() == 2);

    rows->count = 0;
    list.ReloadData();
    list.JumpToDataIndex(2);
    CHECK(cellsShown() == 0);
    CHECK(list.EndDataIndex() == -1);
}

TEST_CASE_FIXTURE(LongList, "the rows that stay in view keep their cells switched on through a reload or a scroll") {
    list.JumpToDataIndex(500);
    const int shown = list.EndDataIndex() - list.StartDataIndex() + 1;
    const auto cells = [&] {
        std::vector<Handle<RecycleScrollerCell>> inView;
        for (int row = list.StartDataIndex(); row <= list.EndDataIndex(); ++row)
            inView.push_back(list.GetCellViewAtDataIndex(row));
        return inView;
    };
    const auto before = cells();
    Switches::on = Switches::off = 0;
    // The position is passed as a share of the range; a reload without it goes back to the start.
    list.ReloadData(list.ScrollPosition() / list.ScrollRange());
    CHECK(Switches::on == 0);
    CHECK(Switches::off == 0);
    CHECK(list.EndDataIndex() - list.StartDataIndex() + 1 == shown);
    for (const auto& cell : cells()) {
        CHECK(cell->GetNode().IsActive());
        // Each cell shown now was shown before, and once: the reload uses them again and takes no
        // spare one.
        CHECK(std::ranges::count(before, cell) == 1);
    }

    // Ten rows on, the cells of the rows that left serve those that came, and no spare one stays switched on.
    list.JumpToDataIndex(510);
    CHECK(window->GetComponentsInChildren<RecycleScrollerCell>().size() == cells().size());
    for (int row = list.StartDataIndex(); row <= list.EndDataIndex(); ++row)
        CHECK(list.GetCellViewAtDataIndex(row)->GetNode().Name() == fmt::format("Cell_{}", row));

    rows->count = 3;
    list.ReloadData();
    CHECK(Switches::off > 0);
    CHECK(window->GetComponentsInChildren<RecycleScrollerCell>().size() == 3);
}

TEST_CASE(
    "a list that fits its rows is as long as they are, from its least length up to the length that it was given") {
    TestEngine engine;
    const Handle<Node> window = engine.Spawn(R"(<Node><Canvas/>
        <Node name="Panel" anchor="bottom-left" size="400 1000">
          <Node name="List" anchor="stretch" margin="0 100 0 0">
            <RecycleScroller spacing="10" padding="20" fitRows="true" leastLength="130"/>
          </Node>
          <Node name="Row" anchor="top-stretch" size="0 200" margin="0 100 0 0">
            <RecycleScroller spacing="10" padding="20" fitRows="true"/><ScrollView horizontal="true"/>
          </Node>
        </Node>
        <Node name="Heading" active="false"><RecycleScrollerCell/></Node>
        <Node name="Line" active="false"><RecycleScrollerCell/></Node></Node>)");
    const Handle<Rows> rows = window->AddComponent<Rows>();
    rows->heading = Named<RecycleScrollerCell>(window, "Heading");
    rows->line = Named<RecycleScrollerCell>(window, "Line");
    RecycleScroller& list = Named<RecycleScroller>(window, "List");
    RecycleScroller& row = Named<RecycleScroller>(window, "Row");
    list.SetDelegate(rows.Get());
    row.SetDelegate(rows.Get());
    engine.Step();

    // A heading of 40 and two lines of 90, their two gaps and the padding at both ends: 280.
    struct Case {
        int rows;
        float length;
    };
    // One list goes through the cases in turn. Without rows its padding of 40 is raised to the
    // least length of 130; 10,000 rows are held to the 1000 - 100 = 900 that it was given; the
    // last case shows that it shrinks again from there.
    for (const Case& c : {Case{3, 280.f}, Case{0, 130.f}, Case{10000, 900.f}, Case{3, 280.f}}) {
        CAPTURE(c.rows);
        rows->count = c.rows;
        list.ReloadData();
        const Rect box = UiRect::Of(list.GetNode()).ScreenRect();
        CHECK(box.Max().y == doctest::Approx(900.f));
        CHECK(box.height == doctest::Approx(c.length));
        // Only a list longer than the room that it was given scrolls.
        CHECK((list.ScrollRange() > 0.f) == (c.rows == 10000));
    }

    // Across, it gives up the room at its right end; with no least length, an empty list keeps its padding.
    for (const Case& c : {Case{3, 280.f}, Case{0, 40.f}}) {
        CAPTURE(c.rows);
        rows->count = c.rows;
        row.ReloadData();
        const Rect box = UiRect::Of(row.GetNode()).ScreenRect();
        CHECK(box.x == doctest::Approx(0.f));
        CHECK(box.width == doctest::Approx(c.length));
    }
}
