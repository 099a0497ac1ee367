/*
 * Opens the daily activities for a player who has cleared three stages, and reads from the
 * entries' icons and lock labels which modes are open and which stage opens each of the others.
 */
#include <doctest/doctest.h>

#include "engine/ui/text/Text.h"
#include "game/session/TutorialFlags.h"
#include "support/KeepScreen.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

TEST_CASE(
    "a player on stage 4 taps the missions and finds the annihilation open, and each mode still shut saying the "
    "stage that opens it") {
    PlayPageFixture menu;
    // Stages are counted from 0: stages 1 to 3 cleared, the one that opens the annihilation.
    InHangar::ReachStage(3);
    Manager<TutorialFlags>().mActivityMenuOpenTag_ = true;
    menu.OpenPage(true);
    menu.game.Tap("Btn_DailyActivities");
    menu.game.WaitFor("UI_Daily_Activities/Btn_Back");
    menu.game.RunSeconds(1);
    menu.game.CloseInterruptions();
    KeepScreen("DailyActivitiesShut");
    // Gives the text of an entry's lock label, or "none" when the label is hidden or missing, or
    // when the entry itself is not there.
    const auto bubble = [&](std::string_view entry) {
        const Handle<Node> label = Journey::FindAll(entry).empty()
                                       ? nullptr
                                       : Journey::FindAll(entry).front()->FindDescendant("Text_Lock_Tips");
        return label && label->IsActive() ? label->GetComponent<Text>()->GetText() : std::string("none");
    };
    // The icons are checked beside the bubble, because "none" alone would also be the answer for
    // an entry missing from the page.
    CHECK_FALSE(Journey::FindAll("UI_Daily_Activities/Icon_Destroy_Unlock").empty());
    CHECK(Journey::FindAll("UI_Daily_Activities/Icon_Destroy_Lock").empty());
    CHECK(bubble("UI_Daily_Activities/ActivityMap_Destroy") == "none");
    CHECK(bubble("UI_Daily_Activities/ActivityMap_Endless") == "Opens at stage 5");
    CHECK(bubble("UI_Daily_Activities/ActivityMap_IllegalZone") == "Opens at stage 6");
    CHECK(bubble("UI_Daily_Activities/ActivityMap_BossRush") == "Opens at stage 7");
    CHECK(bubble("UI_Daily_Activities/ActivityMap_PVP") == "Opens at stage 12");
}
