/*
 * Lays out small windows and compares where their nodes land on a screen of 720 by 1280, given as
 * x, y, width and height with y counted from the bottom. Paragraph stands in for a text whose
 * height depends on its width, and counts how often it is measured and built. Most tests change
 * something after the first layout and step again, to see that sizes follow in both directions, or
 * that nothing is redone when nothing relevant changed.
 */
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "support/TestEngine.h"
#include "support/UiChecks.h"

using namespace engine;

namespace {

/// Like a text: the narrower it is made, the taller it wants to be.
class Paragraph final : public Graphic, public LayoutElement {
public:
    // The height is worked out from the current width, so a layout has to set the width before it
    // asks for the height. At 200 wide, an area of 20000 wants 100.
    SizeWish Measure(UiAxis axis) override {
        ++measured;
        return {.preferred = axis == eAxisX ? 1000.f : area / GetRect().Width()};
    }
    void BuildMesh(UiMesh&) override { ++built; }

    float area = 20000.f;
    int measured = 0;
    int built = 0;
};

// Widths come down from the list and heights go up from the body: 220 less the card's padding
// leaves the body 200, and its height passes through both fitters to the list.
constexpr char kCard[] = R"(<Node><Canvas/>
    <Node name="List" anchor="top-left" size="220 0">
      <ColumnLayout spacing="10" childWidth="eFill"/><SizeFitter height="ePreferred"/>
      <Node name="Card" size="0">
        <ColumnLayout padding="10" childWidth="eFill" childHeight="ePreferred"/><SizeFitter height="ePreferred"/>
        <Node name="Body"/>
      </Node>
      <Node name="Footer" size="0 30"/>
    </Node></Node>)";

}  // namespace

TEST_CASE("layout groups place their children") {
    struct Case {
        const char *group, *first, *last;
    };
    // The inactive and the ignored child take no place, so three are laid out. A plain node
    // prefers no width and Last prefers 120: filling 300 leaves 180 to share, 60 each, so Last
    // gets 180. Where padding leaves 100, Last is cut to that. Spreading puts the spare 180 around
    // the children as 60 each, half of it on either side, hence the 30 at the left.
    const Case cases[] = {
        {R"(<RowLayout spacing="10" padding="5"/>)", "5 175 40 20", "105 175 40 20"},
        {R"(<RowLayout spacing="10" align="center"/>)", "80 90 40 20", "180 90 40 20"},
        {R"(<RowLayout spread="true" align="bottom"/>)", "30 0 40 20", "230 0 40 20"},
        {R"(<RowLayout childWidth="eFill" childHeight="eFill"/>)", "0 0 60 200", "120 0 180 200"},
        {R"(<RowLayout childWidth="ePreferred" padding="0 0 200 0"/>)", "0 180 0 20", "0 180 100 20"},
        {R"(<ColumnLayout align="bottom-right"/>)", "260 40 40 20", "260 0 40 20"},
        {R"(<GridLayout cell="140 50" spacing="20"/>)", "0 150 140 50", "0 80 140 50"},
        {R"(<GridLayout cell="50" columns="3" align="top"/>)", "75 150 50 50", "175 150 50 50"},
    };
    TestEngine engine;
    for (const Case& test : cases) {
        CAPTURE(std::string(test.group));
        const auto window = engine.Spawn(fmt::format(R"(<Node><Canvas/>
            <Node anchor="bottom-left" size="300 200">{}
              <Node name="First" size="40 20"/>
              <Node size="99" active="false"/>
              <Node size="99"><LayoutSize ignore="true"/></Node>
              <Node size="40 20"/>
              <Node name="Last" size="40 20"><LayoutSize preferred="120 -1"/></Node>
            </Node></Node>)",
                                                     test.group));
        engine.Step();
        CHECK(OnScreen(window, "First") == test.first);
        CHECK(OnScreen(window, "Last") == test.last);
    }
}

TEST_CASE("nested groups and fitters settle in one immediate rebuild, and again when a child changes") {
    TestEngine engine;
    const auto window = engine.Spawn(kCard);
    const auto body = Named(window, "Body").AddComponent<Paragraph>();
    // No frame has run yet, so this call alone must settle both levels: body 100, card 120 with
    // its padding, then 10 of spacing and 30 of footer make 160.
    Layouts::RebuildNow(Named(window, "List"));
    CHECK(OnScreen(window, "Body") == "10 1170 200 100");
    CHECK(OnScreen(window, "List") == "0 1120 220 160");

    // Twice the area makes the body 200 high and the list 260, so the footer's lower edge comes to
    // 1280 - 260 = 1020.
    body->area *= 2.f;
    body->MarkLayoutDirty();
    engine.Step();
    CHECK(OnScreen(window, "Footer") == "0 1020 220 30");
    Named(window, "Card").SetActive(false);
    engine.Step();
    CHECK(OnScreen(window, "List") == "0 1250 220 30");
    Named(window, "Footer").Destroy();
    engine.Step(2);
    CHECK(Named<UiRect>(window, "List").Height() == 0.f);
}

TEST_CASE("a still window rebuilds no layout and no mesh, and neither does one that only moves") {
    TestEngine engine;
    const auto window = engine.Spawn(kCard);
    const auto body = Named(window, "Body").AddComponent<Paragraph>();
    engine.Step();
    CHECK(body->built == 1);
    // The first layout is paid for; from here on the counters have to stay at zero.
    body->measured = body->built = 0;
    const uint32_t version = body->GetNode().TransformVersion();
    engine.Step(30);
    // A layout that wrote the same positions again each frame would show here, even if it built no
    // mesh.
    CHECK(body->GetNode().TransformVersion() == version);

    Named<UiRect>(window, "List").SetAnchoredPosition({30.f, -30.f});
    // Setting the colour it already has must not mark the mesh for building.
    body->SetColor(body->GetColor());
    engine.Step();
    CHECK(body->measured == 0);
    CHECK(body->built == 0);
}

TEST_CASE("a shrinking column scales down with its children until they fit, and back up when some go") {
    TestEngine engine;
    // Five entries of 60 and four gaps of 10 want 340 of a column 200 high, whose pivot is its top middle.
    const auto window = engine.Spawn(R"(<Node><Canvas/>
        <Node name="Column" anchor="right-stretch" size="100 0" margin="0 280 70 800" pivot="0.5 1">
          <ColumnLayout align="top" spacing="10" shrink="true"/>
          <Node name="First" size="100 60"/><Node name="Second" size="100 60"/><Node name="Third" size="100 60"/>
          <Node name="Fourth" size="100 60"/>
          <Node name="Last" size="100 60"><TouchArea/><Button/></Node>
        </Node></Node>)");
    engine.Step();
    // The scale is 200 / 340, about 0.59, which makes an entry 59 by 35. It works around the pivot
    // at x 650, y 1000, so the entries stay centred there and the last one ends at the column's
    // foot, 800.
    CHECK(OnScreen(window, "First") == "621 965 59 35");
    CHECK(OnScreen(window, "Last") == "621 800 59 35");
    const std::optional<Vec2> point = Pointers::FindReachablePoint(Named(window, "Last"));
    REQUIRE(point);
    // Unscaled, the last entry would lie between 660 and 720, so the point found has to follow the
    // scale.
    CHECK(point->y >= 800.f);
    CHECK(point->y <= 835.f);

    // Two entries and a gap want 130, which fits, so the scale returns to one and the last entry
    // starts at 1000 - 130 = 870.
    for (const char* gone : {"Second", "Third", "Fourth"}) Named(window, gone).SetActive(false);
    engine.Step();
    CHECK(OnScreen(window, "First") == "600 940 100 60");
    CHECK(OnScreen(window, "Last") == "600 870 100 60");
}

TEST_CASE("a button widens to hold its label on one line at its full size, within the room beside it") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/>
        <Node name="Panel" anchor="bottom-left" size="720 400">
          <Node name="Row" anchor="top-stretch" size="0 96"><RowLayout spacing="24" align="center"/>
            <Node name="Short" size="240 96"><LabelFit/>
              <Node name="Label" anchor="stretch" margin="20 10 20 14"><Text size="32" minSize="22" text="Leave"/></Node>
            </Node>
            <Node name="Long" size="240 96"><LabelFit/>
              <Node name="Label" anchor="stretch" margin="20 10 20 14"><Text size="32" minSize="22" text="Keep fighting"/></Node>
            </Node>
          </Node>
          <Node name="Side" anchor="bottom-left" size="240 88" at="16 16"><LabelFit/>
            <Node name="Label" anchor="stretch" margin="20 10 20 14"><Text size="32" minSize="22" text="Watch to the end"/></Node>
          </Node>
          <Node name="Beside" anchor="bottom-left" size="60 88" at="340 16"/>
          <Node name="Backdrop" anchor="stretch"/>
        </Node></Node>)");
    engine.Step();
    const auto label = [&](std::string_view button) {
        return Named(window, button).Find("Label")->GetComponent<Text>();
    };
    const auto width = [&](std::string_view button) { return Named<UiRect>(window, button).Width(); };
    for (const char* button : {"Short", "Long", "Side"}) {
        CAPTURE(std::string(button));
        CHECK(label(button)->Layout().lines.size() == 1);
        CHECK(label(button)->Layout().fontSize == 32.f);
    }
    // The width given in the markup is the least a button takes: a short label does not narrow it.
    CHECK(width("Short") == 240.f);
    CHECK(width("Long") > 240.f);
    CHECK(width("Side") > 240.f);

    // A longer label takes more room, but no more than the row leaves, and the button at the side stops a gap short
    // of what stands beside it, though not of the backdrop behind it; a short one again gives the button back its
    // own width.
    label("Long")->SetText("Keep fighting to the very last wave of the stage");
    label("Side")->SetText("Watch the whole of it to the very end");
    engine.Step();
    // The row's 720 less its spacing of 24 and the short button's 240. That is too little for one
    // line, so the label breaks into two.
    CHECK(width("Long") == doctest::Approx(720.f - 24.f - 240.f));
    // From its left edge at 16 the button may reach to 8 before its neighbour at 340.
    CHECK(width("Side") == doctest::Approx(340.f - 16.f - 8.f));
    CHECK(label("Long")->Layout().lines.size() == 2);
    label("Long")->SetText("Stay");
    engine.Step();
    CHECK(width("Long") == 240.f);
}
