/*
 * Shoots down the flying plane of an endless battle and checks the window that offers the others:
 * their order, the layout, the refusal of the lost plane and what each way out does. The fixture's
 * constructor prepares the battle and three owned planes, and a case changes the roster, if it
 * needs to, before ShootDown opens the window. The count of plane changes left starts at two;
 * choosing a plane takes one, closing the window takes none.
 */
#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/battle/endless/UI_Endless_SelectPlane.h"

namespace {

/// An endless battle of a player with three planes: the one flying, at level 5, and two spare ones at 10 and 30.
struct EndlessDowned : Journey {
    EndlessDowned() {
        AddFile("Windows/Battle/UI_GameOver.xml", R"(<Node name="UI_GameOver"><Canvas/></Node>)");
        Begin({.chooseBattle = [] { Manager<CurrentBattle>().SetCurrentStageIndex(0); }});
        // The battle starts as an ordinary stage and is turned into an endless one after its first
        // wave has come.
        WaitForWave(0);
        *SessionFlags::IsUseTcp = false;
        Manager<CurrentBattle>().mGameModeType_ = GameModeType::eEndlessMode;
        auto& planes = Running<Roster>().GetAllPlaneDataDic();
        // By roster row: 0 has level 5, 1 has level 10, 2 has level 30. Row order and level order
        // differ in direction, so the cells' sorting shows.
        const int levels[] = {5, 10, 30};
        for (int row = 0; row < 3; ++row) {
            const auto plane = FindOrEmpty(planes, row);
            REQUIRE(plane);
            plane->mGotTag_ = true;
            plane->mLv_ = levels[row];
        }
        Manager<EndlessRun>().EndlessChangePlaneRemainingTime = 2;
    }

    Handle<UI_Endless_SelectPlane> ShootDown() {
        // Far more than the plane's health, so one blow brings it down.
        Player::Current()->ChangeHp(-1'000'000);
        WaitFor(UI_Endless_SelectPlane::kName);
        RunSeconds(0.5);
        return UI_Manager::Find<UI_Endless_SelectPlane>();
    }
};

}  // namespace

TEST_CASE("a lost endless plane offers the spare ones, highest first, and the chosen one flies on") {
    EndlessDowned game;
    const auto window = game.ShootDown();
    REQUIRE(window);
    const auto& cells = window->Cells();
    // The lost plane keeps a cell beside the two spare ones.
    REQUIRE(cells.size() == 3);
    // One row of planes: the box ends under it.
    const Node& root = window->GetNode();
    CHECK(BareShare(*root.FindDescendant("Planes"), *root.FindDescendant("Content")) < 0.25f);
    CHECK(cells[0]->PlaneData()->mLv_ == 30);
    CHECK(cells[1]->PlaneData()->mLv_ == 10);
    // The plane that was shot down comes last, and cannot fly again.
    CHECK(cells[2]->PlaneData()->mDataIndex_ == 0);
    CHECK_FALSE(cells[2]->IsCanUse());
    CHECK(cells[2]->Icon_Death->IsActive());
    // Two changes are left, and the window has to say so before one is used.
    CHECK(game.Read("UI_Endless_SelectPlane/Text_Remaining").find('2') != std::string::npos);
    CHECK_FALSE(game.IsOpen("UI_Endless_SelectPlane/Btn_Select"));
    // No empty band is kept under the box for the confirm button while it is hidden.
    const Node& body = *root.FindDescendant("Body");
    CHECK(TallestBareBand(body) < 40.f);
    // Remembered before the confirm button appears, to show later that the frame grows downwards
    // only.
    const float top = body.GetComponent<UiRect>()->ScreenRect().Max().y;

    // Choosing the lost plane brings a tip and leaves the confirm button hidden.
    cells[2]->SrcType->SetOn(true);
    game.Step();
    CHECK(game.IsOpen("UI_Tips_Common"));
    CHECK_FALSE(window->GetNode().FindDescendant("Btn_Select")->IsActive());
    cells[0]->SrcType->SetOn(true);
    game.Step();
    REQUIRE(window->GetNode().FindDescendant("Btn_Select")->IsActive());
    // The button comes in under the box, inside the frame, and the frame's top stays where it was.
    const Rect box = root.FindDescendant("Planes")->GetComponent<UiRect>()->ScreenRect();
    const Rect button = root.FindDescendant("Btn_Select")->GetComponent<UiRect>()->ScreenRect();
    // Screen y grows upwards here, so the button's top edge must not be above the box's lower
    // edge.
    CHECK(button.Max().y <= box.Min().y);
    CHECK(TallestBareBand(body) < 40.f);
    CHECK(body.GetComponent<UiRect>()->ScreenRect().Max().y == doctest::Approx(top));
    game.Tap("UI_Endless_SelectPlane/Btn_Select");
    game.WaitUntilGone(UI_Endless_SelectPlane::kName);
    game.RunSeconds(1);
    // The first cell was the plane of level 30, which is roster row 2.
    CHECK(Manager<PlaneSelection>().EndlessRunningPlaneIndex == 2);
    CHECK(Manager<EndlessRun>().EndlessChangePlaneRemainingTime == 1);
    CHECK_FALSE(game.IsOpen("UI_GameOver"));
}

TEST_CASE("a box of fewer planes than a row holds is no wider than they are") {
    EndlessDowned game;
    // Taken from the player before the blow, which leaves levels 10 and 5 to show.
    FindOrEmpty(Running<Roster>().GetAllPlaneDataDic(), 2)->mGotTag_ = false;
    const auto window = game.ShootDown();
    REQUIRE(window);
    const auto& cells = window->Cells();
    REQUIRE(cells.size() == 2);
    const Rect box = window->GetNode().FindDescendant("Planes")->GetComponent<UiRect>()->ScreenRect();
    const Rect first = cells[0]->GetNode().GetComponent<UiRect>()->ScreenRect();
    const Rect last = cells[1]->GetNode().GetComponent<UiRect>()->ScreenRect();
    // Takes the outer edges of both cells, whichever of them stands on the left.
    const float left = std::min(first.x, last.x);
    const float right = std::max(first.Max().x, last.Max().x);
    // Cells that span 100 to 400 allow a box narrower than 380.
    CHECK(box.width - (right - left) < 80.f);
    CHECK(box.Center().x == doctest::Approx((left + right) / 2.f).epsilon(0.01));
}

TEST_CASE("closing the plane choice without a plane ends the endless battle") {
    EndlessDowned game;
    REQUIRE(game.ShootDown());
    game.Tap("UI_Endless_SelectPlane/Btn_Close");
    game.WaitUntilGone(UI_Endless_SelectPlane::kName);
    game.WaitFor("UI_GameOver");
    // Giving up costs no change: the count stays at its starting two.
    CHECK(Manager<EndlessRun>().EndlessChangePlaneRemainingTime == 2);
}
