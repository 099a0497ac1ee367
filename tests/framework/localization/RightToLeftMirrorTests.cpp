/*
 * Checks that windows written for left-to-right reading turn around in Arabic. A case sets the
 * language, spawns markup with a RightToLeftMirror at its root, flushes the layouts and then reads
 * boxes, alignments and texts. Boxes are mostly read in the root's own coordinates, which start at
 * its middle: a root 600 wide runs from -300 to 300, and a mirrored box swaps its two edges and
 * negates them. The language has to come before the spawn, and the flush before the reading.
 */
#include <doctest/doctest.h>

#include <array>
#include <cmath>

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/localization/Localizer.h"
#include "support/TestEngine.h"

namespace {

/// A row of a settings window: a name on the left with its value on the right, a name that Arabic aligns to the
/// right by itself, and a pair of choices side by side.
constexpr std::string_view kRow = R"xml(
<Node><UiRect size="600 80"/><RightToLeftMirror/>
  <Node name="Label" anchor="left-stretch" size="200 0" margin="20 0 0 0" pivot="0 0.5"><Text align="eLeft"/></Node>
  <Node name="Value" anchor="right-stretch" size="100 0" margin="0 0 12 0"><Text align="eRight"/></Node>
  <Node name="Named" anchor="left-stretch" size="200 0"><Text align="eLeft"/><LocalizerUITextGUI aR_force_align_right="true"/></Node>
  <Node name="Pair" anchor="right-stretch" size="300 0"><RowLayout childWidth="eFill" childHeight="eFill"/>
    <Node name="First" size="10 10"/><Node name="Second" size="10 10"/>
  </Node>
</Node>)xml";

// Naming the languages is enough for the cases about places and alignment; the arrow case adds
// keys and texts of its own.
struct Languages : TestEngine {
    Languages() { AddFile("Localizations/Splitted/Header.bytes", "English\rAR\n"); }
};

}  // namespace

TEST_CASE("in Arabic a row of name and value is shown as in a mirror, and in English as it is written") {
    struct Case {
        std::string_view language;
        float labelLeft, valueLeft, firstLeft, secondLeft;
        TextAlign label, value;
    };
    using enum TextAlign;
    // The label starts 20 inside the left edge, at -280; mirrored it ends at 280 and, 200 wide,
    // starts at 80. The value runs from 188 to 288, so its mirrored start is -288. The pair fills
    // 0 to 300 in halves that start at 0 and 150; mirrored it fills -300 to 0, with the first
    // choice in the right half, at -150.
    for (const Case& given :
         {Case{"English", -280, 188, 0, 150, eLeft, eRight}, Case{"AR", 80, -288, -150, -300, eRight, eLeft}}) {
        CAPTURE(given.language);
        Languages game;
        Localizer::SetLanguage(given.language);
        const Handle<Node> row = game.Spawn(kRow);
        Layouts::Flush();
        const auto left = [&](std::string_view name) { return UiRect::Of(*row->Find(name)).BoundsIn(*row).x; };
        CHECK(left("Label") == doctest::Approx(given.labelLeft));
        CHECK(left("Value") == doctest::Approx(given.valueLeft));
        CHECK(left("Pair/First") == doctest::Approx(given.firstLeft));
        CHECK(left("Pair/Second") == doctest::Approx(given.secondLeft));
        CHECK(row->Find("Label")->GetComponent<Text>()->Align() == given.label);
        CHECK(row->Find("Value")->GetComponent<Text>()->Align() == given.value);
        // Aligned to the right for Arabic, it is not turned back to the left.
        CHECK(row->Find("Named")->GetComponent<Text>()->Align() == (given.language == "AR" ? eRight : eLeft));
    }
}

TEST_CASE("a copy of a row that an Arabic mirror turned stays turned, as a list's rows are copies of one") {
    Languages game;
    Localizer::SetLanguage("AR");
    const Handle<Node> row = game.Spawn(kRow);
    // The copy takes over boxes that are already turned, together with a mirror of its own. If
    // that mirror turned them again, the value would go from -288 back to 188 and no longer match
    // its source.
    const Handle<Node> copy = Instantiate(*row, row->Parent());
    Layouts::Flush();
    const auto left = [&](const Node& of, std::string_view name) { return UiRect::Of(*of.Find(name)).BoundsIn(of).x; };
    for (const std::string_view name : {"Label", "Value", "Pair/First"}) {
        CAPTURE(name);
        CHECK(left(*copy, name) == doctest::Approx(left(*row, name)));
    }
    const Text& value = *copy->Find("Value")->GetComponent<Text>();
    CHECK(value.Align() == TextAlign::eLeft);
    CHECK_FALSE(value.Style().rightToLeftAlignsRight);
}

TEST_CASE("an Arabic mirror fills a bar from the right") {
    constexpr std::string_view kBar = R"xml(
<Node><UiRect size="600 40"/><RightToLeftMirror/>
  <Node name="Bar" anchor="stretch"><Slider interactable="false" value="0.25" fill="Fill"/><Node name="Fill"/></Node>
</Node>)xml";
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        Languages game;
        Localizer::SetLanguage(language);
        const Handle<Node> row = game.Spawn(kBar);
        Layouts::Flush();
        const Rect fill = UiRect::Of(*row->Find("Bar/Fill")).BoundsIn(*row);
        // A quarter of 600 is 150 in both languages. The English fill starts at the left edge,
        // -300; the Arabic one ends at the right edge, 300, and so starts at 150.
        CHECK(fill.width == doctest::Approx(150));
        CHECK(fill.x == doctest::Approx(language == "AR" ? 150 : -300));
    }
}

TEST_CASE("an Arabic mirror moves an item cell whole, and a mirror below another turns its own part once") {
    constexpr std::string_view kWindow = R"xml(
<Node><UiRect size="600 200"/><RightToLeftMirror/>
  <Node name="Cell" anchor="left" size="120 120" pivot="0 0.5"><KeepLeftToRight/>
    <Node name="Level" anchor="bottom-right" size="60 30"><Text align="eRight"/></Node>
  </Node>
  <Node name="Tabs" anchor="top-stretch" size="0 40"><RowLayout childWidth="eFill" childHeight="eFill"/><RightToLeftMirror/>
    <Node name="First" size="10 10"/><Node name="Second" size="10 10"/>
  </Node>
</Node>)xml";
    Languages game;
    Localizer::SetLanguage("AR");
    const Handle<Node> window = game.Spawn(kWindow);
    Layouts::Flush();
    const auto bounds = [&](std::string_view name) { return UiRect::Of(*window->Find(name)).BoundsIn(*window); };
    CHECK(bounds("Cell").Max().x == doctest::Approx(300));
    // KeepLeftToRight lets the cell move but leaves its inside as written. If the inside were
    // turned too, the level would sit in the cell's left corner and end at 240.
    CHECK(bounds("Cell/Level").Max().x == doctest::Approx(300));
    CHECK(window->Find("Cell/Level")->GetComponent<Text>()->Align() == TextAlign::eRight);
    // Were the tabs turned by the outer mirror and by their own, the two turns would cancel out
    // and the first tab would be on the left again.
    CHECK(bounds("Tabs/First").x > bounds("Tabs/Second").x);
}

TEST_CASE("an Arabic mirror turns the arrow between a value and the next to point along the reading") {
    constexpr std::string_view kRow = R"xml(
<Node><UiRect size="600 60"/><RightToLeftMirror/>
  <Node name="Before" anchor="left" size="180 56"><Text/></Node>
  <Node name="Arrow" anchor="center" size="40 24" rotation="0 0 -90"><PointsAlongTheRow/></Node>
  <Node name="Chevron" anchor="left" size="36" margin="408 0 0 0" rotation="0 0 180"><PointsAlongTheRow/></Node>
  <Node name="After" anchor="right" size="180 56"><Text/></Node>
  <Node name="Go" anchor="right" size="72 96"><Text/><LocalizerUITextGUI localizerTextID="Next"/><PointsAlongTheRow turnedKey="Back"/></Node>
</Node>)xml";
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        Languages game;
        game.AddFile("Localizations/Splitted/Key.bytes", "Next\nBack\n");
        game.AddFile("Localizations/Splitted/English.bytes", "›\n‹\n");
        // Both languages give the same sign for the same key, so the other sign on "Go" can come
        // only from turnedKey, not from a translation.
        game.AddFile("Localizations/Splitted/AR.bytes", "›\n‹\n");
        Localizer::SetLanguage(language);
        const Handle<Node> row = game.Spawn(kRow);
        Layouts::Flush();
        const auto left = [&](std::string_view name) { return UiRect::Of(*row->Find(name)).BoundsIn(*row).x; };
        const bool arabic = language == "AR";
        CHECK((left("Before") > left("After")) == arabic);
        // The arrow's picture points up; turned a quarter clockwise it points right, the other way round left.
        const Node& arrow = *row->Find("Arrow");
        // A reflection negates the angle and flips the picture, so -90 with scale 1 becomes 90
        // with scale -1. fmod keeps the sign of its first argument, so 360 is added to read -90 as
        // 270.
        CHECK(std::fmod(arrow.LocalEuler().z + 360.f, 360.f) == doctest::Approx(arabic ? 90 : 270));
        CHECK(arrow.LocalScale().x == doctest::Approx(arabic ? -1 : 1));
        CHECK(row->Find("Go")->GetComponent<Text>()->GetText() == (arabic ? "‹" : "›"));
        // A picture turned about one of its sides stays where the mirror put its box: in the mirrored place.
        const std::array<Vec3, 4> corners = UiRect::Of(*row->Find("Chevron")).WorldCorners();
        // Two opposite corners give the middle at any rotation. The chevron's box starts at -300 +
        // 408 = 108 and is turned half around on its left side, so the picture covers 72 to 108.
        // Its middle is 90, and -90 when mirrored.
        const float middle = (corners[0].x + corners[2].x) / 2.f - row->Position().x;
        CHECK(middle == doctest::Approx(arabic ? -90 : 90));
    }
}
