/*
 * Plays a two-line dialog through a loader and checks the typing, the change of sides and the end,
 * then checks the font size rule on its own. The fixture supplies the script, the figure and the
 * window as in-memory files and markup, and hands the window's nodes to the loader before a line
 * is shown.
 */
#include <doctest/doctest.h>

#include "engine/core/scene/Scenes.h"
#include "support/TestEngine.h"
#include "ui/widgets/dialog/DialogLoader.h"

namespace {

constexpr std::string_view kScript = R"xml(
<DialogAsset>
  <dialogs>
    <DialogClip dialogPos="eLeft" name="Ace" content="Stay close to me." showPrefabPath="Figure"/>
    <DialogClip dialogPos="eRight" name="Rook" content="Right behind you." showPrefabPath="Figure"/>
  </dialogs>
</DialogAsset>)xml";

constexpr std::string_view kWindow = R"xml(
<Node name="Dialog"><Canvas/>
  <Node name="Left" size="600 200"><Node name="Text_L" size="300 100"><Text/></Node><Node name="Name_L" size="200 40"><Text/></Node><Node name="Show_L"/></Node>
  <Node name="Right" size="600 200"><Node name="Text_R" size="300 100"><Text/></Node><Node name="Name_R" size="200 40"><Text/></Node><Node name="Show_R"/></Node>
</Node>)xml";

struct StoryDialog {
    StoryDialog() {
        // The script and the figure are registered before the loader is built with the script's
        // path, so both can be found when it asks for them.
        game.AddFile("DialogMsg/Test.xml", kScript);
        game.AddFile("Figure.xml", R"(<Node name="Figure"/>)");
        game.Start();
        const Handle<Node> window = game.Spawn(kWindow);
        left = window->FindDescendant("Left");
        right = window->FindDescendant("Right");
        showLeft = window->FindDescendant("Show_L");
        showRight = window->FindDescendant("Show_R");
        loader.emplace("DialogMsg/Test");
        loader->IsUseLocalization = false;
        loader->SetControl(0.5f, left, Text("Text_L"), Text("Name_L"), showLeft, right, Text("Text_R"), Text("Name_R"),
                           showRight);
    }
    // Looks on the left side first and falls back to the right, so the name must exist on one of
    // them. The component is written engine::Text because this method's own name hides the type
    // inside the struct.
    Handle<engine::Text> Text(std::string_view name) const {
        return (left->FindDescendant(name) ? left : right)->FindDescendant(name)->GetComponent<engine::Text>();
    }

    // Declared first and so destroyed last: the loader and the handles go before the engine that
    // they work on.
    TestEngine game;
    Handle<Node> left, right, showLeft, showRight;
    std::optional<DialogLoader> loader;
};

}  // namespace

TEST_CASE_FIXTURE(StoryDialog, "a dialog types each line on its side in half a second, even with the game stopped") {
    // Scaled time stands still from here, so the typing can only finish if it runs on unscaled
    // time. The scale is global and is put back at the end.
    Time::SetScale(0.f);
    CHECK_FALSE(left->IsActiveSelf());
    REQUIRE(loader->Show(-1.f));
    CHECK(left->IsActiveSelf());
    CHECK(Text("Name_L")->GetText() == "Ace");
    game.RunSeconds(0.25);
    CHECK(loader->IsTextActionPlaying());
    CHECK(Text("Text_L")->GetText().size() < std::string("Stay close to me.").size());
    // Together with the quarter second before, 0.55 seconds have passed, just over the 0.5 given
    // to SetControl.
    game.RunSeconds(0.3);
    CHECK(Text("Text_L")->GetText() == "Stay close to me.");

    REQUIRE(loader->Show(-1.f));
    CHECK_FALSE(left->IsActiveSelf());
    CHECK(right->IsActiveSelf());
    // One figure, moved to the side that speaks.
    CHECK(showLeft->ChildCount() == 0);
    CHECK(showRight->ChildCount() == 1);
    // Skip completes the line at once, without a frame. Both clips are then used up, so the next
    // Show returns false and the dialog counts as ended.
    loader->Skip();
    CHECK(Text("Text_R")->GetText() == "Right behind you.");
    CHECK_FALSE(loader->Show(-1.f));
    CHECK(loader->IsEnd());
    Time::SetScale(1.f);
}

TEST_CASE("a line without blanks takes the largest size whose rows and columns hold it, less one") {
    // At size 20 the box has 15 columns and 5 rows, 75 places for 60 characters; at 21 it has 14
    // by 4, only 56. So 20 is the largest, and less one gives 19. The next two checks show the
    // limits: a single character gets no more than 27, and a hopeless fit still gets 14.
    CHECK(DialogLoader::FontSizeWithoutSpaces(60, {300, 100}, 1) == 19);
    CHECK(DialogLoader::FontSizeWithoutSpaces(1, {300, 100}, 1) == 27);
    CHECK(DialogLoader::FontSizeWithoutSpaces(100000, {10, 10}, 1) == 14);
}
