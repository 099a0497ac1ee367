/*
 * Checks the life of windows from opening to disposal, along with their layers, cameras, drawing
 * orders, animations and the pop-up queue. UI_Probe writes its life events into a shared list, and
 * the fixture adds the texts of the input shield to the same list, so one comparison shows what
 * happened and in which order. The fixture provides the window, scene and action files, then
 * starts the engine. Opening a window only creates it; Init() follows in a later step, so a test
 * without steps sees no "init".
 */
#include <doctest/doctest.h>

#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_WindowBase.h"
#include "framework/windows/registration/UI_SceneRegisterData.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

/// Writes down what happens to it.
class UI_Probe final : public UI_WindowBase {
public:
    // Runs after Open() has set the title, which is why the note can contain it.
    void Init() override {
        Listen("Gold", &UI_Probe::Note);
        Note("init " + title);
    }

    // Shared by all probes and kept outside them, so notes such as "disposed" outlive the window
    // that wrote them.
    static inline PerRun<std::vector<std::string>> sNotes_;
    std::string title;
    View<Node> Panel{this, "Panel"};

private:
    void Note(const std::string& text) { sNotes_->push_back(text); }
    void OnClose() override { Note("close " + title); }
    void OnDisposed() override { Note("disposed " + title); }
};

REGISTER_CLASS(UI_Probe, UI_WindowBase);

namespace {

using Notes = std::vector<std::string>;

struct WindowFixture {
    // All files are added before Start(), and the listener is registered before a test can open a
    // window, so no shield text is missed.
    WindowFixture() {
        game.AddFile("Windows/Topic/UI_Probe.xml", R"(
            <Node name="Root">
              <Canvas/><UI_Window autoRegister="false" canvasRenderModeUseCamera="true"/><UI_Probe/>
              <Node name="Panel">
                <UiRect at="0 20"/><UI_Base enterActionDescription="Rise" outActionDescription="Vanish"/>
              </Node>
            </Node>)");
        game.AddFile("Windows/UI_Bare.xml", R"(<Node name="Bare"><Canvas/></Node>)");
        game.AddFile("Windows/UI_Hud.xml",
                     R"(<Node name="Hud"><Canvas mode="eCamera"/><UI_Window registerLayerName="Common"/></Node>)");
        game.AddFile("Scenes/Lit.xml", R"(
            <Node name="Lit">
              <Node name="World" tag="MainCamera"><Camera/></Node>
              <Node name="Flat"><Camera/><UI_DefaultCameraRegister/></Node>
            </Node>)");
        // Two entries name the same scene and layer. Both count, so "Lit" opens UI_Hud and UI_Bare
        // in "Common".
        game.AddFile("VELKData/UI_SceneRegisterData.xml", R"(
            <UI_SceneRegisterData><dataList>
              <Scene scenePath="Lit"><sceneLayerDic><Layer key="Common">UI_Hud</Layer></sceneLayerDic></Scene>
              <Scene scenePath="Lit"><sceneLayerDic><Layer key="Common">UI_Bare</Layer></sceneLayerDic></Scene>
            </dataList></UI_SceneRegisterData>)");
        // "Rise" moves by 100 from where the element stands, so the panel at 20 ends at 120.
        // "Vanish" goes to the absolute scale 0.
        game.AddFile("VELKData/GameActions.xml", R"(
            <GameActions><actions>
              <GameAction name="Rise" description="Rise">
                <action><tweenList><Action_Transform_Move position="0 100"/></tweenList></action>
              </GameAction>
              <GameAction name="Vanish" description="Vanish">
                <action><tweenList><ActionScale scale="0" relative="false"/></tweenList></action>
              </GameAction>
            </actions></GameActions>)");
        game.Start();
        windows = UI_Manager::GetInstance();
        const Handle<Node> listener = Node::Create();
        // The shield is also opened when a scene change destroys a window, and the listener must
        // still be there to note it.
        listener->KeepAcrossScenes();
        windows->RegisterRefreshEvent(
            listener, [](const std::string& text) { UI_Probe::sNotes_->push_back(text); }, "ShieldAllInput");
    }

    static Handle<UI_Probe> Open(std::string title, std::string_view layer = UILayer::kPopUp) {
        const auto window = UI_Manager::Open<UI_Probe>(layer);
        window->title = std::move(title);
        return window;
    }
    // Empties the list as it returns it, so the next call gives only what came after this one.
    static Notes TakeNotes() { return std::exchange(*UI_Probe::sNotes_, {}); }
    static std::string Showing() {
        const auto window = UI_Manager::Find<UI_Probe>();
        return window ? window->title : "";
    }
    // The priority doubles as the title, so Showing() tells which entry was opened.
    void Queue(int priority, float delaySeconds = 0.f) {
        windows->AddPopUiAction(priority, [priority] { return Open(ToText(priority)); }, delaySeconds);
    }
    void EnterLitScene() {
        Scenes::Load("Lit");
        game.Step(2);
    }

    TestEngine game;
    Handle<UI_Manager> windows;
};

}  // namespace

TEST_CASE_FIXTURE(WindowFixture, "a window starts behind a shield, listens, and cleans up when it is closed") {
    const auto window = Open("a");
    CHECK(window->Panel->Path() == "VELK_UI_ROOT_NODE/PopUp/UI_Probe/Panel");
    // Sends its text through the shield's event, so that its place in the notes can be compared
    // with "disposed a" and "Open".
    window->OnDestroyCallBack.Add([] { UI_Manager::Refresh("ShieldAllInput", "callback"); });
    game.Step();
    UI_Manager::Refresh("Gold", "5");
    window->Close(false);
    // The name is free as soon as Close() returns, before the step that follows.
    CHECK_FALSE(windows->IsWindowExist("UI_Probe"));
    game.Step();
    // Nobody listens any more: the notes contain "5" but no "6".
    UI_Manager::Refresh("Gold", "6");
    CHECK_FALSE(window);
    CHECK(TakeNotes() == Notes{"Close", "init a", "5", "close a", "disposed a", "callback", "Open"});
}

TEST_CASE_FIXTURE(WindowFixture, "the shield is opened exactly as often as it was closed") {
    // Destroyed before its Init(), so it never closed the shield and must not open it either.
    Open("never started")->GetNode().DestroyNow();
    Open("no shield")->InputControlTag = false;
    Open("left open");
    game.Step();
    EnterLitScene();
    const Notes notes = TakeNotes();
    // Only "left open" counts: it closes the shield when it starts and opens it when the scene
    // change destroys it.
    CHECK(std::ranges::count(notes, "Close") == 1);
    CHECK(std::ranges::count(notes, "Open") == 1);
}

TEST_CASE_FIXTURE(WindowFixture, "quitting runs no destroy callback") {
    bool called = false;
    Open("a")->OnDestroyCallBack.Add([&] { called = true; });
    game.Step();
    // Restart() takes the open window down with the engine, which must not count as destroying it.
    game.Restart();
    CHECK_FALSE(called);
}

TEST_CASE_FIXTURE(WindowFixture, "an unknown window or layer gives nothing") {
    CHECK_FALSE(windows->CreateAndAddWindowByName("UI_Nothing"));
    CHECK_FALSE(windows->CreateAndAddWindowByName("UI_Probe", "Nowhere"));
    // The refused requests have not created a layer on the way.
    CHECK_FALSE(windows->IsLayerExist("PopUp"));
}

TEST_CASE_FIXTURE(WindowFixture, "of two windows with one name the first is found and removed") {
    std::vector<int> removedFrom;
    // The count includes the window that is leaving, so two removals from a layer of two report 2
    // and 1.
    windows->OnWindowRemoved.Add([&](std::string_view, int count) { removedFrom.push_back(count); });
    const auto first = Open("first");
    Open("second");
    CHECK(Showing() == "first");
    // The window is in "PopUp", so the search in "Common" finds nothing and removes nothing.
    CHECK_FALSE(windows->RemoveWindowByName("Common", "UI_Probe", true));
    // The window is no longer found from now on, but its object lives until the 0.5 s are over: it
    // is there at 0.4 s and gone at 0.6 s.
    CHECK(windows->RemoveWindowByName("UI_Probe", true, 0.5f));
    CHECK(Showing() == "second");
    game.RunSeconds(0.4);
    CHECK(first);
    game.RunSeconds(0.2);
    CHECK_FALSE(first);

    windows->RemoveAllWindowByLayerName("PopUp");
    CHECK(Showing().empty());
    CHECK(removedFrom == std::vector{2, 1});
}

TEST_CASE_FIXTURE(WindowFixture, "windows are counted while they exist, the top-most layer aside") {
    Open("a", UILayer::kCommon);
    Open("toast", UILayer::kTopMost);
    Open("gone")->GetNode().DestroyNow();
    windows->CreateAndAddWindowByName("UI_Bare");
    // Counts "a" and UI_Bare. "toast" is in the top-most layer and "gone" is already destroyed.
    CHECK(windows->GetAllUIWindowCount() == 2);
    CHECK(windows->GetUIWindowCountExcept({"UI_Probe"}) == 1);
    CHECK(windows->GetWindowCountInLayer("PopUp") == 1);
}

TEST_CASE_FIXTURE(WindowFixture, "a scene opens its windows, and later ones get its camera and rising orders") {
    EnterLitScene();
    const auto hud = windows->GetWindow<Canvas>("UI_Hud", "Common");
    CHECK(windows->GetWindowCountInLayer("Common") == 2);
    CHECK(hud->GetCamera() == windows->GetRegisterCamera("Flat"));
    CHECK(hud->SortingLayerName() == "UI_Common");
    // This is the order that the next window gets, as the check on "a" below shows.
    CHECK(windows->GetWindowsSortingOrder() == 1);

    const auto canvas = Open("a")->GetComponent<Canvas>();
    CHECK(canvas->GetCamera()->GetNode().Name() == "Flat");
    CHECK(canvas->SortingOrder() == 1);
    // Layers are compared by rank, so a pop-up lies above the common layer whatever the orders
    // within the two are.
    CHECK(canvas->SortingLayerRank() > hud->SortingLayerRank());
    CHECK(Open("b", UILayer::kTopMost)->GetComponent<Canvas>()->SortingLayerRank() > canvas->SortingLayerRank());

    // A camera name overrides the default: "World" is the main camera, whereas the other windows
    // got "Flat".
    const auto named =
        windows->CreateAndAddWindowByName<Canvas>("UI_Probe", "PopUp", UI_Manager::UIAddType::eNone, "World");
    CHECK(named->GetCamera() == Camera::Main());
}

TEST_CASE_FIXTURE(WindowFixture, "closing what lies above a window spares its equals and other layers") {
    Open("below");
    const auto reference = Open("reference");
    // Sets the counter back, so "equal" gets the same order 1 as "reference" and "above" gets 2.
    // Only a higher order in the same layer is closed.
    windows->ResetWindowsSortingOder(1);
    Open("equal");
    Open("above");
    Open("toast", UILayer::kTopMost);
    windows->CloseSameLayerAllWindowUpon(reference->GetNode());
    // No step has run, so there are no "init" or shield notes among these.
    CHECK(TakeNotes() == Notes{"close above"});
}

TEST_CASE_FIXTURE(WindowFixture, "an element enters with its window, and a new animation finishes the last at once") {
    const Handle<Node> panel = Open("a")->Panel;
    // Longer than the enter animation, so the panel has come to rest.
    game.RunSeconds(1.1);
    CHECK(panel->GetComponent<UiRect>()->AnchoredPosition().y == doctest::Approx(120));

    // The argument false asks for the out animation, and five steps leave it in the middle.
    CHECK(windows->NotifyWindowRunEnterOrOutAction("UI_Probe", false));
    game.Step(5);
    const auto element = panel->GetComponent<UI_Base>();
    CHECK(element->outAction_.IsPlaying());
    element->RunEnterAction();
    CHECK_FALSE(element->outAction_);
    // The interrupted animation jumped to its end, scale 0, and "Rise" does not touch the scale.
    CHECK(panel->LocalScale().x == 0.f);
    // The new animation begins at the original 20 and not at the 120 reached before, so repeated
    // runs do not add up.
    CHECK(panel->GetComponent<UiRect>()->AnchoredPosition().y == doctest::Approx(20));
}

TEST_CASE_FIXTURE(WindowFixture, "elements below an element play with it, except under a node that is off") {
    // Nodes of other classes come first, so that a class that holds no element is seen before those that do.
    const Handle<Node> bar = game.Spawn(R"(
        <Node name="Bar">
          <UiRect/><CanvasGroup/><UI_Base outActionDescription="Vanish"/>
          <Node name="Plain"><UiRect/><Image/></Node>
          <Node name="Slots">
            <UiRect/>
            <Node name="Slot"><UiRect/><Image/><UI_Base outActionDescription="Vanish"/></Node>
            <Node name="Off" active="false"><UI_Base outActionDescription="Vanish"/></Node>
          </Node>
        </Node>)");
    // The argument takes the elements below along. "Slot" is found although its parent "Slots"
    // holds no element; "Plain" has none to play and "Off" is inactive.
    bar->GetComponent<UI_Base>()->RunOutAction(true);
    game.RunSeconds(1.1);
    CHECK(bar->LocalScale().x == 0.f);
    CHECK(bar->FindDescendant("Slot")->LocalScale().x == 0.f);
    CHECK(bar->FindDescendant("Plain")->LocalScale().x == 1.f);
    CHECK(bar->FindDescendant("Off")->LocalScale().x == 1.f);
}

TEST_CASE_FIXTURE(WindowFixture, "pop-ups open one at a time by priority, in real time") {
    Time::SetScale(0.f);
    // Added out of order on purpose: the highest number must open first.
    for (const int priority : {1000, 10000, 2000}) Queue(priority, 0.1f);
    for (const std::string title : {"10000", "2000", "1000"}) {
        // A step is 1/60 s, so five steps stay below the delay of 0.1 s and four more pass it. The
        // delay counts although the time scale is 0.
        game.Step(5);
        CHECK(Showing().empty());
        game.Step(4);
        REQUIRE(Showing() == title);
        // A hidden pop-up still holds its turn: nothing else opens in the following second, and
        // only Close() lets the next one in.
        UI_Manager::Find<UI_Probe>()->Hide();
        game.RunSeconds(1);
        UI_Manager::Find<UI_Probe>()->Close();
        game.Step();
        CHECK(TakeNotes() == Notes{"Close", "init " + title, "close " + title, "disposed " + title, "Open"});
    }
}

TEST_CASE_FIXTURE(WindowFixture, "a pop-up's factory may clear the queue and add to it") {
    // Runs before the entry with priority 0 and empties the queue from within its own call. It
    // returns no window, so the queue goes straight on to the 7 it has just added.
    windows->AddPopUiAction(1, [this] {
        windows->ClearPopUiAction();
        Queue(7);
        return nullptr;
    });
    Queue(0);
    game.Step(2);
    CHECK(Showing() == "7");
}

TEST_CASE_FIXTURE(WindowFixture, "a cleared pop-up passes its countdown to the next one added") {
    Queue(1, 0.5f);
    game.RunSeconds(0.25);
    // 0.25 s of the countdown are left. They stand still while the queue is empty, even over the
    // next second.
    windows->ClearPopUiAction();
    game.RunSeconds(1);
    // Takes over the 0.25 s, so nothing shows after 0.2 s and "2" shows after 0.3 s. The higher
    // priority of 3 comes too late to replace it.
    Queue(2);
    Queue(3);
    game.RunSeconds(0.2);
    CHECK(Showing().empty());
    game.RunSeconds(0.1);
    CHECK(Showing() == "2");
}

TEST_CASE("a scene's window list is edited within its bounds") {
    UI_SceneRegisterAtomData scene{"Menu", {{"Common", {"A", "B"}}}};
    // A is already first and B already last, so these two calls change nothing, and neither does
    // the unknown name. Only the last call swaps them.
    scene.moveForwardWindowDataByName("Common", "A");
    scene.moveBackwardWindowDataByName("Common", "B");
    scene.moveForwardWindowDataByName("Common", "Missing");
    scene.moveForwardWindowDataByName("Common", "B");
    CHECK(scene.sceneLayerDic_.at("Common") == Notes{"B", "A"});
    for (const char* window : {"A", "B"}) scene.deleteWindowDataByName("Common", window);
    // Deleting the last window of a layer removes the layer's entry too.
    CHECK(scene.sceneLayerDic_.empty());
}
