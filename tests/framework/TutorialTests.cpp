/*
 * Plays tutorials against a real window and checks what the player can touch, which step is
 * running and what is left afterwards. Run() writes the data, starts the engine and opens the
 * window, then starts the tutorial "Lesson" from the steps a test passes. From there a test taps,
 * drags or lets time pass, and reads the step index, the count of end callbacks and the index
 * noted at each button click.
 */
#include <doctest/doctest.h>
#include <fmt/ranges.h>

#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "framework/tutorial/UI_TutorClick.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/tutorial/steps/FlowSteps.h"
#include "framework/windows/UI_Manager.h"
#include "support/Gestures.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"

namespace {

// With no fade this step is soon over. It takes index 0, so the step under test has index 1.
constexpr std::string_view kDim = R"(<UI_TutorStart fadeInTime="0"/>)";
// Lasts far longer than a test, so a tutorial that reaches it stays there and its index can be
// read.
constexpr std::string_view kWait = R"(<UI_TutorDelayTime delayTime="100"/>)";

// The settings go in as further attributes, and they choose the control and how it is found.
std::string Touch(std::string_view settings) {
    return fmt::format(R"(<UI_TutorTouchUIObjet windowName="UI_Desk" layerName="PopUp" maskImage="Tutorial[Box]"
                                               maskImageType="eSliced" {}/>)",
                       settings);
}

/// A window with a button at (100, 200) to (300, 260), and the tutorials "Lesson" and "Idle".
struct TutorialFixture {
    // The files must be added before Start(), and the window must be open before the tutorial
    // looks for its button. The closing steps carry the tutorial past kDim, so tests begin at
    // index 1.
    void Run(std::initializer_list<std::string_view> steps) {
        game.AddFile("VELKData/UI_TutorData.xml", fmt::format(R"(
            <UI_TutorData><dataList>
              <Tutorial name="Lesson"><dataList>{}</dataList></Tutorial>
              <Tutorial name="Idle"><dataList>{}{}</dataList></Tutorial>
            </dataList></UI_TutorData>)",
                                                              fmt::join(steps, ""), kDim, kWait));
        game.AddFile("Windows/UI_Desk.xml", R"(
            <Node name="UI_Desk">
              <Canvas/><UI_Window autoRegister="false" canvasRenderModeUseCamera="true"/><Image color="#3550A0"/>
              <Node name="Btn" anchor="bottom-left" margin="100 200" size="200 60"><Image color="#4ADE80"/><Button/></Node>
              <Node name="Row"><Node name="Bare" size="240 88"/></Node>
            </Node>)");
        game.AddFile("Scenes/Desk.xml", R"(
            <Node name="Desk">
              <Node name="Eye" tag="MainCamera"><Camera orthographic="true"/><UI_DefaultCameraRegister/></Node>
            </Node>)");
        game.Start("Desk");
        game.Step(2);
        window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Desk");
        // Notes the index at the moment of the click, which tells whether the button acted before
        // the tutorial moved on.
        window->Find("Btn")->GetComponent<Button>()->OnClick.Add([this] { stepsAtClicks.push_back(Step()); });
        game.Step(2);
        tutor = UI_TutorManager::GetInstance();
        tutor->RunTutorWithName("Lesson", [this] { ++ends; });
        game.Step(3);
    }
    int Step() const { return tutor->GetCurrentRunningDataIndex(); }
    bool IsLayerShown() const { return tutor->Layer()->GetNode().IsActive(); }

    TestEngine game;
    Handle<UI_TutorManager> tutor;
    Handle<Node> window;
    std::vector<int> stepsAtClicks;
    int ends = 0;
};

}  // namespace

TEST_CASE_FIXTURE(TutorialFixture, "a touch step lets only its button be tapped, which acts before the next step") {
    Run({kDim, Touch(R"(controlName="Btn")"), kWait});
    const Screenshot screen;
    // The first point lies on the button and keeps its colour; the second lies on the window
    // beside it and is dimmed.
    CHECK(screen.Shows({200, 230}, "#4ADE80"));
    CHECK_FALSE(screen.Shows({400, 230}, "#3550A0"));

    // The button ends at x = 300, so 301 just misses it and 299 just hits it.
    TapAt(game, {301, 259});
    CHECK(Step() == 1);
    TapAt(game, {299, 259});
    CHECK(Step() == 2);
    TapAt(game, {299, 259});
    // The third tap comes during kWait and does not reach the button, so one click is noted, at
    // index 1.
    CHECK(stepsAtClicks == std::vector{1});
}

TEST_CASE_FIXTURE(TutorialFixture, "a touch step follows a bare control, opens late and leaves nothing behind") {
    Run({kDim, Touch(R"(controlFindType="ePath" controlPath="Row/Bare" delayTouchVaildTime="1"
                        enableMaskObjectAlwaysFollowControl="true" templateShowObject="@Tutorial/TapHere")"),
         kWait});
    const Handle<Node> bare = window->Find("Row/Bare");
    // Hits the control, but within the first second, when the step does not yet accept touches.
    TapAt(game, {360, 640});
    CHECK(Step() == 1);

    // The opening has to follow the control: later the old place (360, 640) does nothing and (160,
    // 440), 200 less on both axes, moves on.
    UiRect::Of(*bare).SetAnchoredPosition({-200, -200});
    game.RunSeconds(1.2);
    Screenshot().Keep("tutorial");
    // The control is now near the left edge, yet the bubble must not leave the screen.
    CHECK(UiRect::Of(*tutor->Layer()->GetNode().FindDescendant("Speech")).ScreenRect().x >= 0);
    TapAt(game, {360, 640});
    CHECK(Step() == 1);
    TapAt(game, {160, 440});
    CHECK(Step() == 2);
    CHECK_FALSE(tutor->Layer()->UI_RayIgnore_->enable);
    CHECK(tutor->Layer()->GetNode().ChildCount() == 1);
    // The control had no graphic of its own, so whatever the step put on it to catch touches must
    // be gone again.
    CHECK_FALSE(bare->GetComponent<Graphic>());
    CHECK_FALSE(bare->GetComponent<UI_TutorClick>());
}

TEST_CASE_FIXTURE(TutorialFixture, "hints wait for a tap or their time, also while the game is paused") {
    constexpr std::string_view kTapOnly = R"(<UI_TutorShowTips autoGoNextTutorTime="0"/>)";
    // Scaled time stands still for the whole test, so the hints can only be counting real time.
    Time::SetScale(0.f);
    // The fourth string holds two steps, so the indexes are 0 for kDim, 1 to 4 for the hints, 5
    // for the end and 6 for kWait.
    Run({kDim, R"(<UI_TutorShowTips autoGoNextTutorTime="3" touchGoNextTutorDelayTime="1"/>)", kTapOnly, kTapOnly,
         R"(<UI_TutorShowTips/><UI_TutorEnd endAlpha="0"/>)", kWait});
    // Comes before the 1 s touch delay is over and is ignored; the tap after 1.5 s counts.
    TapAt(game, {50, 50});
    CHECK(Step() == 1);
    game.RunSeconds(1.5);
    TapAt(game, {50, 50});
    game.RunSeconds(3);
    // A time of 0 means that the hint never goes on by itself, even after 3 s.
    CHECK(Step() == 2);

    // A drag of 12 pixels is not a tap, so the hint stays.
    DragBetween(game, {50, 50}, {62, 50});
    Release(game);
    CHECK(Step() == 2);
    TapAt(game, {50, 50});
    TapAt(game, {50, 50});
    CHECK(Step() == 4);

    game.RunSeconds(1.2);
    // The end step calls the callback although kWait still follows it in the list.
    CHECK(ends == 1);
    CHECK(tutor->Layer()->Dimming() == 0.f);
    CHECK_FALSE(IsLayerShown());
}

TEST_CASE_FIXTURE(TutorialFixture, "a scene change ends a tutorial once") {
    Run({kDim, Touch(R"(controlName="Btn" templateShowObject="@Tutorial/Hand")")});
    int endsAtAppend = 0;
    // Keeps the number of ends at the time this callback runs: 1 shows that the tutorial's own
    // callback came first. A second end on the next scene change would make it 2.
    tutor->ForceEndTutorAppendCallback = [&] { endsAtAppend = ends; };
    for (int change = 0; change < 2; ++change) {
        Scenes::Load("Desk");
        game.Step(2);
        CHECK(endsAtAppend == 1);
    }
    CHECK_FALSE(IsLayerShown());
    CHECK(tutor->Layer()->GetNode().ChildCount() == 1);
}

TEST_CASE_FIXTURE(TutorialFixture, "a step that was forced to end cannot move a later tutorial on") {
    // The test body runs once for each subcase with a new fixture, and the checks below serve
    // both.
    SUBCASE("by its listener") {
        Run({kDim, Touch(R"(controlName="Btn")")});
    }
    SUBCASE("by its timer") {
        Run({kDim, "<UI_TutorShowTips/>"});
    }
    tutor->ForceEndTutor();
    tutor->RunTutorWithName("Idle");
    game.RunSeconds(1);
    TapAt(game, {200, 230});
    CHECK(stepsAtClicks.empty());
    // Click() goes round the touch blocking, so a listener left on the button would move "Idle"
    // past index 1 here.
    window->Find("Btn")->GetComponent<Button>()->Click();
    CHECK(Step() == 1);
}

TEST_CASE_FIXTURE(TutorialFixture, "a touch step without its control gives the screen back") {
    const LogWatch complaint("cannot find 'Gone'");
    Run({kDim, Touch(R"(controlName="Gone")"), kWait});
    CHECK(complaint.Count() == 1);
    // The tutorial ends instead of going on to kWait, which would keep the layer on the screen.
    CHECK(ends == 1);
    CHECK_FALSE(IsLayerShown());
}

TEST_CASE_FIXTURE(TutorialFixture, "a tutorial that is started by an end callback keeps its own") {
    Run({"<UI_TutorCreateUIWindow/><UI_TutorCreateUIWindow/>"});
    CHECK(ends == 1);
    tutor->RunTutorWithName("Lesson", [&] { tutor->RunTutorWithName("Idle", [&] { ends += 10; }); });
    tutor->RunTutorWithName("Lesson", [&] { FAIL("one tutorial runs at a time"); });
    tutor->ClearData();
    tutor->ForceEndTutor();
    // Run() gave 1 and the callback of "Idle" adds 10. That needs "Idle" to keep its callback
    // although it was set while "Lesson" was ending.
    CHECK(ends == 11);
}
