/*
 * Puts the player at stage 5, opens the stage gift window and checks its title, colour and reward
 * tiles against the fifth gift in the purchases' list. It then buys through the store and expects
 * the window to close, the product to be marked as paid and the ledger to show no differences.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/rewards/ChargePointInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/Purchases.h"
#include "game/state/Wallet.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/UI_OfferGift_StageGift.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

TEST_CASE("the gift of the furthest stage shows its number and colour, its rewards with plus signs, and is sold once") {
    InHangar menu;
    const auto& gifts = Running<Purchases>().mStageLimitBuyGiftList_;
    REQUIRE(gifts.size() >= 6);
    InHangar::ReachStage(5);
    const auto window = menu.Open<UI_OfferGift_StageGift>(UI_OfferGift_StageGift::kName);
    menu.game.RunSeconds(0.6);
    REQUIRE(window->mGiftData);
    // The list counts from zero, so stage 5 pairs with index 4. The six entries required above
    // mean that the expected gift is not simply the last one.
    CHECK(window->mGiftData == gifts[4]);
    CHECK(window->Text_Title->GetText().find('5') != std::string::npos);
    CHECK(window->Img_Green->IsActiveSelf());
    CHECK_FALSE(window->Img_Purple->IsActiveSelf());
    CHECK(window->Img_Offer->IsActiveSelf());
    const size_t rewards = window->mGiftData->rewards.size();
    REQUIRE(rewards >= 2);
    CHECK(Journey::FindAll("StageGiftItem").size() == rewards);
    // Signs stand only between tiles: three rewards take two. At least two rewards are required
    // above, so one sign must exist.
    CHECK(Journey::FindAll("Img_Add_StageGift").size() == rewards - 1);
    CHECK(window->Text_Gift_Desc->GetText().find(", ") != std::string::npos);
    // No earlier buyer's thanks: the price closes up under the contents' line.
    CHECK_FALSE(window->StageGift_Info->IsActiveSelf());
    CHECK(TallestBareBand(*window->GetNode().Find("Popup")) < 60.f);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("StageGift");

    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "UI_OfferGift_StageGift/Btn_Buy");
    REQUIRE(menu.game.RunUntil([&] { return !menu.game.IsOpen("UI_OfferGift_StageGift"); }, 20));
    menu.game.RunSeconds(3);
    // Holds whether or not the gift itself contains gems.
    CHECK(Running<Wallet>().DiamondCount() >= gems);
    CHECK(Running<Purchases>().IsPayed(gifts[4]->payID));
    CheckNoDifferences(InHangar::LedgerDifferences());
}
