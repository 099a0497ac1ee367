/*
 * Opens one window in its two modes. As it opens it shows the epic set, and SetGiftType turns it
 * to the perfect one. The first test goes on through a store purchase to the flag, the closing of
 * the window and the ledger; the second looks only at what is displayed.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/GiftOffers.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/UI_OfferGift_PerfectEpic.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

TEST_CASE("the epic set shows the pack's pieces, and its purchase marks only its own set and closes the window") {
    InHangar menu;
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_PerfectEpic>(UI_OfferGift_PerfectEpic::kName);
    REQUIRE(window);
    menu.game.RunSeconds(0.6);
    // Stops the test here, since the reads below go through this pointer.
    REQUIRE(window->mInfo_);
    CHECK(window->Epic->IsActiveSelf());
    CHECK_FALSE(window->Perfect_Epic->IsActiveSelf());
    size_t pieces = 0;
    for (const auto& reward : window->mInfo_->rewards)
        if (reward->mBaseItemType_ == BaseItemType::eEquipment) ++pieces;
    // Keeps the comparison below from passing as zero cells for zero pieces.
    CHECK(pieces >= 1);
    CHECK(window->mRewardEquips.Count() == pieces);
    // A line under the pieces names each of them.
    for (const auto& reward : window->mInfo_->rewards)
        if (reward->mBaseItemType_ == BaseItemType::eEquipment)
            CHECK(AsRead(window->Text_Contents2->GetText()).find(reward->mName_()) != std::string::npos);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("EpicSet");

    // A payment result with a payload other than this pack's must leave the window open; the steps
    // give it time to react.
    UI_Manager::Refresh("PaymentResultWithPayload", "99999");
    menu.game.Step(2);
    CHECK(menu.game.IsOpen("UI_OfferGift_PerfectEpic"));
    BuyThroughStore(menu.game, "UI_OfferGift_PerfectEpic/Btn_Buy2");
    REQUIRE(menu.game.RunUntil([&] { return Manager<GiftOffers>().mIsBuyEpicGift_; }, 20));
    CloseGotItems(menu.game);
    // The two sets keep separate flags, and buying one must not mark the other as bought.
    CHECK_FALSE(Manager<GiftOffers>().mIsBuyPerfectEpicGift_);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_PerfectEpic"));
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("the perfect set without a yellow weapon and armour shows the pack's own pieces") {
    InHangar menu;
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_PerfectEpic>(UI_OfferGift_PerfectEpic::kName);
    REQUIRE(window);
    // Set before time runs, so that the checks below see the perfect set and not the epic one.
    window->SetGiftType(static_cast<int>(GiftTypeE::GTE_perfectEpic));
    menu.game.RunSeconds(0.6);
    REQUIRE(window->mInfo_);
    CHECK(window->Perfect_Epic->IsActiveSelf());
    CHECK_FALSE(window->GetPlayerIsHaveSpecificEquip());
    CHECK(window->mRewardEquips.Count() >= 1);
    CHECK_FALSE(window->Text_Contents1->GetText().empty());
}
