/*
 * Drives the weekly sign-in from the stored calendar to the screen, against a scripted server. The
 * fixture fills the calendar first, then opens the hub and finds the board, since the page takes
 * its state from the calendar. A test that changes the calendar later has to send a refresh or
 * make a claim. Claims go through the `answer` handler, which reads the request and sends the
 * reply that updates the calendar, the cells and the wallet. The week's draw is tested without a
 * page, by building it straight from the stored choices.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Slider.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/SignInCalendar.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/sync/LoginState.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "tables/Item.h"
#include "tables/Plane.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/menu/signin/Day_Item_ExSAComponent.h"
#include "ui/menu/signin/SignInBoard.h"
#include "ui/menu/signin/SignInChestCell.h"
#include "ui/menu/signin/SignInWeek.h"
#include "ui/menu/signin/UI_DailyReward.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// Handed to the hub's OpenAt, so it has to stay the index of the tab that holds the DailyReward_Ex
// node; with another tab the fixture would not find its board active.
constexpr int kSignInTab = 6;

/// A player two days into a normal cycle, on a Wednesday, with the sign-in page of the hub open.
struct SignInPage : TaskServer {
    // The two signing arguments describe the same days and should be changed together: 0b11 marks
    // days 1 and 2, and the count is 2. The choices are cleared so that no draw from elsewhere
    // decides what the week shows.
    explicit SignInPage(int weekday = 3, int signedBits = 0b11, int signedDays = 2) {
        Manager<LoginState>().mServerDayWeekIndex = weekday;
        SignInCalendar& sign = Manager<SignInCalendar>();
        sign.mSignNewComerOverTag = true;
        sign.mSignBitNum = signedBits;
        sign.mSignedDays = signedDays;
        sign.mSignGetGrandRewardBitNum = 0;
        sign.mRandSignRewardIndex.clear();
        hub = UI_Exciting_Activities::OpenAt(kSignInTab, false);
        REQUIRE(hub);
        game.RunSeconds(1);
        board = hub->GetNode().FindDescendant("DailyReward_Ex")->GetComponent<DailyReward_ExSAComponent>();
        REQUIRE(board);
        REQUIRE(board->GetNode().IsActive());
    }

    // Finds a cell by its day, counted from 1, not by its place in the board's list. Cells of
    // another type fail the cast and are passed over.
    Handle<Day_Item_ExSAComponent> DayCell(int day) const {
        for (const auto& cell : board->Days())
            if (const auto page = Handle<Day_Item_ExSAComponent>(dynamic_cast<Day_Item_ExSAComponent*>(cell.Get())))
                if (page->Day() == day) return page;
        // An empty handle means that no page cell has this day, so a caller checks it before
        // reading through it.
        return {};
    }

    Handle<UI_Exciting_Activities> hub;
    Handle<DailyReward_ExSAComponent> board;
};

}  // namespace

TEST_CASE("the week holds a day's drawn reward for the week, and a stale choice gives way to a new draw") {
    NewPlayer game;
    game.Start();
    SignInCalendar& sign = Manager<SignInCalendar>();
    // Day 1 has one candidate, day 4 two: a stored choice for day 1 goes, day 4's holds, and a choice beyond day
    // 4's candidates is replaced in its place rather than left to be found again.
    sign.mRandSignRewardIndex = {10, 41};
    SignInWeek week = SignInWeek::Build(SignInWeek::Variant::ePage);
    // A stored choice is the day times ten plus the candidate's position from 0. So 41 is day 4
    // with its second candidate, and 10 is day 1 with its first.
    CHECK(std::ranges::count(sign.mRandSignRewardIndex, 41) == 1);
    CHECK(std::ranges::count(sign.mRandSignRewardIndex, 10) == 0);
    CHECK(week.mWeekLoopSignRewards.at(4).row == static_cast<int>(ItemType::eKeyGood));
    CHECK(week.mWeekLoopSignRewards.size() == 7);
    CHECK(week.mNormalSignRewards.size() == 3);
    REQUIRE(week.mNewcomerSignRewards.size() == 3);
    CHECK(week.mNewcomerSignRewards.begin()->second.table == tables::Plane::kNumber);

    // Here 47 asks for position 7 of day 4, which has two candidates, so it cannot stand. The 60
    // belongs to day 6 and shows that the replacement neither adds nor drops an entry.
    sign.mRandSignRewardIndex = {47, 60};
    week = SignInWeek::Build(SignInWeek::Variant::ePage);
    REQUIRE(sign.mRandSignRewardIndex.size() == 2);
    const int drawn = sign.mRandSignRewardIndex[0];
    // The new draw has to be 40 or 41: the same day, in the same slot of the list, with a position
    // below two.
    CHECK(drawn / 10 == 4);
    CHECK(drawn % 10 < 2);
    const std::vector<int> kept = sign.mRandSignRewardIndex;
    // Building again must not draw again, or the reward on show would change each time the page is
    // opened.
    SignInWeek::Build(SignInWeek::Variant::ePage);
    CHECK(sign.mRandSignRewardIndex == kept);
    // Sunday's gold is hours of the reached stage's gold.
    REQUIRE(week.sundayRewardData);
    CHECK(week.sundayRewardData->mItemType_ == ItemType::eGold);
}

TEST_CASE_FIXTURE(SignInPage,
                  "today's day signs on the server, stamps itself and opens the chest that its days reach") {
    // The fixture's weekday is 3, so day 3 is today, with days 1 and 2 already signed.
    const auto today = DayCell(3);
    REQUIRE(today);
    CHECK(board->Today() == 3);
    CHECK(today->Btn_Today->GetNode().IsActive());
    CHECK_FALSE(DayCell(4)->Btn_Today->GetNode().IsActive());
    CHECK(DayCell(1)->Bg_Got->IsActive());
    REQUIRE(board->Chests().size() == 3);
    CHECK(board->Chests()[0]->CurrentState() == SignInChestCell::State::eLocked);
    CHECK(board->Slider_TotalReward->Value() == doctest::Approx(2.f / 7.f));
    CHECK(board->Text_TotalReward_Tip->GetText() == "Days to the next reward: 1");
    {
        // The block keeps the expected error to the refused request; the claim further down has to
        // pass without one.
        const ExpectedError refused("error code:500");
        answer = [this](const auto& sent) { server->Refuse(sent, 500); };
        today->Btn_Today->OnClick();
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::SignInDay) == 1; }));
        game.RunSeconds(1);
        // A refusal leaves the count and the button as they were, which is what lets the same
        // button be pressed again below.
        CHECK(Manager<SignInCalendar>().mSignedDays == 2);
        CHECK(today->Btn_Today->GetNode().IsActive());
    }
    const int gems = Running<Wallet>().DiamondCount();
    answer = [this](const auto& sent) {
        PlaneTcp::ReqSignInDay asked;
        asked.ParseFromString(sent.payload);
        CHECK(asked.dayindex() == 3);
        CHECK(asked.signintype() == 1);
        CHECK(asked.goodsid() == static_cast<int>(ItemType::eDiamond));
        PlaneTcp::RespSignInDay granted;
        granted.mutable_reward()->set_diamond(30);
        // The server sends the whole set of signed days, not just the new one: 0b111 is the
        // earlier 0b11 with the bit of day 3 added.
        granted.set_signnum(0b111);
        granted.set_signeddays(3);
        server->Reply(sent, granted);
    };
    today->Btn_Today->OnClick();
    // The wait ends at the step in which the reply lands. The scale is read straight after it,
    // because a longer wait would miss the start of the stamp's animation.
    REQUIRE(game.RunUntil([&] { return Manager<SignInCalendar>().mSignedDays == 3; }));
    // The stamp lands from three times its size in 0.3 s.
    CHECK(today->Icon_Got->GetNode().LocalScale().x == doctest::Approx(3.f).epsilon(0.05));
    game.RunSeconds(0.35);
    CHECK(today->Icon_Got->GetNode().LocalScale().x == doctest::Approx(1.f));
    CHECK(today->Icon_Got->Alpha() == doctest::Approx(1.f));
    CHECK(UI_Manager::Find<UI_GotItem>());
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems + 30);
    // The first chest was locked at two days with one day to go, so the third signed day is the
    // one that opens it.
    CHECK(board->Chests()[0]->CurrentState() == SignInChestCell::State::eOpen);
    CHECK(board->Next_Reward->IsActive());
    CHECK_FALSE(board->Now_Reward->IsActive());
}

TEST_CASE_FIXTURE(SignInPage, "a reached chest claims on the server, and takes the bits that it sends") {
    Manager<SignInCalendar>().mSignedDays = 5;
    // The count was written straight into the calendar, so this refresh is what makes the chests
    // read it again.
    UI_Manager::Refresh("DailyReward_Signed");
    const auto chest = Handle<Icon_TotalReward_Chest1SAComponent>(
        dynamic_cast<Icon_TotalReward_Chest1SAComponent*>(board->Chests()[1].Get()));
    REQUIRE(chest);
    CHECK(chest->CurrentState() == SignInChestCell::State::eOpen);
    answer = [this](const auto& sent) {
        PlaneTcp::ReqSignInDayProgress asked;
        asked.ParseFromString(sent.payload);
        // The request names the chest by its position from 0, the same one used to pick it from
        // Chests().
        CHECK(asked.rewardindex() == 1);
        PlaneTcp::RespSignInDayProgress granted;
        granted.mutable_reward()->set_diamond(100);
        // One bit stands for each chest, counted from the lowest: 0b10 is the chest at position 1.
        // The calendar takes the value as it was sent.
        granted.set_signnum(0b10);
        server->Reply(sent, granted);
    };
    chest->BtnBox->OnClick();
    REQUIRE(game.RunUntil([&] { return Manager<SignInCalendar>().mSignGetGrandRewardBitNum == 0b10; }));
    CHECK(chest->CurrentState() == SignInChestCell::State::eClaimed);
    CHECK_FALSE(chest->BtnBox->GetNode().IsActive());
    CHECK(Tracked("CycleSignin_LJ_5").size() == 1);
}

TEST_CASE("on Sunday the grand reward is claimed and not previewed; on other days only previewed") {
    // Sunday is weekday 7, and 5 stands for the other days. The page is built inside the loop
    // rather than as a fixture, since each pass needs its own weekday.
    for (const int weekday : {7, 5}) {
        CAPTURE(weekday);
        SignInPage page(weekday, 0, 0);
        const bool sunday = weekday == 7;
        CHECK(page.board->Btn_FinalDay->IsInteractable() == sunday);
        // Before its day the claim is drawn as a button that cannot act, not as a dimmer live one.
        CHECK(button_look::LooksAbleToAct(page.board->Btn_FinalDay->GetNode()) == sunday);
        CHECK(page.board->Mark_Hint_Claim_FinalDay->IsActive() == sunday);
        CHECK(page.board->BtnFinalRewardDes->IsInteractable() == !sunday);
        CHECK(page.board->Text_FinalToday->IsActive() == sunday);
    }
}

TEST_CASE_FIXTURE(SignInPage, "the sign-in page and window draw finished") {
    // The picture is saved when a gallery folder is set; the checks below run either way.
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "DailyReward_Ex.png");
    // The page's own content: the hub's frame is another's.
    const std::vector<std::string> faults = WindowFaults(board->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    // The hub goes first, so that the window is drawn and checked without it.
    UI_Manager::GetInstance()->RemoveWindowByObj(hub->GetNode(), true);
    game.RunSeconds(0.5);

    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_DailyReward>(UI_DailyReward::NAME);
    REQUIRE(window);
    game.RunSeconds(1);
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_DailyReward.png");
    const std::vector<std::string> windowFaults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(windowFaults.empty(), Join(windowFaults, "\n"));
    // The window signs on the device.
    const auto board = window->GetNode().GetComponentInChildren<DailyReward_WindowBoard>();
    // This board is the window's own and hides the fixture's member of the same name, whose page
    // was removed with the hub.
    REQUIRE(board);
    CHECK(board->Chests().size() == 3);
    window->Btn_Close->OnClick();
    game.RunSeconds(1);
    // The handle turns false once its window is gone, so this proves that the close button removed
    // it.
    CHECK_FALSE(window);
    CHECK(Tracked("close_daily_reward").size() == 1);
}
