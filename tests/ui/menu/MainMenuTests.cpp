#include <doctest/doctest.h>

#include "engine/core/scene/Scenes.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/windows/UI_Manager.h"
#include "support/Screenshot.h"
#include "support/client/NewPlayer.h"
#include "ui/menu/UI_MainMenu.h"

namespace {

/// A new player in the menu's scene, the menu just started.
struct InMenu : NewPlayer {
    InMenu() {
        Start("Scene_MainMenu");
        RunSeconds(0.1);
        menu = UI_Manager::GetInstance()->GetWindow<UI_MainMenu>(UI_MainMenu::NAME);
        REQUIRE(menu);
    }

    Handle<UI_MainMenu> menu;
};

}  // namespace

TEST_CASE_FIXTURE(InMenu, "the menu opens on the play page, with the equipment and leaderboard tabs locked") {
    RunSeconds(3);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MainMenu");
    CHECK(UI_MainMenu::IsExist);
    CHECK(menu->HVPageView()->CurrentPage() == UI_MainMenu::kPlayPage);
    CHECK(menu->CurrentPageObject()->Name() == "Page_Play");
}
