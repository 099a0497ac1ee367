#include <doctest/doctest.h>

#include <algorithm>

#include "data/stages/StageAward.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/session/GuidePops.h"
#include "game/state/rewards/StageAwards.h"
#include "net/NetHost.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/Differences.h"
#include "support/client/ServedRequests.h"
#include "ui/widgets/cells/Main_LevelBox.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

int ClaimedAwards() {
    const auto& awards = Running<StageAwards>().GetStageAwardList();
    return static_cast<int>(std::ranges::count_if(awards, [](const auto& award) { return award->mGotTag_; }));
}

/// The button of a box on the strip whose award is reached and not yet claimed.
Handle<Node> ClaimableBox() {
    Handle<Node> claimable;
    for (const Handle<Node>& button : Journey::FindAll("clickBtn")) {
        const auto box = button->GetComponentInParent<Main_LevelBox>();
        if (box && box->ChestAnimation() == "stand1") claimable = button;
    }
    return claimable;
}

/// On the play page at stage 3, the tap on a box whose award is reached; the awards claimed before it.
int TapClaimableBox(PlayPageFixture& menu) {
    InHangar::ReachStage(3);
    menu.OpenPage(true);
    const Handle<Node> claimable = ClaimableBox();
    REQUIRE(claimable);
    const int claimed = ClaimedAwards();
    menu.game.Tap(claimable);
    return claimed;
}

}  // namespace

TEST_CASE("a level box's award that the server paid is kept when the player leaves the play page before it opens") {
    PlayPageFixture menu;
    const int claimed = TapClaimableBox(menu);
    REQUIRE(menu.game.RunUntil([&] { return ClaimedAwards() == claimed + 1; }, 5));
    // The chest opens a moment after the server's answer; the page goes before it does.
    UI_Manager::Find<UI_MainMenu>()->ShowPageByIndex(UI_MainMenu::kShopPage);
    menu.game.RunSeconds(2);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("a level box claimed just before a menu lesson begins opens its chest once the lesson is over") {
    PlayPageFixture menu;
    const int claimed = TapClaimableBox(menu);
    // The menu's own check for its lessons comes round between the tap and the chest's opening.
    Manager<GuidePops>().RunTutorAFK();
    UI_TutorManager& tutor = *UI_TutorManager::GetInstance();
    REQUIRE(tutor.IsTutoring());
    menu.game.RunSeconds(2);
    CHECK(ClaimedAwards() == claimed + 1);
    // The chest's pop-up, over the whole screen, lay in the hole of the dimming, over the tab that the lesson marks.
    CHECK_FALSE(menu.game.IsOpen("UI_GotItem"));
    const auto tab = Journey::FindAll("UI_MainMenu/Icon4");
    REQUIRE(tab.size() == 1);
    CHECK(Pointers::FindReachablePoint(*tab.front()).has_value());

    SUBCASE("the lesson goes on by its tab, and the goods are kept as the play page goes") {
        const int step = tutor.GetCurrentRunningDataIndex();
        menu.game.Tap("UI_MainMenu/Icon4");
        menu.game.RunSeconds(1);
        CHECK(tutor.GetCurrentRunningDataIndex() == step + 1);
        tutor.ForceEndTutor();
    }
    SUBCASE("the lesson ends on the play page, and the chest opens there") {
        tutor.ForceEndTutor();
        menu.game.WaitFor("UI_GotItem");
        menu.game.Tap("UI_GotItem/Btn_Close");
        menu.game.WaitUntilGone("UI_GotItem");
    }
    SUBCASE(
        "an answer lost while the chest waits takes the server's holdings only once the chest has added its goods") {
        const ServedRequests fetches(PlaneTcp::LoginStepTwo);
        NetHost::Current().OnReplyLost();
        menu.game.RunSeconds(1);
        CHECK(fetches.Count() == 0);
        tutor.ForceEndTutor();
        menu.game.WaitFor("UI_GotItem");
        REQUIRE(menu.game.RunUntil([&] { return fetches.Count() == 1; }, 5));
        menu.game.Tap("UI_GotItem/Btn_Close");
        menu.game.WaitUntilGone("UI_GotItem");
    }
    menu.game.RunSeconds(1);
    CheckNoDifferences(InHangar::LedgerDifferences());
}
