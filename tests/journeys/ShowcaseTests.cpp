/*
 * Steps the Showcase scene through a Journey, frame by frame in one test and by short text scripts
 * in the others. The InShowcase fixture builds and begins a fresh scene for each run. Its Play
 * hands back what the script printed, while a step that cannot be done comes out as an exception
 * whose text the tests compare.
 */
#include <doctest/doctest.h>

#include <sstream>

#include "engine/core/scene/Scenes.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "journeys/Showcase.h"
#include "support/KeepScreen.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "support/player/JourneyScript.h"

namespace {

struct InShowcase {
    InShowcase() {
        AddShowcase(game);
        game.Begin({.firstScene = "Showcase"});
    }
    std::string Play(std::string_view script) {
        std::ostringstream out;
        PlayScript(game, script, "script", out);
        return out.str();
    }

    Journey game;
};

}  // namespace

TEST_CASE("a scene raises the same events on the same frames whether or not it is drawn") {
    // Both runs begin a new scene and step it 130 times, so a difference between the two strings
    // can come only from taking the screenshots.
    const auto eventsOf = [](bool drawn) {
        InShowcase showcase;
        for (int frame = 0; frame < 130; ++frame) {
            showcase.game.Step();
            if (drawn) Screenshot();
        }
        return Join(ShowcaseEvents(), " ");
    };
    const std::string unseen = eventsOf(false);
    CHECK(unseen == eventsOf(true));
    for (const char* kind : {"turn@60", "enter@", "exit@", "faded@"}) CHECK_MESSAGE(Contains(unseen, kind), unseen);
}

TEST_CASE_FIXTURE(InShowcase, "a script taps, types, drags, reads and restarts") {
    // Only the read command prints, so the whole output is the typed text and one line end.
    const std::string printed = Play(R"(
        # Comments and empty lines are skipped.
        wait Board
        tap Btn_Count
        tap Panel/Btn_Count
        expect Btn_Count "Pressed 2"
        tap TabB
        tap Input
        type "Night Owl"
        read Input/Value
        drag List 0 300
        run 2)");
    CHECK(printed == "Night Owl\n");
    CHECK_FALSE(Contains(game.Describe("List"), "\"Row 0\""));
    // Inactive cells are counted too, so the bound covers all the cells that the list holds, not
    // just the visible ones.
    CHECK(Scenes::FindAll<RecycleScrollerCell>(Search::eIncludeInactive).size() < 12);
    KeepScreen("showcase");
    CHECK(Play("restart\nread Btn_Count") == "0\n");
}

TEST_CASE_FIXTURE(InShowcase, "a script stops at what a person could not do, and says where and why") {
    const std::pair<const char*, const char*> cases[] = {
        {"\ntap Btn_Covered", "script:2: Board/Panel/Grid/Covered/Btn_Covered is covered"},
        {"tap Btn_Missing", "there is no Btn_Missing"},
        {"wait UI_Never 0.1", "UI_Never did not appear"},
        {"expect Btn_Count 7", "reads \"0\", not \"7\""},
        {"fly away", "there is no command fly"},
    };
    for (const auto& [script, reason] : cases) CHECK_THROWS_WITH(Play(script), doctest::Contains(reason));
}
