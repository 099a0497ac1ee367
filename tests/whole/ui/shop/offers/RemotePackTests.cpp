/*
 * Drives the remote pack window in a running hangar, from opening to purchase. One test runs the
 * whole course in order: a pack with its own reward list, purchase results for a foreign and for
 * its own product, an unsold product, then an empty list. The last window stays open on purpose,
 * since the real purchase at the end is made through its buy button.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/shop/offers/UI_OfferGift_RemotePack.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

/// A product that the store sells with 60 gems and a golden key.
constexpr int kPayId = 162;

int Active(Journey& game, std::string_view name) {
    return static_cast<int>(game.FindAll(name).size());
}

}  // namespace

TEST_CASE("a remote pack names its rewards, puts a plus between each two, and closes on its own purchase only") {
    InHangar menu;
    const auto gold = ItemData::CreateGoldItem(5000);
    const auto key = ItemData::Create(ItemType::eKeyGood, 1);
    const auto window = UI_OfferGift_RemotePack::Open(BehaviourOffers::RemotePackage{kPayId, {gold, key}, 1});
    REQUIRE(window);
    menu.game.RunSeconds(0.6);
    // Gold of 5000 reads "x5,000", while the single key is named without a count.
    CHECK(AsRead(window->Text_Desc_1->GetText()) == gold->mName_() + " x5,000, " + key->mName_());
    CHECK(Active(menu.game, "RemotePackItem") == 2);
    CHECK(Active(menu.game, "Img_Add") == 1);
    // The struck price follows the line that names the rewards, with no empty panel between.
    CHECK(TallestBareBand(*window->GetNode().FindDescendant("Popup")) < 50.f);
    // The payload is the product number as text. 99999 is not the product on show, so the window
    // has to stay open until 162 arrives.
    UI_Manager::Refresh("PaymentResultWithPayload", "99999");
    menu.game.RunSeconds(0.2);
    CHECK(menu.game.IsOpen("UI_OfferGift_RemotePack"));
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(kPayId));
    menu.game.RunSeconds(0.5);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_RemotePack"));

    // A pack that the store does not sell closes at once; an empty list shows the product's own rewards.
    UI_OfferGift_RemotePack::Open(BehaviourOffers::RemotePackage{999999, {gold}, 1});
    menu.game.RunSeconds(0.3);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_RemotePack"));
    const auto fallback = UI_OfferGift_RemotePack::Open(BehaviourOffers::RemotePackage{kPayId, {}, 1});
    menu.game.RunSeconds(0.5);
    REQUIRE(menu.game.IsOpen("UI_OfferGift_RemotePack"));
    CHECK(fallback->mRewards.size() == 2);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("RemotePack");

    // The count is taken before the purchase, so the wait below ends on exactly 60 gems more and
    // does not depend on what the player held.
    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "UI_OfferGift_RemotePack/Btn_Buy");
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 60; }, 20));
    CloseGotItems(menu.game);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_RemotePack"));
    CheckNoDifferences(InHangar::LedgerDifferences());
}
