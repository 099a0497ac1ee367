/*
 * Drives the two fighter-pack carousels, one chosen by the planes the player owns and one limited
 * to a day. Ownership, language and the day's start are set before a window opens, so that it is
 * built from them. The scroll needs time to settle, so the cases wait for its index or the
 * window's mIndex before they read buttons, prices or positions. mIndex also decides what is sold:
 * the pack in the centre is the one that Btn_Buy buys.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/hangar/HangarTypes.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/rewards/ChargePointInfo.h"
#include "game/offers/BehaviourOffers.h"
#include "game/session/Calendar.h"
#include "game/state/Roster.h"
#include "support/Screenshot.h"
#include "ui/shop/offers/FighterPackCarousels.h"
#include "ui/widgets/scroll/ScrollRectCenter.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"
#include "whole/ui/shop/offers/OwnedPlanes.h"

TEST_CASE("with the mirror fighter owned the carousel offers four packs from the Sage's; buying one closes it") {
    InHangar menu;
    OwnPlane(PlaneType::PlaneMagicMirror);
    const auto window = menu.Open<UI_OfferGift_FighterPack_All>(UI_OfferGift_FighterPack_All::kName);
    // mSrc is tested first because the window may not have its scroll yet in its first frames.
    REQUIRE(menu.game.RunUntil([&] { return window->mSrc && window->mSrc->CurIndex() == 0; }, 5));
    menu.game.RunSeconds(1);
    REQUIRE(window->mChargeInfos.size() == 4);
    CHECK(window->mAllPlane_.front() == PlaneType::PlaneSage);
    CHECK(window->mIndex == 0);
    // The first pack has nothing before it, so only the right button shows; after one step to the
    // right the left one has to appear.
    CHECK(window->Btn_Right->GetNode().IsActiveSelf());
    CHECK_FALSE(window->Btn_Left->GetNode().IsActiveSelf());
    CHECK(window->Text50->IsActiveSelf());
    CHECK_FALSE(window->TextNew->IsActiveSelf());
    CHECK(window->Price->GetText() == window->mChargeInfos.front()->price_real);
    // The centred pack was reported once it settled.
    CHECK_FALSE(window->readyToDot);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("FighterPackAll");

    menu.game.Tap("UI_OfferGift_FighterPack_All/Btn_Right");
    REQUIRE(menu.game.RunUntil([&] { return window->mIndex == 1; }, 5));
    CHECK(window->Btn_Left->GetNode().IsActiveSelf());
    CHECK(window->mAllPlane_[1] == PlaneType::PlaneLightWing);

    BuyThroughStore(menu.game, "UI_OfferGift_FighterPack_All/Btn_Buy");
    // The pack at index 1 is the Light Wing's, so waiting for that plane also proves that the sale
    // followed the scroll and did not stay with the Sage's pack at index 0.
    REQUIRE(menu.game.RunUntil([] { return Running<Roster>().IsPlaneGot(PlaneType::PlaneLightWing); }, 20));
    menu.game.RunSeconds(1);
    CHECK_FALSE(menu.game.IsOpen(UI_OfferGift_FighterPack_All::kName));
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("the day's fighter packs count down their day in hours and close at its end") {
    InHangar menu;
    // The day's start is put 86370 seconds back, which leaves 30 of its 86400. Half a second after
    // opening, the countdown therefore has no hours or minutes left, and the later 32 seconds
    // carry it past the end.
    Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_ = Calendar::GetTimeStamp(false) - (86400 - 30);
    const auto window = menu.Open<UI_OfferGift_FighterPack_LimitOff>(UI_OfferGift_FighterPack_LimitOff::kName);
    menu.game.RunSeconds(0.5);
    CHECK(window->Text_Countdown->GetText().find("00:00:") != std::string::npos);
    CHECK(window->mChargeInfos.size() <= 3);
    menu.game.RunSeconds(32);
    CHECK_FALSE(menu.game.IsOpen(UI_OfferGift_FighterPack_LimitOff::kName));
}

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "support/framework/Language.h"

TEST_CASE("the carousel's tabs point outwards, and in Arabic the next pack's, on the left, points left") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        InHangar menu;
        UseLanguage(language);
        OwnPlane(PlaneType::PlaneMagicMirror);
        const auto window = menu.Open<UI_OfferGift_FighterPack_All>(UI_OfferGift_FighterPack_All::kName);
        REQUIRE(menu.game.RunUntil([&] { return window->mSrc && window->mSrc->CurIndex() == 0; }, 5));
        menu.game.Tap("UI_OfferGift_FighterPack_All/Btn_Right");
        REQUIRE(menu.game.RunUntil([&] { return window->mIndex == 1; }, 5));
        menu.game.RunSeconds(1);
        // Pending layout is carried out first, so that the screen rectangles read below are the
        // final ones.
        Layouts::Flush();
        Node& next = window->Btn_Right->GetNode();
        Node& back = window->Btn_Left->GetNode();
        REQUIRE(next.IsActiveSelf());
        REQUIRE(back.IsActiveSelf());
        const auto x = [](Node& node) { return UiRect::Of(node).ScreenRect().Center().x; };
        // The chevron's picture points left; flipped, it points right.
        const auto pointsLeft = [](Node& tab) { return tab.Find("Chevron")->LocalScale().x > 0; };
        const bool arabic = language == "AR";
        // In English, next stands right of back and points right, so the first two comparisons are
        // false and back points left. In Arabic all three turn round: next stands on the left and
        // points left, and back points right.
        CHECK((x(next) < x(back)) == arabic);
        CHECK(pointsLeft(next) == arabic);
        CHECK(pointsLeft(back) != arabic);
    }
}
