/*
 * Opens the fighter-pack window twice: first as the come-back offer, closed without buying, then
 * as the normal pack, which is bought. Both charge records are fetched up front, and the prices
 * shown are compared with them. IsBackFromTurialPlaneGift is put to false before each way out,
 * because closing has to set it and buying has to leave it alone.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/hangar/HangarTypes.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "game/payments/Purchases.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/Roster.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/FighterPacks.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

TEST_CASE(
    "the Grey fighter's pack sells its series' product and closes on it; its come-back offer is priced against it") {
    InHangar menu;
    const Purchases& purchases = Running<Purchases>();
    const auto normal = purchases.GetChargeInfoByType(ChargeType::eFighterPack);
    const auto comeBack = purchases.GetChargeInfoByType(ChargeType::eComeBackGiftPack3);
    REQUIRE(normal);
    REQUIRE(comeBack);

    {
        const Handle<Node> opened = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_FighterPack::NAME);
        // The tag is set right after the window is created and before a frame runs, so the window
        // is already a come-back offer when its texts are first read.
        REQUIRE(fighter_packs::SetComeBackTag(opened));
        menu.game.RunSeconds(0.5);
        const auto window = opened->GetComponent<UI_OfferGift_FighterPack>();
        CHECK(window->fightPackChargePoint == comeBack);
        CHECK(window->Text75->IsActiveSelf());
        CHECK_FALSE(window->Text50->IsActiveSelf());
        CHECK(window->Price->GetText() == comeBack->price_real);
        // The two prices come from different records: the one to pay is the come-back product's
        // real price, the one to compare with is the normal pack's original price.
        CHECK(window->Text_OriginalPrice->GetText() == normal->price_origin);
        // Closed without buying: the tutorial plane's gift goes on.
        Manager<MainMenuFlags>().IsBackFromTurialPlaneGift = false;
        menu.game.Tap("UI_OfferGift_FighterPack/Btn_Close");
        menu.game.RunSeconds(0.5);
        CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_FighterPack"));
        CHECK(Manager<MainMenuFlags>().IsBackFromTurialPlaneGift);
    }

    // Opened without the tag, the same window has to fall back to the normal product and to the
    // other discount mark.
    const auto window = menu.Open<UI_OfferGift_FighterPack>(UI_OfferGift_FighterPack::NAME);
    menu.game.RunSeconds(0.5);
    CHECK(window->Text50->IsActiveSelf());
    CHECK_FALSE(window->Text75->IsActiveSelf());
    CHECK(window->Price->GetText() == normal->price_real);
    // Names joined by commas, a count only above one: the plane alone, then its gems and kits with theirs.
    REQUIRE(normal->rewards.size() == 3);
    const auto& rewards = normal->rewards;
    CHECK(AsRead(window->Text_Desc_1->GetText()) == Format("{0}, {1} x{2}, {3} x{4}", rewards[0]->mName_(),
                                                           rewards[1]->mName_(), rewards[1]->mCount_,
                                                           rewards[2]->mName_(), rewards[2]->mCount_));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("FighterPack");

    // The plane must not be owned yet, or the wait after the purchase would end at once without
    // proving a grant.
    REQUIRE_FALSE(Running<Roster>().IsPlaneGot(PlaneType::PlaneGrey));
    Manager<MainMenuFlags>().IsBackFromTurialPlaneGift = false;
    BuyThroughStore(menu.game, "UI_OfferGift_FighterPack/Btn_Buy");
    REQUIRE(menu.game.RunUntil([] { return Running<Roster>().IsPlaneGot(PlaneType::PlaneGrey); }, 20));
    // The plane arrives first; the window gets a further second to close on it.
    menu.game.RunSeconds(1);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_FighterPack"));
    CHECK_FALSE(Manager<MainMenuFlags>().IsBackFromTurialPlaneGift);
    CheckNoDifferences(InHangar::LedgerDifferences());
}
