/*
 * Runs the daily packs in the live hangar: how their gold reads, how one pack's card counts down,
 * and whether a queued pop-up still opens the hub. The card and the test hold the same pack
 * record, so a sale is read both from the record's left count and from the card's text. A
 * confirmation is a "PaymentResultWithPayload" refresh that carries a pay id as text, and some
 * cases send it by hand to try a foreign, late or already counted sale. The cases that buy finish
 * with the ledger comparison, after their last purchase has settled.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/GiftOffers.h"
#include "game/session/TimedLogin.h"
#include "game/state/Wallet.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/shop/offers/DailyGift1SAComponent.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

TEST_CASE("a daily pack's gold reads in thousands with one decimal, cut") {
    InHangar menu;
    struct Case {
        int gold;
        std::string_view shown;
    };
    // 1050 is 1.05 thousands, cut to 1.0 and shown without its zero; 2999 is cut to 2.9, where
    // rounding would give 3K; 999 still reads in thousands, as 0.9K.
    for (const Case& given : {Case{1500, "1.5K"}, Case{1050, "1K"}, Case{2999, "2.9K"}, Case{999, "0.9K"}}) {
        CAPTURE(given.gold);
        CHECK(DailyGift1SAComponent::GoldText(given.gold) == given.shown);
    }
}

TEST_CASE("a daily pack's card counts down its purchases, hides at none, and a late confirmation leaves none") {
    InHangar menu;
    const auto gifts = Running<OfferLists>().GetDailyGifts();
    REQUIRE(gifts);
    // This shared pointer owns the whole gift list but points at the pack inside it. The pack is
    // therefore the list's own record, not a copy, and stays alive as long as the pointer does.
    const auto pack = std::shared_ptr<KAC>(gifts, gifts->mutable_giftpack1());
    REQUIRE(pack->lefttimes() == 3);
    const Handle<Node> node =
        Instantiate(*Assets::LoadPrefab("Cells/DailyGift1"), UI_Manager::GetInstance()->GetWindow("UI_MainMenu"));
    const auto card = node->GetComponent<DailyGift1SAComponent>();
    card->InitWithData(pack);
    menu.game.Step(3);
    CHECK(card->Text_PurchaseIimit->GetText().find("3/3") != std::string::npos);
    CHECK(card->mItemList_.size() == 2);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("DailyGift");

    // Another pack's purchase changes nothing.
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(gifts->giftpack2().payid()));
    CHECK(pack->lefttimes() == 3);

    // The wallet is compared with this starting value and not with the last one: 120 gems a sale
    // means +120, +240 and +360. A sale granted twice would step past the awaited sum.
    const int gems = Running<Wallet>().DiamondCount();
    for (int sold = 1; sold <= 3; ++sold) {
        CAPTURE(sold);
        BuyThroughStore(menu.game, "DailyGift1/Btn_Buy_re_0");
        REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 120 * sold; }, 20));
        menu.game.RunSeconds(0.5);
        CHECK(pack->lefttimes() == 3 - sold);
        // The text is expected to read 2/3 and then 1/3; after the third sale the card is hidden,
        // so its text is not read.
        if (sold < 3)
            CHECK(card->Text_PurchaseIimit->GetText().find(fmt::format("{}/3", 3 - sold)) != std::string::npos);
        // The player puts the goods away before buying again.
        UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
        menu.game.RunSeconds(0.5);
    }
    CHECK_FALSE(node->IsActiveSelf());
    CHECK(card->mItemList_.empty());

    // The hidden card still listens; a second confirmation must not wrap the shared count.
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(pack->payid()));
    CHECK(pack->lefttimes() == 0);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

// The record here is a copy of the list's pack, so lowering it to 2 leaves the list alone. The
// count has to stay at 2 after the confirmation; 1 would mean that the card took off a sale the
// server had already counted.
TEST_CASE("a daily pack's card made from the server's count after a sale does not count that sale again") {
    InHangar menu;
    // The record that the server sends once the pack has sold: one of the day's purchases is gone.
    const auto pack = std::make_shared<KAC>(Running<OfferLists>().GetDailyGifts()->giftpack1());
    pack->set_lefttimes(2);
    const Handle<Node> node =
        Instantiate(*Assets::LoadPrefab("Cells/DailyGift1"), UI_Manager::GetInstance()->GetWindow("UI_MainMenu"));
    const auto card = node->GetComponent<DailyGift1SAComponent>();
    card->InitWithData(pack);
    menu.game.Step(3);
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(pack->payid()));
    CHECK(pack->lefttimes() == 2);
    CHECK(card->Text_PurchaseIimit->GetText().find("2/3") != std::string::npos);
}

TEST_CASE("a daily gift sold out and its supply taken before its pop-up's turn in the queue opens no hub on it") {
    InHangar menu;
    Manager<PersonFields>().mIsNewUser7Day = false;
    // The tag goes back to false before each of the two AutoPopDailyGift calls, so the queued one
    // starts from the same state as the one that opened the hub.
    Manager<GiftOffers>().mAutoPopDailyGiftTag_ = false;
    const auto page = Page_PlaySAComponent::Current();
    REQUIRE(page);
    // While there is something to take, the pop-up opens the hub on the daily gift.
    page->GetComponent<Page_PlayEntryChecks>()->AutoPopDailyGift();
    menu.game.WaitFor("UI_Exciting_Activities/DailyGift_Ex");
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Exciting_Activities", true);
    menu.game.RunSeconds(1);
    Manager<GiftOffers>().mAutoPopDailyGiftTag_ = false;

    // The pop-up is asked for while there are still goods to take, and everything is bought before
    // its turn comes. The decision has to hold for the moment of opening, not for the moment of
    // queueing.
    QueueBehindHeldPopUp(menu.game, [&] { page->GetComponent<Page_PlayEntryChecks>()->AutoPopDailyGift(); });

    // The player opens the hub's daily gift, buys every pack as often as it sells, and takes the free supply.
    UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eDailyGift);
    menu.game.WaitFor("UI_Exciting_Activities/DailyGift_Ex");
    menu.game.RunSeconds(1);
    // A card that has sold out hides itself, so the first active card is the next pack with
    // purchases left. An empty handle, when no card is active, ends the buying loop.
    const auto nextPack = [] {
        for (const auto& card : Journey::FindAll("UI_Exciting_Activities/DailyGift1"))
            if (card->IsActive()) return card->FindDescendant("Btn_Buy_re_0");
        return Handle<Node>();
    };
    const auto putAway = [&menu] {
        menu.game.WaitFor("UI_GotItem");
        menu.game.RunSeconds(0.5);
        UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem", true);
        menu.game.RunSeconds(0.5);
    };
    int bought = 0;
    // The limit of 20 ends the loop should a card never hide. It stands above the 15 sales
    // expected, so surplus sales show up as a wrong count.
    for (Handle<Node> buy = nextPack(); buy && bought < 20; buy = nextPack(), ++bought) {
        menu.game.Tap(buy);
        menu.game.WaitFor("UI_PretendStore/Btn_Confirm");
        menu.game.Tap("UI_PretendStore/Btn_Confirm");
        putAway();
    }
    REQUIRE(bought == 15);
    // The free supply has to be there before the advertisement and gone after it; otherwise the
    // last check would not be about a supply that was taken.
    REQUIRE(Manager<TimedLogin>().IsHaveDailyAdReward());
    menu.game.Tap("UI_Exciting_Activities/Btn_VideoBuy");
    menu.game.WaitFor("UI_PretendAd/Btn_Confirm");
    menu.game.Tap("UI_PretendAd/Btn_Confirm");
    putAway();
    REQUIRE_FALSE(Manager<TimedLogin>().IsHaveDailyAdReward());
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Exciting_Activities", true);
    menu.game.RunSeconds(1);

    // Removing this window gives the queued pop-up its turn, and the two seconds leave time for a
    // hub to appear if one were still going to open.
    UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_Setting"), true);
    menu.game.RunSeconds(2);
    CHECK_FALSE(menu.game.IsOpen("UI_Exciting_Activities"));
    CheckNoDifferences(InHangar::LedgerDifferences());
}
