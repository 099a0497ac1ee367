#include <doctest/doctest.h>

#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/render/assets/Sprite.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/Roster.h"
#include "support/Screenshot.h"
#include "ui/hangar/UI_GetNewPilot.h"
#include "ui/hangar/UI_GetNewPlane.h"
#include "whole/ui/hangar/InHangar.h"

TEST_CASE("the analytics hear of every new plane and pilot but the starting ones") {
    struct Case {
        int index;
        std::string_view plane;
        std::string_view pilot;
    };
    for (const Case& c : {Case{0, "", ""}, Case{1, "text,unlock_Comet", "text,unlock_yoco"},
                          Case{6, "text,unlock_grey", "text,unlock_sila"}, Case{7, "text,unlock_Missile", ""},
                          Case{10, "text,unclock_sacredbell", ""}, Case{14, "text,unlock_magicmirror", ""},
                          Case{15, "", ""}, Case{-1, "", ""}}) {
        CAPTURE(c.index);
        CHECK(UI_GetNewPlane::UnlockEventOf(c.index) == c.plane);
        CHECK(UI_GetNewPilot::UnlockEventOf(c.index) == c.pilot);
    }
}

TEST_CASE_FIXTURE(
    InHangar,
    "a plane that joins is announced once with its own picture, and its window gives the hangar back its anchors") {
    Roster& roster = Running<Roster>();
    const auto plane = roster.GetAllPlaneDataDic().at(1);
    REQUIRE_FALSE(plane->mGotTag_);
    const Handle<Node> show = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_show");

    roster.GrantPlane(1);
    game.Step(2);
    const auto window = UI_Manager::GetInstance()->GetWindow<UI_GetNewPlane>(UI_GetNewPlane::kName);
    REQUIRE(window);
    CHECK(plane->mGotTag_);
    CHECK(window->Plane() == plane);
    CHECK(game.Read("UI_GetNewPlane/Text_PlaneName") == plane->mName_());
    std::shared_ptr<Sprite> own;
    plane->GetUnLockedIcon([&](std::shared_ptr<Sprite> sprite) { own = std::move(sprite); });
    game.Step(2);
    const auto picture = window->GetNode().FindDescendant("RI_HeroModelView")->GetComponent<Image>();
    REQUIRE(own);
    REQUIRE(picture->GetSprite());
    CHECK(picture->GetSprite()->name == own->name);
    CHECK_FALSE(window->LeavesAnchors());
    game.RunSeconds(0.5);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("GetNewPlane");

    Manager<MainMenuFlags>().IsBackFromTurialPlaneGift = false;
    game.PressBack();
    game.Step(2);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPlane::kName));
    CHECK(Manager<MainMenuFlags>().IsBackFromTurialPlaneGift);
    if (show) CHECK_FALSE(show->IsActiveSelf());

    // Owned now: a second grant says nothing.
    roster.GrantPlane(1);
    game.Step(2);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPlane::kName));
}

TEST_CASE_FIXTURE(InHangar,
                  "a pilot who joins is announced over the reward burst, which opens and then keeps turning") {
    Roster& roster = Running<Roster>();
    const auto pilot = roster.GetCurPilotDataByType(PilotType::PilotIndex1);
    REQUIRE(pilot);
    REQUIRE_FALSE(pilot->mGotTag_);

    roster.GrantPilot(PilotType::PilotIndex1);
    game.Step(2);
    const auto window = UI_Manager::GetInstance()->GetWindow<UI_GetNewPilot>(UI_GetNewPilot::kName);
    REQUIRE(window);
    CHECK(window->Pilot() == pilot);
    CHECK(game.Read("UI_GetNewPilot/Text_PilotName") == pilot->mName_());
    const auto reward = window->GetNode().FindDescendant("Reward_Anim")->GetComponent<SkeletonGraphic>();
    REQUIRE(reward);
    CHECK(reward->CurrentClip() == "show");
    game.RunSeconds(1.5);
    CHECK(reward->CurrentClip() == "stand");
    game.RunSeconds(3);
    CHECK(reward->CurrentClip() == "stand");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("GetNewPilot");

    game.Tap("UI_GetNewPilot/Btn_Close");
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPilot::kName));
}

TEST_CASE_FIXTURE(InHangar, "opened with nothing to announce, the windows show no name and still close") {
    Open<UI_GetNewPlane>(UI_GetNewPlane::kName);
    CHECK(game.Read("UI_GetNewPlane/Text_PlaneName").empty());
    game.Tap("UI_GetNewPlane/Btn_Close");
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPlane::kName));

    Open<UI_GetNewPilot>(UI_GetNewPilot::kName);
    CHECK(game.Read("UI_GetNewPilot/Text_PilotName").empty());
    game.PressBack();
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_GetNewPilot::kName));
}
