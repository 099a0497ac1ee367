/*
 * Checks the helpers between raw pointer input and the interface: a tracker that tells clicks from
 * drags, an extender that republishes pointer events and plays actions, a blocker with a timed
 * hole, and nested scroll views. Gestures are fed in frame by frame, and the outcome is read from
 * event strings, hit tests or content positions. Each case builds its own engine before anything
 * else, since nodes, input and time all run in it.
 */
#include "engine/input/InputFeed.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/ui/input/InputControl.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/ui/input/UI_NestedScrollRect.h"
#include "framework/ui/input/UI_RayIgnore.h"
#include "support/Gestures.h"
#include "support/UiChecks.h"

namespace {

// The middle of the 720 by 1280 screen, where a node without an anchor lies in these windows.
constexpr Vec2 kMiddle{360.f, 640.f};

// A limit that refuses everything. It works by sitting on the same node as the extender.
class Never final : public UI_EventExtendLimitBase {
public:
    bool IsApply() override { return false; }
};

}  // namespace

TEST_CASE("the input tracker takes only a jump within one frame for a drag") {
    TestEngine engine;
    std::string heard;
    const Handle<InputControl> tracker = InputControl::Instance();
    tracker->EVENT_MOUSE_DOWN.Add([&](Vec2) { heard += "down "; });
    tracker->EVENT_MOUSE_UP.Add([&](Vec2) { heard += "up "; });
    tracker->EVENT_MOUSE_CLICK.Add([&](Vec2) { heard += "click "; });
    tracker->EVENT_MOUSE_DRAG.Add([&](Vec2 move) { heard += fmt::format("drag{} ", RoundToInt(move.x)); });

    // Each case moves twice by its step. Two steps of 10 cover 20 pixels and still make a click,
    // because no single frame exceeds 10. Steps of 11 count as a drag, which also suppresses the
    // click.
    const std::pair<float, const char*> cases[] = {{10.f, "down up click "}, {11.f, "down drag11 up "}};
    for (const auto& [step, expected] : cases) {
        DragBetween(engine, kMiddle, kMiddle + Vec2(2.f * step, 0.f), 2);
        Release(engine);
        // The exchange empties the record for the next case while comparing it.
        CHECK(std::exchange(heard, {}) == expected);
    }

    DragBetween(engine, kMiddle, kMiddle);
    // Switching the tracker off in the middle of a press forgets the press without reporting an
    // up. The button is still held when the tracker returns, so a second down is heard.
    tracker->SetActive(false);
    engine.Step();
    tracker->SetActive(true);
    engine.Step();
    CHECK(heard == "down down ");
}

TEST_CASE("an event extender passes on all five events, unless its limit says no") {
    TestEngine engine;
    const auto window =
        engine.Spawn(R"(<Node><Canvas/><Node name="A" size="100"><Image/><UI_EventExtend/></Node></Node>)");
    UI_EventExtend& extender = Named<UI_EventExtend>(window, "A");
    std::string heard, expected = "enter down up click exit ";
    extender.OnPointerEnterDelegate.Add([&](auto&) { heard += "enter "; });
    extender.OnPointerDownDelegate.Add([&](auto&) { heard += "down "; });
    extender.OnPointerUpDelegate.Add([&](auto&) { heard += "up "; });
    extender.OnClick.Add([&](auto&) { heard += "click "; });
    extender.OnPointerExitDelegate.Add([&](auto&) { heard += "exit "; });
    // The empty subcase is needed: with only the other one, doctest would never run the body
    // without the limit.
    SUBCASE("no limit") {}
    SUBCASE("a limit") {
        extender.GetNode().AddComponent<Never>();
        expected.clear();
    }
    TapAt(engine, kMiddle);
    // This point is outside the node, whose edges are 50 pixels from the middle, so the second tap
    // adds only the exit.
    TapAt(engine, {5.f, 5.f});
    CHECK(heard == expected);
}

TEST_CASE("an event extender plays its click action, and the others only in its extended mode") {
    TestEngine engine;
    engine.Start();
    const auto window = engine.Spawn(R"(<Node><Canvas/><Node name="A" size="100"><Image/><CanvasGroup/>
        <UI_EventExtend clickActionDescription="Fade in" pointerDownActionDescription="Fade in"/></Node></Node>)");
    for (const bool extended : {false, true}) {
        Named<UI_EventExtend>(window, "A").mUseExMode_ = extended;
        // Zero steps make this a press without a move.
        DragBetween(engine, kMiddle, kMiddle, 0);
        // The fade starts from transparent, so an alpha below 1 right after the press shows that
        // the press action has begun.
        CHECK((Named<CanvasGroup>(window, "A").Alpha() < 1.f) == extended);
        // Lets the fade of the press finish, so that the low alpha after the release can only come
        // from the click action.
        engine.RunSeconds(0.5);
        Release(engine);
        CHECK(Named<CanvasGroup>(window, "A").Alpha() < 1.f);
        // Brings alpha back to full before the next round checks it.
        engine.RunSeconds(0.5);
    }
}

TEST_CASE("a blocker's hole opens after real seconds and includes its edges") {
    TestEngine engine;
    // With game time standing still, the hole can open only if its delay counts real time. The
    // checks at 0.4 and 0.6 seconds lie on either side of the delay of 0.5.
    Time::SetScale(0.f);
    const auto window = engine.Spawn(R"(<Node><Canvas/>
        <Node name="Below"><Image/></Node><Node name="Blocker"><Image/><UI_RayIgnore/></Node></Node>)");
    bool opened = false;
    Named<UI_RayIgnore>(window, "Blocker").SetNotIgnoreScreenZone(100, 300, 260, 200, 0.5f, [&] { opened = true; });
    engine.RunSeconds(0.4);
    CHECK(Pointers::HitTest({300.f, 260.f})->Name() == "Blocker");
    engine.RunSeconds(0.2);
    CHECK(opened);
    // The point is the corner where the zone's edges 300 and 260 meet, so it must still pass
    // through. One pixel further right, the blocker catches the pointer again.
    CHECK(Pointers::HitTest({300.f, 260.f})->Name() == "Below");
    CHECK(Pointers::HitTest({301.f, 259.f})->Name() == "Blocker");
}

TEST_CASE("a drag in nested scroll views moves the one that runs its way, and 45 degrees is upright") {
    // The flag says whether the inner, upright view should move. With 160 pixels both ways neither
    // direction wins, and the tie goes to the inner view.
    const std::pair<Vec2, bool> cases[] = {{{-200.f, 100.f}, false}, {{-20.f, 200.f}, true}, {{-160.f, 160.f}, true}};
    for (const auto& [drag, upright] : cases) {
        // A new engine for each drag, so that no content starts out displaced by the one before.
        TestEngine engine;
        const auto window = engine.Spawn(R"(<Node><Canvas/><Node name="Outer"><ScrollView horizontal="true"/>
            <Node name="Content" anchor="left-stretch" size="3000 0">
              <Node name="Inner" anchor="left-stretch" size="720 0"><ScrollView/><UI_NestedScrollRect/>
                <Node name="Content" anchor="top-stretch" size="0 3000"/>
              </Node></Node></Node></Node>)");
        DragBetween(engine, kMiddle, kMiddle + drag, 8);
        Release(engine);
        const ScrollView &outer = Named<ScrollView>(window, "Outer"), &inner = Named<ScrollView>(window, "Inner");
        CHECK((inner.Content().AnchoredPosition().y != 0.f) == upright);
        CHECK((outer.Content().AnchoredPosition().x != 0.f) == !upright);
        // Whichever view gave way during the drag, both must be ready for the next one. The second
        // pair of parentheses is there because doctest cannot take && apart.
        CHECK((outer.IsEnabled() && inner.IsEnabled()));
    }
}
