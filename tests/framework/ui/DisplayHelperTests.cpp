/*
 * Checks greying, a stencil hole, a node tied to a toggle and the way back through visited scenes.
 * A case sets up its own nodes or scenes, steps the engine so that starts and scene loads take
 * effect, and then reads materials, activity or pixels.
 */
#include "engine/core/scene/Scenes.h"
#include "framework/ui/display/UI_Gray.h"
#include "framework/ui/display/UI_GrayGroup.h"
#include "framework/ui/display/UI_ToggleExtend.h"
#include "framework/ui/screens/SceneHistory.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"
#include "support/UiChecks.h"

TEST_CASE("an image that comes after it was asked to be grey is grey from the start") {
    TestEngine engine;
    const auto node = engine.Spawn("<Node><Canvas/><UI_Gray/></Node>");
    node->GetComponent<UI_Gray>()->SetGray(true);
    node->AddComponent<Image>()->SetColor(Color::Parse("#F00"));
    engine.Step();
    // Pure red has no blue in it, so equal red and blue above zero show that the grey was applied
    // to an image added after the request.
    const Pixel seen = Screenshot().At({360.f, 640.f});
    CHECK(seen.r > 0);
    CHECK(seen.r == seen.b);
    node->GetComponent<UI_Gray>()->SetGray(false);
    CHECK(Screenshot().Shows({360.f, 640.f}, "#FF0000"));
}

TEST_CASE("a group that was greyed before its start can still be restored") {
    TestEngine engine;
    const auto node = engine.Spawn(R"(<Node><UI_GrayGroup imageList="A; B"/>
        <Node name="A"><Image material="__UI__/__StencilWrite__"/></Node><Node name="B"><Image/></Node></Node>)");
    // The image's own material is noted before the greying, for restoring must give A this one
    // back and leave B with none, as it began.
    const auto own = Named<Image>(node, "A").GetMaterial();
    node->GetComponent<UI_GrayGroup>()->SetGray(true);
    engine.Step();
    CHECK(Named<Image>(node, "B").GetMaterial() == UI_Gray::LoadGrayMaterial());
    node->GetComponent<UI_GrayGroup>()->SetGray(false);
    CHECK(Named<Image>(node, "A").GetMaterial() == own);
    CHECK_FALSE(Named<Image>(node, "B").GetMaterial());
}

TEST_CASE("the stencil material cuts a hole into a dimming layer") {
    TestEngine engine;
    engine.Spawn(R"(<Node><Canvas/><Image color="#00FF00"/>
        <Node size="100"><Image material="__UI__/__StencilWrite__"/></Node>
        <Node><Image color="#000"><material cutOut="eTest"/></Image></Node></Node>)");
    engine.Step();
    // Order matters in the markup: the stencil writer comes before the black layer that tests it.
    // The hole is 100 wide around 360, so it ends at 410 and 420 is black. Green at the middle
    // shows that the writer leaves no colour of its own.
    const Screenshot screen;
    CHECK(screen.Shows({360.f, 640.f}, "#00FF00"));
    CHECK(screen.Shows({420.f, 640.f}, "#000000"));
}

TEST_CASE("a node that follows a toggle comes back from being hidden") {
    TestEngine engine;
    const auto node =
        engine.Spawn(R"(<Node><Toggle on="true"/><Node name="OffLabel"><UI_ToggleExtend toggle=".."/></Node></Node>)");
    engine.Step();
    CHECK_FALSE(Named(node, "OffLabel").IsActive());
    // The component sits on the very node it hides, so it has to hear the toggle while that node
    // is inactive.
    node->GetComponent<Toggle>()->SetOn(false);
    CHECK(Named(node, "OffLabel").IsActive());
}

TEST_CASE("the scene history leads back, and then out of the game") {
    TestEngine engine;
    for (const char* scene : {"Scenes/A.xml", "Scenes/B.xml"}) engine.AddFile(scene, "<Node/>");
    Scenes::Load("A");
    engine.Step();
    const auto history = Service<VelkEngine::Runtime::Common::ScreenManager>::Get();
    history->NavigateTo("B", true);
    engine.Step();
    CHECK(history->Previous() == "A");
    history->NavigateBack();
    engine.Step();
    CHECK(history->Current() == "A");
    CHECK_FALSE(engine->IsQuitRequested());
    // A is the first scene, with nothing before it, so a step back from here asks the engine to
    // quit.
    history->NavigateBack();
    CHECK(engine->IsQuitRequested());
}
