/*
 * Runs short tutorials to see when a step waits, is skipped or ends the run, and then tries
 * pointer limits, the notch adapter and localized labels on small node trees. The tutorial tests
 * share the Lesson fixture: they write steps as XML, Run puts them in a data file, opens a window
 * and starts the tutorial, and Step tells which index it has reached. Each list closes with a long
 * delay, which holds the tutorial in place while the index is read. The other tests use a
 * TestEngine with no tutorial running.
 */
#include <doctest/doctest.h>
#include <fmt/ranges.h>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/windows/UI_Manager.h"
#include "support/Gestures.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"
#include "ui/menu/system/UI_NotchAdapter.h"
#include "ui/menu/system/UI_TextExtend.h"
#include "ui/menu/tutorial/EventLimits.h"
#include "ui/menu/tutorial/GameTutorSteps.h"

namespace {

// Passes without a tap. As the first entry it takes index 0, so the steps under test count from 1.
constexpr std::string_view kDim = R"(<UI_TutorStart fadeInTime="0"/>)";
// The delay is far longer than a test runs, so a tutorial that gets here stays at this index
// instead of ending.
constexpr std::string_view kWait = R"(<UI_TutorDelayTime delayTime="100"/>)";

// The settings say how the control is found: by name, by path or by a name assigned in code. They
// go into the tag unchanged, so they must be well-formed XML attributes.
std::string Touch(std::string_view window, std::string_view settings) {
    return fmt::format(R"(<UI_TutorTouchUIObjetExtend windowName="{}" layerName="PopUp" maskImage="Tutorial[Box]"
                                                     maskImageType="eSliced" {}/>)",
                       window, settings);
}

/// A window with a button at (100, 200) to (300, 260) and a bare control below a row, and the tutorial "Lesson".
struct Lesson {
    /// `prepare` runs once the window is open, before the tutorial starts.
    void Run(std::initializer_list<std::string> steps, const std::function<void()>& prepare = {}) {
        // The files are added before Start, which loads the scene by its name. Joining the steps
        // with nothing between them makes them siblings, and their order gives each its index.
        game.AddFile("VELKData/UI_TutorData.xml",
                     fmt::format(R"(<UI_TutorData><dataList><Tutorial name="Lesson"><dataList>{}</dataList></Tutorial>
                                    </dataList></UI_TutorData>)",
                                 fmt::join(steps, "")));
        game.AddFile("Windows/UI_Desk.xml", R"(
            <Node name="UI_Desk">
              <Canvas/><UI_Window autoRegister="false" canvasRenderModeUseCamera="true"/><Image color="#3550A0"/>
              <Node name="Btn" anchor="bottom-left" margin="100 200" size="200 60"><Image color="#4ADE80"/><Button/></Node>
              <Node name="Row"><Node name="Bare" anchor="bottom-left" margin="400 600" size="240 88"/></Node>
            </Node>)");
        game.AddFile("Scenes/Desk.xml", R"(
            <Node name="Desk">
              <Node name="Eye" tag="MainCamera"><Camera orthographic="true"/><UI_DefaultCameraRegister/></Node>
            </Node>)");
        game.Start("Desk");
        game.Step(2);
        // Opened before the tutorial starts, because a touch step whose window is not open ends
        // the whole run.
        window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Desk");
        game.Step(2);
        tutor = UI_TutorManager::GetInstance();
        // Both tutor and window are set by now, so prepare may use them, and what it registers is
        // there before the first step asks for it.
        if (prepare) prepare();
        // Counted rather than flagged, so that an end reported twice would show.
        tutor->RunTutorWithName("Lesson", [this] { ++ends; });
        game.RunSeconds(0.7);
    }
    int Step() const { return tutor->GetCurrentRunningDataIndex(); }

    TestEngine game;
    Handle<UI_TutorManager> tutor;
    Handle<Node> window;
    int ends = 0;
};

}  // namespace

TEST_CASE_FIXTURE(Lesson, "a touch step waits for its button, and a control found by path or name alike") {
    Run({std::string(kDim), Touch("UI_Desk", R"(controlName="Btn")"),
         Touch("UI_Desk", R"(controlFindType="ePath" controlPath="Row/Bare")"),
         Touch("UI_Desk", R"(controlName="Bare")"), std::string(kWait)});
    REQUIRE(Step() == 1);
    // The middle of Btn is 100 + 200 / 2 = 200 across and 200 + 60 / 2 = 230 up. Bare's is worked
    // out the same way: 400 + 240 / 2 = 520 and 600 + 88 / 2 = 644.
    TapAt(game, {200, 230});
    game.RunSeconds(0.7);
    REQUIRE(Step() == 2);
    // The bare control gets a tap detector, and the step goes on a frame after the tap.
    TapAt(game, {520, 644});
    game.RunSeconds(0.7);
    CHECK(Step() == 3);
    // The same spot serves two steps in a row. This one finds Bare by name alone, although it lies
    // a level down.
    TapAt(game, {520, 644});
    game.RunSeconds(0.7);
    CHECK(Step() == 4);
}

TEST_CASE_FIXTURE(Lesson, "a path that is empty somewhere or skips a level finds nothing, and its step is skipped") {
    const LogWatch skipped("skips a step");
    // Bare is not a direct child of the window, so its path has to begin with Row; Row//Bare has
    // an empty part between its slashes; and nothing was offered as Nobody. Each of the three logs
    // one skip, and the tutorial comes to rest at index 4.
    Run({std::string(kDim), Touch("UI_Desk", R"(controlFindType="ePath" controlPath="Bare")"),
         Touch("UI_Desk", R"(controlFindType="ePath" controlPath="Row//Bare")"),
         Touch("UI_Desk", R"(controlFindType="eAssignByCode" controlAssignName="Nobody")"), std::string(kWait)});
    game.RunSeconds(2);
    CHECK(Step() == 4);
    CHECK(skipped.Count() == 3);
}

TEST_CASE_FIXTURE(Lesson, "a control that a window offers by name is the one that the step waits for") {
    Run({std::string(kDim), Touch("UI_Desk", R"(controlFindType="eAssignByCode" controlAssignName="Box1")"),
         std::string(kWait)},
        [this] { tutor->AddAssignTransform("Box1", window->Find("Btn")); });
    // This tap lands on Bare, which is not the control offered as Box1, so the step has to stay
    // where it is.
    TapAt(game, {520, 644});
    game.RunSeconds(0.2);
    CHECK(Step() == 1);
    TapAt(game, {200, 230});
    game.RunSeconds(0.2);
    CHECK(Step() == 2);
}

TEST_CASE_FIXTURE(Lesson,
                  "a touch step on a window that is not open ends the tutorial, so that nothing stays blocked") {
    const LogWatch ended("is not open");
    // A missing control costs one step, but a missing window ends the run: the layer is switched
    // off, the end is reported once, and the delay step does not hold the tutorial open.
    Run({std::string(kDim), Touch("UI_Nowhere", R"(controlName="Btn")"), std::string(kWait)});
    CHECK_FALSE(tutor->IsTutoring());
    CHECK_FALSE(tutor->Layer()->GetNode().IsActive());
    CHECK(ends == 1);
    CHECK(ended.Count() == 1);
}

TEST_CASE_FIXTURE(Lesson, "a callback step calls what is offered under its name, and goes on when nothing is") {
    int called = 0;
    Run({std::string(kDim), R"(<UI_TutorInvokeCallback assignCallbackName="_Roll"/>)",
         R"(<UI_TutorInvokeCallback assignCallbackName="_Missing"/>)", std::string(kWait)},
        [&] { tutor->AddAssignCallback("_Roll", [&] { ++called; }); });
    // Index 3 is the closing delay, so both callback steps have passed, the one that found its
    // callback and the one that did not.
    CHECK(called == 1);
    CHECK(Step() == 3);
}

TEST_CASE_FIXTURE(Lesson, "a page-view step switches the menu's tabs and drags, and lifts the limit to one area") {
    // The limits are static, so they outlast a single page view. A rectangle with some area is put
    // in first, or the empty one at the end would not show that the step replaced it.
    HVPageView::sTapControlRect_ = Rect{0.f, 0.f, 10.f, 10.f};
    Run({std::string(kDim), R"(<UI_TutorHVPageViewControl dragEnable="false" tapEnable="false"/>)",
         std::string(kWait)});
    CHECK_FALSE(*HVPageView::sEnableTapAction_);
    CHECK_FALSE(*HVPageView::sEnableDragAction);
    CHECK(*HVPageView::sTapControlRect_ == Rect{});
    CHECK(Step() == 2);
}

TEST_CASE("pointer limits hold while their condition does, and without one always") {
    TestEngine game;
    game.Start();
    const Handle<Node> node = game.Spawn(R"(<Node><Node name="Target"/><Button/></Node>)");
    const auto active = node->AddComponent<UI_EventExtendLimit_GameObjectActive>();
    // No target is set yet, so there is no condition to fail and the limit applies.
    CHECK(active->IsApply());
    active->mDestGO_ = node->Find("Target");
    CHECK(active->IsApply());
    node->Find("Target")->SetActive(false);
    CHECK_FALSE(active->IsApply());
    // Turning the flag off reverses the condition: the limit now applies while the target is
    // inactive. The selectable limit below has the same kind of flag for a control that is not
    // interactable.
    active->mActiveEnableUIEvent_ = false;
    CHECK(active->IsApply());

    const auto usable = node->AddComponent<UI_EventExtenfLimit_Selectable_Interactable>();
    CHECK(usable->IsApply());
    usable->mSelectable_ = node->GetComponent<Button>();
    usable->mSelectable_->SetInteractable(false);
    CHECK_FALSE(usable->IsApply());
    usable->mInteractableEnableUIEvent_ = false;
    CHECK(usable->IsApply());

    const auto figure = node->AddComponent<UI_EventExtendLimit_SkeletonGraphics_Animation>();
    CHECK(figure->IsApply());
}

TEST_CASE("the notch adapter moves and sizes its rectangles by the notch, in order, and only with a notch") {
    TestEngine game;
    game.Start();
    const Handle<Node> window = game.Spawn(R"(<Node><Canvas/>
      <Node name="Bar" anchor="top-stretch" size="0 100" at="0 -10"/><Node name="Strip" anchor="top" size="200 40"/>
    </Node>)");
    const auto adapter = window->AddComponent<UI_NotchAdapter>();
    using Type = UI_NotchAdapter::AdapterType;
    UiRect& bar = UiRect::Of(*window->Find("Bar"));
    UiRect& strip = UiRect::Of(*window->Find("Strip"));
    // Bar has two entries, one that moves it and one that shrinks it, and both must take effect.
    // The last entry has no rectangle and has to be passed over.
    adapter->mAdaptDatas_ = {{Handle(&strip), Type::eSizeDeltaY_Set_AdaptY},
                             {Handle(&bar), Type::ePosY_Minus_AdaptY},
                             {Handle(&bar), Type::eSizeDeltaY_Minus_AdaptY},
                             {{}, Type::eSizeDeltaY_Set_AdaptY}};
    adapter->mPreviewNotchHeight_ = 72.f;
    // Read before the adapter runs, because the check is on a shift of 72 and not on a fixed
    // place. The height goes from 100 to 100 - 72 = 28.
    const float barY = bar.GetNode().LocalPosition().y;
    adapter->DoAdapterLogic(true);
    CHECK(strip.SizeDelta().y == 72.f);
    CHECK(bar.GetNode().LocalPosition().y == barY - 72.f);
    CHECK(bar.SizeDelta().y == 100.f - 72.f);
}

TEST_CASE("a label is read in the player's language when it has a key, and as it is when not") {
    TestEngine game;
    game.Start();
    const Handle<Node> labels = game.Spawn(R"(<Node><Canvas/>
      <Node name="Plain" size="200 40"><Text text="x{0}"/></Node>
      <Node name="Keyed" size="200 40"><Text/><LocalizerUITextGUI localizerTextID="Common_Confirm"/></Node>
    </Node>)");
    game.Step();
    // The label has no key, so its {0} comes back as written, with nothing filled in.
    CHECK(UI_TextExtend::GetLocalizeredText(labels->Find("Plain")->GetComponent<Text>()) == "x{0}");
    CHECK(UI_TextExtend::GetLocalizeredText(labels->Find("Keyed")->GetComponent<Text>()) == "Confirm");
}
