/*
 * Checks which timed pack belongs to a stage, a rank level or a login day, then shows and sells
 * the packs in a running hangar menu. A running offer is kept in a manager as an index and a start
 * time; the tests see to both, open the window, and expect a start time of 0 once the pack is
 * bought. Where the server has a condition of its own, such as the paid total, the level or the
 * login days, the test sets it on the server as well as in the game. One test buys while a pop-up
 * for the same pack is still queued.
 */
#include <doctest/doctest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "backend/ledger/Counters.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Strings.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/GiftOffers.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/sync/PersonFields.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/home/Page_PlayOfferPopUps.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/shop/offers/TimedPacks.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// Turns the pack type into its number, so that expected packs can be written as plain product
// numbers, with -1 where there is no pack.
int Pack(ChargeType type) {
    return static_cast<int>(type);
}

/// A player who has paid before and reached the stage, here and on the server, which sells a paying player's boost
/// pack only so far.
void PayerAtStage(int stage) {
    InHangar::ReachStage(stage);
    InHangar::OnServer([](backend::Ledger& ledger) { ledger.SetCounter(backend::counters::kTotalPaidCents, 99); });
}

}  // namespace

TEST_CASE("the timed packs: the boost pack by stage and payment, the level and login packs by their record, and gold") {
    struct Case {
        int stage;
        bool paid;
        int pack;
    };
    // The paid cases sit on both sides of a limit: stage 7 gives 258 but 8 gives 259, and 35 gives
    // 261 but 36 gives 262. At stage 2 a payer gets no pack, while a player who has not paid gets
    // 232 there and at stage 40 alike.
    for (const Case& c : {Case{7, true, 258}, Case{8, true, 259}, Case{35, true, 261}, Case{36, true, 262},
                          Case{2, true, -1}, Case{2, false, 232}, Case{40, false, 232}}) {
        CAPTURE(c.stage);
        CHECK(Pack(UI_OfferGift_BoostPack::PackOf(c.stage, c.paid)) == c.pack);
    }
    CHECK(Pack(UI_OfferGift_LevelPack::PackOf(40)) == 254);
    CHECK(Pack(UI_OfferGift_LevelPack::PackOf(15)) == -1);
    CHECK(Pack(UI_OfferGift_LoginPack::PackOf(7)) == 257);
    CHECK(Pack(UI_OfferGift_LoginPack::PackOf(4)) == -1);
    // Amounts go to the nearest thousand, with halves going up: 6800 gives 7000, 3400 gives 3000
    // and 3500 gives 4000. Doubling has to come before rounding, as 3400 rounded first and then
    // doubled would give only 6000.
    CHECK(TimedPackWindow::Rounded(2 * 3400) == 7000);
    CHECK(TimedPackWindow::Rounded(3400) == 3000);
    CHECK(TimedPackWindow::Rounded(3500) == 4000);
    CHECK(TimedPackWindow::GoldBase(20000, 9.f, 2) == 0);
}

TEST_CASE("a payer who failed stage 8 twice is offered product 259 for a day; buying it ends the offer") {
    InHangar menu;
    PayerAtStage(8);
    FailureOffer& offer = Manager<FailureOffer>();
    // These three fields together describe one offer. Index 8 with the paid tag leads to product
    // 259, as in the table of cases above, and a start time of now leaves the whole day to run.
    offer.mCurStageFailedGiftIndex_ = 8;
    offer.mCurStageFailedGiftPayTag_ = true;
    offer.mCurStageFailedGiftStartTime_ = Calendar::GetTimeStamp(false);
    const auto window = menu.Open<UI_OfferGift_BoostPack>(UI_OfferGift_BoostPack::kName);
    menu.game.RunSeconds(0.3);
    REQUIRE(window->mChargeInfo);
    CHECK(window->mChargeInfo->index == 259);
    // The clock still reads a full day only because the offer was started just before the window
    // opened. A longer wait above this line would make the text count down past 24:00:00.
    CHECK(window->Text_Time->GetText().find("24:00:00") != std::string::npos);
    CHECK(window->Btn_Buy->GetNode().IsActiveSelf());
    CHECK_FALSE(window->Bg_Epic_Item->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("BoostPack");
    // Its tiles are named, by name and count, between them and the price.
    CHECK(Join(ContentsLineFaults(window->Text_Contents->GetNode(), window->mRewards, *window->Gift_ItemList,
                                  window->Btn_Buy->GetNode()),
               "\n") == "");
    // With no piece to choose, the button follows the line of contents: no band is kept for the choice.
    CHECK(TallestBareBand(*window->GetNode().FindDescendant("Popup")) < 80.f);

    // A payment result that carries 99999 is not this pack's own, so the window must stay open and
    // the pack must still be for sale.
    UI_Manager::Refresh("PaymentResultWithPayload", "99999");
    menu.game.Step(2);
    CHECK(menu.game.IsOpen("UI_OfferGift_BoostPack"));
    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "UI_OfferGift_BoostPack/Btn_Buy");
    REQUIRE(menu.game.RunUntil([&] { return !menu.game.IsOpen("UI_OfferGift_BoostPack"); }, 20));
    CloseGotItems(menu.game);
    CHECK(Running<Wallet>().DiamondCount() >= gems);
    // A start time of 0 marks the offer as over. The window opened again below has to notice this
    // and close itself.
    CHECK(offer.mCurStageFailedGiftStartTime_ == 0);
    CheckNoDifferences(InHangar::LedgerDifferences());

    // Bought, the offer is over: the window closes at its first tick.
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_BoostPack::kName);
    menu.game.RunSeconds(0.5);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_BoostPack"));
}

TEST_CASE("the level 40 pack needs a piece chosen before buying, and the server grants the chosen one") {
    InHangar menu;
    // The server sells the pack from rank level 40, which the game shows as the record's 39 plus one.
    Running<PlayerProgress>().mRankLevel_ = 39;
    InHangar::OnServerRecord([](PlaneTcp::Person& record) { record.set_level(39); });
    GiftOffers& gifts = Manager<GiftOffers>();
    gifts.mCurlevelGiftIndex_ = 40;
    gifts.mCurlevelGiftStartTime_ = Calendar::GetTimeStamp(false);
    const auto window = menu.Open<UI_OfferGift_LevelPack>(UI_OfferGift_LevelPack::kName);
    menu.game.RunSeconds(0.5);
    REQUIRE(window->mChargeInfo);
    REQUIRE(window->mSelfSelectDatas.size() >= 2);
    // Until a piece is chosen, the greyed button stands in place of the one that buys. The two
    // change places once the choice is confirmed, as checked again below.
    CHECK(window->Btn_Buy_dis->IsActiveSelf());
    CHECK_FALSE(window->Btn_Buy->GetNode().IsActiveSelf());
    CHECK(window->Text_EpicTitle->IsActiveSelf());

    menu.game.Tap("UI_OfferGift_LevelPack/Bg_Epic_Item");
    menu.game.WaitFor("UI_SelfSelectRewards");
    menu.game.RunSeconds(0.5);
    const auto cells = Journey::FindAll("SelfSelectItem");
    REQUIRE(cells.size() == window->mSelfSelectDatas.size());
    // The cells all carry the same name, so the second one is renamed to give the tap a target of
    // its own. Its index, counted from zero, is the 1 expected from the window afterwards.
    cells[1]->SetName("Second");
    menu.game.Tap("Second");
    menu.game.RunSeconds(0.2);
    menu.game.Tap("UI_SelfSelectRewards/Btn_Confirm");
    menu.game.WaitUntilGone("UI_SelfSelectRewards");
    CHECK(window->mSelfSelectIndex == 1);
    CHECK(window->Btn_Buy->GetNode().IsActiveSelf());
    CHECK_FALSE(window->Btn_Buy_dis->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LevelPack");

    const auto& chosen = *window->mSelfSelectDatas[1];
    // Counted for the chosen piece alone and before buying, so that a growth of exactly one shows
    // that the choice reached the server. A grant of another piece from the list would leave this
    // count unchanged and the wait would fail.
    const int owned = Running<EquipmentBag>().CountOwnedPieces(chosen.mDataTypeIndex_, chosen.mDataIndex_);
    BuyThroughStore(menu.game, "UI_OfferGift_LevelPack/Btn_Buy");
    REQUIRE(menu.game.RunUntil(
        [&] {
            return Running<EquipmentBag>().CountOwnedPieces(chosen.mDataTypeIndex_, chosen.mDataIndex_) == owned + 1;
        },
        20));
    CloseGotItems(menu.game);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_LevelPack"));
    CHECK(gifts.mCurlevelGiftStartTime_ == 0);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("a login or boost pack bought by its button before its pop-up's turn in the queue does not open again") {
    struct Case {
        std::string_view window;
        std::string_view button;
        std::function<void(Page_PlayOfferPopUps&)> offer;
        // A function and not a value, because the start time is read at two moments: above 0 once
        // the pack is offered, and 0 after it is bought.
        std::function<int64_t()> start;
    };
    const Case cases[]{
        {"UI_OfferGift_LoginPack", "Btn_OfferGift_LoginPack",
         [](Page_PlayOfferPopUps& page) {
             // The player has three login days in the game and on the server. The check that
             // follows must itself leave a running offer, which the test confirms by a start time
             // above 0.
             Manager<PersonFields>().mCumulativeLoginDays = 3;
             InHangar::OnServer([](backend::Ledger& ledger) { ledger.SetCounter(backend::counters::kLoginDays, 3); });
             Manager<GiftOffers>().mCurLoginGiftIndex_ = 0;
             page.CheckLoginGiftAndPop();
         },
         [] { return Manager<GiftOffers>().mCurLoginGiftStartTime_; }},
        {"UI_OfferGift_BoostPack", "Btn_OfferGift_BoostPack",
         [](Page_PlayOfferPopUps& page) {
             // A payer back from failing stage 8 twice.
             PayerAtStage(8);
             FailureOffer& failure = Manager<FailureOffer>();
             failure.mCurStageFailedGiftIndex_ = 8;
             failure.mCurStageFailedGiftPayTag_ = true;
             failure.mCurStageFailedGiftStartTime_ = Calendar::GetTimeStamp(false);
             // Here the offer is written by hand, and the check only has its pop-up to bring. The
             // flags are set before the call because they describe a player who comes back from a
             // failed stage, not one who enters the main menu for the first time.
             failure.mReadyToPopStageFailedGift_ = true;
             Manager<SessionFlags>().mFirstGoToMainMenuTag = false;
             page.CheckPopStageFailedGift();
         },
         [] { return Manager<FailureOffer>().mCurStageFailedGiftStartTime_; }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.window);
        // Each case gets a menu of its own, built before the offer is written to the managers, so
        // that one pack's purchase and queue do not run on into the next case.
        InHangar menu;
        const auto page = Page_PlaySAComponent::Current();
        REQUIRE(page);
        QueueBehindHeldPopUp(menu.game, [&] { c.offer(*page->GetComponent<Page_PlayOfferPopUps>()); });
        REQUIRE(c.start() > 0);

        menu.game.Tap(c.button);
        menu.game.WaitFor(c.window);
        BuyThroughStore(menu.game, std::string(c.window) + "/Btn_Buy");
        CloseGotItems(menu.game);
        // The offer must be over and its window closed before the queue moves on; then a window
        // seen in the frames below can only come from the waiting pop-up.
        REQUIRE(c.start() == 0);
        REQUIRE_FALSE(menu.game.IsOpen(c.window));

        UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_Setting"), true);
        int framesOpen = 0;
        // Looks after each single frame. A window that finds its offer over closes at its first
        // tick, so one look at the end of the wait would miss a pack that flashed up and went
        // away.
        for (int frame = 0; frame < 120; ++frame) {
            menu.game.Step(1);
            if (menu.game.IsOpen(c.window)) ++framesOpen;
        }
        CHECK(framesOpen == 0);
        CheckNoDifferences(InHangar::LedgerDifferences());
    }
}

TEST_CASE("the third day's login pack names what its tiles hold, between them and its price") {
    InHangar menu;
    // Writes the running offer straight into the manager, with neither the page's check nor its
    // button taking part. Nothing is bought here, so the server needs no login days.
    Manager<GiftOffers>().mCurLoginGiftIndex_ = 3;
    Manager<GiftOffers>().mCurLoginGiftStartTime_ = Calendar::GetTimeStamp(false);
    const auto window = menu.Open<UI_OfferGift_LoginPack>(UI_OfferGift_LoginPack::kName);
    menu.game.RunSeconds(0.6);
    REQUIRE(window);
    REQUIRE_FALSE(window->mRewards.empty());
    CHECK(Join(ContentsLineFaults(window->Text_Contents->GetNode(), window->mRewards, *window->Gift_ItemList,
                                  window->Btn_Buy->GetNode()),
               "\n") == "");
}
