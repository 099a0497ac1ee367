#include <doctest/doctest.h>

#include "framework/windows/UI_Manager.h"
#include "game/session/TutorialFlags.h"
#include "support/client/NewPlayer.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

bool Shown(const Node& root, std::string_view name) {
    const auto node = root.FindDescendant(name);
    return node && node->IsActiveSelf();
}

}  // namespace

TEST_CASE("the hub's go-to panel opens for an activity's number and the back key closes it before the hub") {
    NewPlayer game;
    game.Start();
    const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eWonderfulActivity);
    game.RunSeconds(0.3);
    REQUIRE(hub);
    UI_Manager::Refresh("Show_WonderfulActivity_Goto", "zero");
    game.Step();
    CHECK_FALSE(Shown(hub->GetNode(), "GoTo_Event"));
    UI_Manager::Refresh("Show_WonderfulActivity_Goto", "0");
    game.Step();
    CHECK(Shown(hub->GetNode(), "GoTo_Event"));

    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.Step();
    CHECK(hub);
    CHECK_FALSE(Shown(hub->GetNode(), "GoTo_Event"));
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(0.5);
    CHECK_FALSE(hub);
}

TEST_CASE("the hub's paging arrows do nothing while every tab is in view") {
    NewPlayer game;
    game.Start();
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    const auto hub = UI_Manager::Open<UI_Exciting_Activities>();
    game.RunSeconds(0.3);
    REQUIRE(hub);
    CHECK(hub->PageStep() == 0.f);
    hub->GetNode().FindDescendant("Btn_Right")->GetComponent<Button>()->OnClick();
    game.RunSeconds(0.3);
    CHECK(hub);
}
