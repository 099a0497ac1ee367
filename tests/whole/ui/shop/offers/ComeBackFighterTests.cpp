#include <doctest/doctest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "data/hangar/HangarTypes.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/graphics/RawImage.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/SceneTransitions.h"
#include "game/state/Roster.h"
#include "ops/OperationFrame.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "ui/shop/offers/ComeBackFighters.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/offers/OwnedPlanes.h"

TEST_CASE(
    "a player back after a long absence is offered and chooses one of the planes not owned, and the server gives it "
    "once") {
    InHangar menu;
    OwnPlane(PlaneType::PlaneGold);
    OwnPlane(PlaneType::PlaneMystic);
    // Six weeks away, then the game is started afresh: the menu offers the plane by itself, through its queue of
    // pop-ups, to a player who has not paid and has not gone far.
    menu.game.Clock().Advance(std::chrono::hours(24 * 45));
    menu.game.Relaunch();
    REQUIRE(menu.game.RunUntil(
        [] { return Scenes::CurrentName() == SceneTransitions::kMenuScene && *OperationFrame::IsLogin; }, 60));
    REQUIRE(menu.game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_ComeBack_Fighter>()); }, 30));
    const auto window = UI_Manager::Find<UI_ComeBack_Fighter>();
    menu.game.RunSeconds(0.5);
    REQUIRE(window->mCells_.size() == 2);
    CHECK(window->mSelectedIndex == static_cast<int>(PlaneType::PlaneEmperor));
    const auto second = window->mCells_[1]->GetComponent<Btn_PlaneItem_ComeBackSAComponent>();
    CHECK(second->mPlaneData->mDataIndex_ == static_cast<int>(PlaneType::PlaneLightning));
    CHECK(window->Text_PlaneName->GetText() == Running<Roster>().GetPlaneDataByType(PlaneType::PlaneEmperor)->mName_());
    // Its model stands on the stage that the model camera draws into the window's well, seen from above.
    REQUIRE(menu.game.RunUntil([&] { return static_cast<bool>(window->mPlaneModel_); }, 5));
    CHECK(window->mPlaneModel_->Parent() == Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_show"));
    CHECK(std::abs(window->mPlaneModel_->Forward().z) == doctest::Approx(1.f));
    const auto view = window->GetNode().GetComponentInChildren<RawImage>();
    REQUIRE(view);
    CHECK(view->GetTexture());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ComeBackFighter");

    // The second plane chosen and claimed.
    second->SrcType->SetOn(true);
    menu.game.RunSeconds(0.2);
    CHECK(window->mSelectedIndex == static_cast<int>(PlaneType::PlaneLightning));
    menu.game.Tap("UI_ComeBack_Fighter/Btn_Buy");
    REQUIRE(menu.game.RunUntil([] { return Running<Roster>().IsPlaneGot(PlaneType::PlaneLightning); }, 10));
    menu.game.RunSeconds(0.5);
    CHECK_FALSE(menu.game.IsOpen(UI_ComeBack_Fighter::kName));
    CheckNoDifferences(InHangar::LedgerDifferences());

    // A second claim is refused, and the window stays for the player to see the tip.
    const ExpectedError refused("error code:");
    const auto again = menu.Open<UI_ComeBack_Fighter>(UI_ComeBack_Fighter::kName);
    menu.game.RunSeconds(0.5);
    REQUIRE(again->mCells_.size() == 1);
    menu.game.Tap("UI_ComeBack_Fighter/Btn_Buy");
    menu.game.RunSeconds(2);
    CHECK(menu.game.IsOpen(UI_ComeBack_Fighter::kName));
    CHECK_FALSE(Running<Roster>().IsPlaneGot(PlaneType::PlaneEmperor));
}
