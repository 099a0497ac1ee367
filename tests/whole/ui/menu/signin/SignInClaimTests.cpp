/*
 * Signs days in the events hub and compares three accounts of the result: the requests served, the
 * counters on the server and the device's own state. The tests begin after the first week, open
 * the hub by its play-page button and, where a later day is needed, come back 24 hours later. Two
 * of them tap a claim twice in one frame and expect a single grant; the last leaves a sign-in
 * pop-up waiting in the queue and expects it to stay shut once the day is signed.
 */
#include <doctest/doctest.h>

#include <chrono>

#include "data/items/ItemData.h"
#include "game/offers/SignInCalendar.h"
#include "game/session/MenuMarks.h"
#include "game/state/Wallet.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "ui/menu/home/HomePops.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "whole/ui/menu/play/PastFirstWeekFixture.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

/// The week's sign-in is the events hub's tab, which the play page's sign-in button opens once the first week is over.
struct SignIn : PastFirstWeekFixture {
    void OpenSignIn() {
        OpenPage(true);
        game.Tap("Btn_DailyReward");
        game.WaitFor("UI_Exciting_Activities");
        game.RunSeconds(1.5);
    }

    /// The button of the one chest of the row that may be opened now.
    static Handle<Node> OpenChest() {
        // Starts from the claim mark, not from a place in the row, and looks the button up under
        // the mark's parent. No mark, or more than one, stops the test, so the front one is the
        // chest meant.
        const auto marks = Journey::FindAll("UI_Exciting_Activities/Mark_Hint_Claim_TotalReward");
        REQUIRE(marks.size() == 1);
        const Handle<Node> button = marks.front()->Parent()->FindDescendant("BtnBox");
        REQUIRE(button);
        return button;
    }
};

}  // namespace

TEST_CASE_FIXTURE(SignIn,
                  "a sign-in day and the chest of three days, each tapped twice in one frame, are signed and opened "
                  "once") {
    // Monday: the day is signed once, and the server counts one day.
    OpenSignIn();
    // Made before the taps, so that requests from both would be counted.
    const ServedRequests days(PlaneTcp::SignInDay);
    game.ClaimTwiceInOneFrame("UI_Exciting_Activities/Btn_Today");
    CHECK(days.Count() == 1);
    CHECK(Journey::FindAll("UI_GotItem").size() == 1);
    CHECK(CounterOnServer("signIn.cycleDays") == 1);
    CHECK(Manager<SignInCalendar>().mSignedDays == 1);
    CloseGoods();
    CHECK(Journey::FindAll("UI_Exciting_Activities/Btn_Today").empty());
    CHECK(CheckLedgerMirrorsGame().empty());

    // Tuesday and Wednesday, signed as they come, open the first chest.
    for (int day = 2; day <= 3; ++day) {
        ComeBackAfter(std::chrono::hours(24));
        OpenSignIn();
        game.Tap("UI_Exciting_Activities/Btn_Today");
        game.WaitFor("UI_GotItem");
        CloseGoods();
    }
    REQUIRE(CounterOnServer("signIn.cycleDays") == 3);
    // Read after Wednesday's goods are closed, so that the 100 gems checked below come from the
    // chest and not from the day.
    const int gems = Running<Wallet>().DiamondCount();
    const ServedRequests chests(PlaneTcp::SignInDayProgress);
    game.ClaimTwiceInOneFrame(OpenChest());
    CHECK(chests.Count() == 1);
    CHECK(Journey::FindAll("UI_GotItem").size() == 1);
    CloseGoods();
    CHECK(Running<Wallet>().DiamondCount() == gems + 100);
    // The newcomer's chest of three days is the second of the row.
    CHECK(CounterOnServer("signIn.chests") == 0b10);
    // Bits count from the right, one per chest: the second sets 0b10, where the first would set
    // 0b01.
    CHECK(Manager<SignInCalendar>().mSignGetGrandRewardBitNum == 0b10);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(SignIn, "Sunday's final day, tapped twice in one frame after a week signed, is signed once") {
    // Six days need five waits, as Monday is already there; the wait after the loop brings Sunday.
    for (int day = 1; day <= 6; ++day) {
        if (day > 1) ComeBackAfter(std::chrono::hours(24));
        OpenSignIn();
        game.Tap("UI_Exciting_Activities/Btn_Today");
        game.WaitFor("UI_GotItem");
        CloseGoods();
    }
    ComeBackAfter(std::chrono::hours(24));
    OpenSignIn();
    CHECK(Journey::FindAll("UI_Exciting_Activities/Btn_Today").empty());
    const int gold = Running<Wallet>().GoldCount();
    const ServedRequests days(PlaneTcp::SignInDay);
    game.ClaimTwiceInOneFrame("UI_Exciting_Activities/Btn_FinalDay");
    CHECK(days.Count() == 1);
    REQUIRE(Journey::FindAll("UI_GotItem").size() == 1);
    // Sunday's gold, counted in hours of the stage's idle gold, is granted as shown, once.
    int shown = 0;
    // Summed while the window is still open, since the list is read from it. Items of another kind
    // are passed over.
    for (const auto& item : UI_Manager::Find<UI_GotItem>()->Shown()) {
        if (const auto plain = std::dynamic_pointer_cast<ItemData>(item); plain && plain->mItemType_ == ItemType::eGold)
            shown += plain->mCount_;
    }
    CloseGoods();
    CHECK(shown > 0);
    CHECK(Running<Wallet>().GoldCount() == gold + shown);
    // One bit for each day: seven signed days fill 0b1111111, which is 127.
    CHECK(CounterOnServer("week.signIn.days") == 0b1111111);
    CHECK(Manager<SignInCalendar>().mSignBitNum == 0b1111111);
    CHECK(Manager<SignInCalendar>().mSignedDays == 7);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE_FIXTURE(SignIn,
                  "a day signed by its button before the sign-in pop-up's turn in the queue opens no hub again") {
    const auto page = OpenPage();
    REQUIRE(page);
    const auto checks = page->GetComponent<Page_PlayEntryChecks>();
    REQUIRE(checks);
    // Not popped yet today.
    Manager<MenuMarks>().mAutoPopToSignTag_ = false;
    // The pop-up is queued while its own condition still holds, so a hub that stays shut later is
    // due to the day signed meanwhile.
    QueueBehindHeldPopUp(
        game,
        [&] {
            REQUIRE(checks->CheckIsAutoPopComerSign(HomePops::kPriority));
            checks->AutoPopComerSign(HomePops::kPriority);
        },
        1.5);

    game.Tap("Btn_DailyReward");
    game.WaitFor("UI_Exciting_Activities");
    game.RunSeconds(1.5);
    game.Tap("UI_Exciting_Activities/Btn_Today");
    game.WaitFor("UI_GotItem");
    CloseGoods();
    // Closed by hand, so a hub seen open at the end would have to be the queued pop-up's.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Exciting_Activities", true);
    game.RunSeconds(1);
    REQUIRE(CounterOnServer("signIn.cycleDays") == 1);
    REQUIRE_FALSE(game.IsOpen("UI_Exciting_Activities"));

    // With the held window gone, the queue can move on to the sign-in pop-up.
    UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_Setting"), true);
    game.RunSeconds(2);
    CHECK_FALSE(game.IsOpen("UI_Exciting_Activities"));
}
