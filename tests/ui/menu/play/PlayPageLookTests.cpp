#include <doctest/doctest.h>

#include "support/Screenshot.h"
#include "ui/menu/play/PlayPageFixture.h"

TEST_CASE("look: the play page as a player who has flown the first battle meets it") {
    PlayPageFixture menu;
    menu.OpenPage();
    menu.game.RunSeconds(2);
    Screenshot().Keep("PlayPage");
    menu.game.Tap("Stage");
    menu.game.WaitFor("UI_SelectStage");
    menu.game.RunSeconds(1);
    Screenshot().Keep("SelectStage");
}
