/*
 * Takes one row of the ball pass through its states: locked, claimable, claimed, and a level with
 * nothing free. The fixture spawns the row alone under a canvas, empties the pass's claim records
 * and gives the row four rewards. The test then changes the shared reached index or the pass's
 * paid flag, has the row redraw, and reads the outcome off the row's nodes.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "engine/ui/text/Text.h"
#include "game/modes/HitBallPass.h"
#include "game/session/SessionFlags.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/passes/Bg_Reward_Item_BMEPSAComponent.h"

namespace {

struct PassRow {
    NewPlayer game;
    Handle<Bg_Reward_Item_BMEPSAComponent> row;
    PassRow() {
        game.Start();
        const Handle<Node> root = game.Spawn(
            R"xml(<Node name="Pass"><Canvas/><Include path="Menu/Activities/Bg_Reward_Item_BMEP"/></Node>)xml");
        row = root->FindDescendant("Bg_Reward_Item_BMEP")->GetComponent<Bg_Reward_Item_BMEPSAComponent>();
        HitBallPass& pass = Manager<HitBallPass>();
        pass.mHB_BP_NormalGettedRewardIndexex_.clear();
        pass.mHB_BP_SpecialGettedRewardIndexex_.clear();
        pass.mHB_HadPaySpecialReward_ = false;
        // Level 0: 500 gold free and 50 gems special; level 1: nothing free and 2 keys special.
        row->SetData({ItemData::CreateGoldItem(500), ItemData::CreateDiamondItem(50), ItemData::CreateGoldItem(0),
                      ItemData::Create(ItemType::eKeyGood, 2)},
                     0);
        game.Step(2);
    }
    // The reached index is static and outlives the row, so it goes back to -1, nothing reached,
    // for the next test. This body runs before the members are destroyed, so the game is still up.
    ~PassRow() { *Bg_Reward_Item_BMEPSAComponent::sCurCanClaimbRewardIndex_ = -1; }
};

}  // namespace

TEST_CASE("a pass level is locked until reached, its special side until the pass is bought, and claims once") {
    PassRow pass;
    auto& row = *pass.row;
    // The first reward comes with level 2: the pass starts at level 1 with nothing reached.
    CHECK(row.Text_TMP_Token_Level_Pre->GetText() == "2");
    // Index 0 is above the reached index of -1, so both sides are masked.
    CHECK(row.LockMask_Free->IsActiveSelf());
    CHECK(row.LockMask_Token->IsActiveSelf());
    *Bg_Reward_Item_BMEPSAComponent::sCurCanClaimbRewardIndex_ = 0;
    // Writing the static index does not itself tell the row; the redraw makes it read the index
    // again.
    row.Redraw();
    CHECK_FALSE(row.LockMask_Free->IsActiveSelf());
    CHECK(row.Img_Canlaim_Free->IsActiveSelf());
    // The level is reached now, but the pass is still unpaid, which alone keeps this side masked.
    CHECK(row.LockMask_Token->IsActiveSelf());
    CHECK(row.Text_TMP_ItemNum_Free->GetText() == "x500");
    pass.game.Step();
    const std::vector<std::string> faults = WindowFaults(row.GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "Bg_Reward_Item_BMEP.png");

    *SessionFlags::IsUseTcp = false;
    row.Reward_Free->OnClick();
    pass.game.RunSeconds(0.5);
    *SessionFlags::IsUseTcp = true;
    // The claim is recorded under the reward's index in the list, 0, not under the level shown, 2.
    CHECK(Manager<HitBallPass>().mHB_BP_NormalGettedRewardIndexex_.contains(0));
    CHECK(row.Img_GotRewoard_Free->IsActiveSelf());
    CHECK_FALSE(row.Img_Canlaim_Free->IsActiveSelf());

    Manager<HitBallPass>().mHB_HadPaySpecialReward_ = true;
    row.Redraw();
    CHECK(row.CanClaim_Token->IsActiveSelf());

    // The next level gives nothing free: that side hides.
    row.SetData(std::vector<std::shared_ptr<BaseItemData>>{ItemData::CreateGoldItem(500),
                                                           ItemData::CreateDiamondItem(50), ItemData::CreateGoldItem(0),
                                                           ItemData::Create(ItemType::eKeyGood, 2)},
                2);
    // The list goes in pairs, free then special, so index 2 is the second pair and its level is 2
    // / 2 + 2 = 3.
    CHECK(row.Text_TMP_Token_Level_Pre->GetText() == "3");
    // Gold of amount 0 stands for no free reward.
    CHECK_FALSE(row.Reward_Free->GetNode().IsActiveSelf());
    CHECK(row.Reward_Token->GetNode().IsActiveSelf());
}
