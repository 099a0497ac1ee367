/*
 * Tests the weekly sign-in and the timed-login supplies on a freshly started game. The cell and
 * window tests write the managers' state directly, build a cell or open a window that reads it,
 * then act through a button, a method or a named refresh and look at both the state and the nodes.
 * The state has to be in place before the cell or window is made, and game time has to run after
 * an action before its results are checked.
 */
#include <doctest/doctest.h>

#include "data/items/ItemType.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/SignInCalendar.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/sync/LoginState.h"
#include "game/tasks/SignInRules.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "tables/Item.h"
#include "ui/activities/signin/Day_ItemSAComponent.h"
#include "ui/activities/signin/UI_TimingLogin.h"
#include "ui/menu/tasks/TimingLogin_SupplySAComponent.h"

namespace {

// The included item starts inactive so that InitWithData gives it its reward and weekday before it
// is switched on. The one step afterwards lets the active cell update before a test reads it.
Handle<Day_ItemSAComponent> DayCell(NewPlayer& game, int weekday, Reward reward) {
    const Handle<Node> root =
        game.Spawn(R"xml(<Node name="Week"><Canvas/><Include path="Menu/Tasks/Day_Item" active="false"/></Node>)xml");
    const auto cell = root->FindDescendant("Day_Item")->GetComponent<Day_ItemSAComponent>();
    cell->InitWithData(reward, weekday);
    cell->GetNode().SetActive(true);
    game.Step();
    return cell;
}

}  // namespace

TEST_CASE("today's weekday is the server's when it is known, else the device's, Sunday as 7") {
    NewPlayer game;
    game.Start();
    LoginState& login = Manager<LoginState>();
    // The two ends and the middle of the week; 7 shows that a server's Sunday comes through as 7
    // and is not turned into 0.
    for (const int server : {1, 4, 7}) {
        login.mServerDayWeekIndex = server;
        CHECK(SignInRules::TodayWeekday() == server);
    }
    // The test clock starts on a Sunday or on another day; the device's reading stays within the week.
    login.mServerDayWeekIndex = 0;
    const int device = SignInRules::TodayWeekday();
    CHECK(device >= 1);
    CHECK(device <= 7);
}

TEST_CASE("today's sign-in cell signs once, grants its reward and never counts more than a week") {
    NewPlayer game;
    game.Start();
    Manager<LoginState>().mServerDayWeekIndex = 3;
    SignInCalendar& signIn = Manager<SignInCalendar>();
    // Six signed days leave room for one more: the first signing reaches 7, and a second that was
    // counted would show as 8.
    signIn.mSignedDays = 6;
    const int keys = NewPlayer::CountOf(ItemType::eKeyGood);
    const auto today = DayCell(game, 3, Reward{tables::Item::kNumber, static_cast<int>(ItemType::eKeyGood), 2});
    const auto other = DayCell(game, 4, Reward{tables::Item::kNumber, static_cast<int>(ItemType::eGold), 900});
    CHECK(today->IsToday());
    CHECK(today->Btn_Today->GetNode().IsActiveSelf());
    CHECK_FALSE(other->Btn_Today->GetNode().IsActiveSelf());
    CHECK(other->Text_DayTitle->GetText() == "Thursday");

    today->Btn_Today->OnClick();
    game.RunSeconds(1);
    CHECK(SignInRules::IsSigned(3));
    CHECK(signIn.mSignedDays == 7);
    CHECK_FALSE(today->Btn_Today->GetNode().IsActiveSelf());
    CHECK(today->Bg_Signed->IsActiveSelf());
    CHECK(NewPlayer::CountOf(ItemType::eKeyGood) == keys + 2);

    // Signing again does nothing: no second reward, no eighth day.
    today->SignAndGetRewards();
    game.RunSeconds(1);
    CHECK(signIn.mSignedDays == 7);
    CHECK(NewPlayer::CountOf(ItemType::eKeyGood) == keys + 2);
}

TEST_CASE("the timed-login window shows both supplies, and a refresh reuses the same two cells") {
    NewPlayer game;
    game.Start();
    auto offers = std::make_shared<PaymentKAC>();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    KAC& noon = *offers->mutable_timinglogin1();
    // The stamps are in milliseconds, 3'600'000 to the hour. The noon supply began an hour ago and
    // ends in an hour, while the night one begins in six hours, so the window opens with one
    // supply running and one still to come.
    noon.set_starttime(now - 3'600'000);
    noon.set_endtime(now + 3'600'000);
    noon.set_diamond(20);
    KAC& night = *offers->mutable_timinglogin2();
    night.set_starttime(now + uint64_t{6} * 3'600'000);
    night.set_endtime(now + uint64_t{8} * 3'600'000);
    night.set_gold(2000);
    Running<Purchases>().mPaymentKAC_ = offers;
    const auto window = UI_Manager::Open<UI_TimingLogin>();
    game.RunSeconds(1.5);
    REQUIRE(window);
    const auto noonCell = window->NoonSupply();
    const auto nightCell = window->NightSupply();
    REQUIRE(noonCell);
    REQUIRE(nightCell);
    CHECK(noonCell != nightCell);
    UI_Manager::Refresh("RefreshTimingLogin");
    game.Step();
    // Comparing the handles and not the contents shows that the refresh kept the cells and did not
    // build equal ones in their place.
    CHECK(window->NoonSupply() == noonCell);
    CHECK(window->NightSupply() == nightCell);
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_TimingLogin.png");
}
