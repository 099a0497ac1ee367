#include <doctest/doctest.h>

#include <algorithm>

#include "data/stages/StageAward.h"
#include "game/state/rewards/StageAwards.h"
#include "support/Differences.h"
#include "ui/widgets/cells/Main_LevelBox.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

namespace {

int ClaimedAwards() {
    const auto& awards = Running<StageAwards>().GetStageAwardList();
    return static_cast<int>(std::ranges::count_if(awards, [](const auto& award) { return award->mGotTag_; }));
}

}  // namespace

TEST_CASE("a level box's award that the server paid is kept when the player leaves the play page before it opens") {
    PlayPageFixture menu;
    InHangar::ReachStage(3);
    menu.OpenPage(true);
    Handle<Node> claimable;
    for (const Handle<Node>& button : Journey::FindAll("clickBtn")) {
        const auto box = button->GetComponentInParent<Main_LevelBox>();
        if (box && box->ChestAnimation() == "stand1") claimable = button;
    }
    REQUIRE(claimable);
    const int claimed = ClaimedAwards();
    menu.game.Tap(claimable);
    REQUIRE(menu.game.RunUntil([&] { return ClaimedAwards() == claimed + 1; }, 5));
    // The chest opens a moment after the server's answer; the page goes before it does.
    UI_Manager::Find<UI_MainMenu>()->ShowPageByIndex(UI_MainMenu::kShopPage);
    menu.game.RunSeconds(2);
    CheckNoDifferences(InHangar::LedgerDifferences());
}
