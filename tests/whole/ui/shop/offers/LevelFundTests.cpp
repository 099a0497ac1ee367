/*
 * Checks the level funds from their selection rules up to a purchase over a failing link. The
 * first two tests set the purchase and claim flags by hand and ask the level_fund functions
 * directly. The other two open the activities hub, buy fund 3 through the store and follow its 600
 * gems into the wallet, with request counters showing how often the server was asked. The flags
 * live in shared managers and shared step objects, so the tests set the ones they depend on before
 * they look.
 */
#include <doctest/doctest.h>

#include <cstdlib>
#include <string>

#include "app/LocalServer.h"
#include "data/shop/LevelFund.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/RedPoints.h"
#include "game/session/Counts.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/Screenshot.h"
#include "support/client/ServedRequests.h"
#include "support/player/FaultyLink.h"
#include "support/player/HarmedTrips.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/shop/offers/LevelFunds.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// The four flags stand for funds 1 to 4 in order, which lets a table row write a whole purchase
// state in one brace list.
struct Bought {
    bool one, two, three, four;
};

// Writes all four flags, so nothing bought in an earlier case or test shows through.
void SetBought(Bought bought) {
    PaymentHistory& paid = Manager<PaymentHistory>();
    paid.mBuyLevelFundTag_ = bought.one;
    paid.mBuyLevelFundTag2_ = bought.two;
    paid.mBuyLevelFundTag3_ = bought.three;
    paid.mBuyLevelFundTag4_ = bought.four;
}

/// Taps the got-items pop-up, if one comes, through to its end.
void CloseGotItemsIfAny(Journey& game) {
    if (game.RunUntil([&] { return game.IsOpen("UI_GotItem"); }, 3)) CloseGotItems(game);
}

// Marks all the steps of a fund alike. The steps are the shared ones that level_fund itself reads,
// so the change lasts until it is written back.
void SetClaimed(int fund, bool claimed) {
    for (const auto& step : level_fund::StepsOf(fund)) step->mGotTag_ = claimed;
}

}  // namespace

TEST_CASE("the funds on offer and listed follow the purchases and the fully claimed funds") {
    InHangar menu;
    // The last five fields are the expected answers: the fund chosen on the older side, the one on
    // the newer side, the fund whose steps are listed, and whether either side may be bought.
    struct Case {
        const char* name;
        Bought bought;
        bool claimed1, claimed3;
        int older, newer, listed;
        bool buyOlder, buyNewer;
    };
    // A running fund 1 takes all three answers (1, 1, 1) and closes both sales, while a running
    // fund 3 leaves the older side on sale (1, 3, 3). Once fund 1 is fully claimed, the older side
    // moves from 1 to 2 and the newer one from 3 to 4.
    for (const Case& c : {
             Case{"nothing bought", {false, false, false, false}, false, false, 1, 3, 3, true, true},
             Case{"fund 1 bought, running", {true, false, false, false}, false, false, 1, 1, 1, false, false},
             Case{"fund 1 bought and claimed", {true, false, false, false}, true, false, 2, 4, 4, true, true},
             Case{"fund 3 bought and claimed", {false, false, true, false}, false, true, 1, 4, 4, true, true},
             Case{"fund 3 bought, running", {false, false, true, false}, false, false, 1, 3, 3, true, false},
             Case{"fund 2 bought", {true, true, false, false}, true, false, 2, 2, 2, false, false},
             Case{"fund 4 bought", {false, false, true, true}, false, true, 1, 4, 4, true, false},
         }) {
        CAPTURE(c.name);
        SetBought(c.bought);
        SetClaimed(1, c.claimed1);
        SetClaimed(3, c.claimed3);
        CHECK(level_fund::ChooseOlder() == c.older);
        CHECK(level_fund::ChooseNewer() == c.newer);
        CHECK(level_fund::ListOfNewer() == c.listed);
        CHECK(level_fund::MayBuyOlder() == c.buyOlder);
        CHECK(level_fund::MayBuyNewer() == c.buyNewer);
    }
    // The claim marks sit on shared steps, so they are cleared for whichever test reads the funds
    // next.
    SetClaimed(1, false);
    SetClaimed(3, false);
}

TEST_CASE("the first claimable step is reached one rank early, and only while the steps are reached") {
    const auto step = [](int level, bool got) {
        auto fund = std::make_shared<LevelFund>();
        fund->mLevel_ = level;
        fund->mGotTag_ = got;
        return fund;
    };
    const SharedList<LevelFund> steps{step(2, true),  step(5, true),   step(8, true),
                                      step(11, true), step(14, false), step(17, false)};
    // The answer is an index into the list, not a level. Rank 13 reaches the step at level 14, as
    // 13 + 1 = 14, and the four steps before it are already claimed, so the index is 4.
    CHECK(level_fund::FirstClaimable(steps, 13) == 4);
    // At rank 12 the reach ends at 13, short of the open step at 14; the reached steps are all
    // claimed, which gives -1.
    CHECK(level_fund::FirstClaimable(steps, 12) == -1);
    CHECK(level_fund::FirstClaimable({step(2, false)}, 1) == 0);
    // An empty list gives -1 however high the rank is.
    CHECK(level_fund::FirstClaimable({}, 40) == -1);
}

TEST_CASE(
    "the hub's fund page sells fund 3, and its first step is paid by the server once the rank reaches it, "
    "once for two taps") {
    InHangar menu;
    SetBought({false, false, false, false});
    InHangar::ReachStage(3);
    // The mark has to be off at the start, or finding it on after the page opens would prove
    // nothing.
    Manager<PaymentHistory>().mLevelFundDailyMarkTag_ = false;
    CHECK(Manager<RedPoints>().CheckLevelFund().mIsShowButton_);

    UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eLevelFund);
    menu.game.WaitFor("UI_Exciting_Activities/Levelup_Ex");
    menu.game.RunSeconds(1);
    const auto hub = UI_Manager::Find<UI_Exciting_Activities>();
    REQUIRE(hub);
    const auto page = hub->GetNode().FindDescendant("Levelup_Ex")->GetComponent<Levelup_ExSAComponent>();
    REQUIRE(page);
    // Looking at it marks the day, and the red point goes.
    CHECK(Manager<PaymentHistory>().mLevelFundDailyMarkTag_);
    CHECK_FALSE(Manager<RedPoints>().CheckLevelFund().mIsShowRedPoint_);
    CHECK(page->Text_Title2->GetText().find("10") != std::string::npos);
    const int fundGems = Running<ShopCatalogue>().GetLevelFundReturnGemCount(3);
    // The total joins what the steps of fund 3 return and the 600 gems that the purchase itself
    // pays out.
    CHECK(page->Text_TotalNum->GetText() == Counts::CountText(fundGems + 600));
    CHECK(page->Btn_Buy_re_2->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Hub_LevelFund");

    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "Levelup_Ex/Btn_Buy_re_2");
    REQUIRE(menu.game.RunUntil([&] { return Manager<PaymentHistory>().mBuyLevelFundTag3_; }, 20));
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 600; }, 20));
    // The pop-up has to be gone before the page is tapped again. It is waited for briefly and its
    // absence is accepted.
    CloseGotItemsIfAny(menu.game);
    CHECK_FALSE(page->Btn_Buy_re_2->GetNode().IsActiveSelf());

    // The first step is at rank 43: claimable from 42, here and on the server.
    Running<PlayerProgress>().mRankLevel_ = 42;
    // The rank is held twice, in the client's progress and in the server's record. Both are set to
    // 42, so that the page offers the claim and the server grants it.
    InHangar::OnServerRecord([](PlaneTcp::Person& record) { record.set_level(42); });
    // The rank was written straight into its field, so the page's list is refreshed by hand before
    // its first cell is tapped.
    page->CheckFundItemList();
    menu.game.RunSeconds(0.5);
    // A new starting count, taken after the purchase's 600 gems, keeps the claim's 600 apart from
    // them.
    const int before = Running<Wallet>().DiamondCount();
    // Two taps in one frame claim once.
    const ServedRequests claims(PlaneTcp::GetGrowthFundReward);
    menu.game.TapTwiceInOneFrame("Levelup_Ex/Cell_0/BtnClaim");
    REQUIRE(menu.game.RunUntil([&] { return level_fund::StepsOf(3).front()->mGotTag_; }, 20));
    CloseGotItemsIfAny(menu.game);
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == before + 600; }, 20));
    // The wait above is already met by the first payment. The extra second leaves room for a
    // second claim to show itself in the request count or the wallet.
    menu.game.RunSeconds(1);
    CHECK(claims.Count() == 1);
    CHECK(Running<Wallet>().DiamondCount() == before + 600);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE(
    "a fund bought in the hub whose payment goes unanswered, the hub closed meanwhile, comes once the link is back: "
    "its 600 gems once, shown, and the fund bought") {
    InHangar menu;
    FaultyLink link;
    menu.StandBehind(link);
    SetBought({false, false, false, false});
    InHangar::ReachStage(3);
    UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eLevelFund);
    menu.game.WaitFor("UI_Exciting_Activities/Levelup_Ex/Btn_Buy_re_2");
    menu.game.RunSeconds(1);

    const int gems = Running<Wallet>().DiamondCount();
    // The counter is set up before the purchase starts, so it covers the first pay request and the
    // repeated one.
    const ServedRequests pays(PlaneTcp::Pay);
    menu.game.Tap("Levelup_Ex/Btn_Buy_re_2");
    menu.game.WaitFor("UI_PretendStore/Btn_Confirm");
    // Takes the hub away while the payment is open. The delivery checked at the end then cannot
    // rest on the page that started the purchase.
    const auto closeHub = [&] {
        UI_Manager::GetInstance()->RemoveWindowByName("UI_Exciting_Activities", true);
        menu.game.Step();
        REQUIRE_FALSE(menu.game.IsOpen("UI_Exciting_Activities"));
    };
    // No answer reaches the game, and the pay request times out. Its order is served once more, or first.
    int servedPays = 2;
    // Doctest runs the test case again from its top for each subcase, so each failure gets its own
    // hangar, link and purchase, and servedPays is back at 2.
    SUBCASE("the request is dropped") {
        // The fault is aimed with the number of requests counted so far, read right before the
        // confirming tap, so that it strikes the pay request.
        link.Arm(FaultyLink::Fault::eDrop, link.Counts().requests);
        menu.game.Tap("UI_PretendStore/Btn_Confirm");
        REQUIRE(menu.game.RunUntil([&] { return link.Counts().struck; }, 5));
        closeHub();
        menu.game.RunSeconds(21);
        // The first request never got to the server, so only the repeated order is served.
        servedPays = 1;
    }
    // The server books the fund, and its answer never reaches the game.
    SUBCASE("the answer is dropped") {
        link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests);
        menu.game.Tap("UI_PretendStore/Btn_Confirm");
        // Both conditions are needed: the count shows that the server handled the order, and the
        // strike shows that its answer was lost.
        REQUIRE(menu.game.RunUntil([&] { return pays.Count() == 1 && link.Counts().struck; }, 5));
        closeHub();
        menu.game.RunSeconds(21);
    }
    SUBCASE("the answer comes after the time-out, from a server that stalled") {
        // The server is stopped before the confirming tap, so the order waits. The 1 and 20
        // seconds below outlast the time-out, after which the server serves the late order as well
        // as the repeated one.
        InHangar::Server()->SetEnabled(false);
        menu.game.Tap("UI_PretendStore/Btn_Confirm");
        menu.game.RunSeconds(1);
        closeHub();
        menu.game.RunSeconds(20);
        InHangar::Server()->SetEnabled(true);
    }
    // The order goes again once the link is back, and its answer is the delivery.
    REQUIRE(menu.game.RunUntil([&] { return Manager<PaymentHistory>().mBuyLevelFundTag3_; }, 30));
    CHECK(menu.game.RunUntil([&] { return menu.game.IsOpen("UI_GotItem"); }, 5));
    CloseGotItemsIfAny(menu.game);
    menu.game.RunSeconds(3);
    CHECK(pays.Count() == servedPays);
    // Where two orders were served, the gems still rise once: from 1000 to 1600, not to 2200.
    CHECK(Running<Wallet>().DiamondCount() == gems + 600);
    CheckNoDifferences(InHangar::LedgerDifferences());
    // The time-outs were brought about on purpose, so the link errors they leave are not to count
    // against the test.
    harmed_trips::ForgiveLinkErrors();
}
