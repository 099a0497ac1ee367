/*
 * Checks which entries, locks, marks and texts the play page shows for a given state of the
 * player, and where two of its links lead. The cases write the state straight into the shared game
 * objects, then open a page, let time run or call one of the page's refresh methods, and read the
 * nodes back. Which of these is needed depends on the part: the entries are read from a newly
 * opened page, the sweeps are picked up as time passes, and the task and piggy bank buttons are
 * refreshed by hand.
 */
#include <doctest/doctest.h>

#include "engine/ui/canvas/CanvasGroup.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/sweep/SweepData.h"
#include "game/offers/PiggyBank.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/TaskBook.h"
#include "net/NetSettings.h"
#include "protocol/common/Offers.pb.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/menu/play/OfflinePage.h"
#include "ui/menu/play/PlayPageLinks.h"

namespace {

// The start is set back from the present, so the two times decide the sweep's state: 10 of 600
// seconds leaves it running, 700 of 600 puts its end 100 seconds in the past.
std::shared_ptr<SweepData> Sweep(int key, int secondsAgo, int seconds) {
    auto sweep = std::make_shared<SweepData>();
    sweep->mSweepKey = key;
    sweep->mStartSweepTime = Calendar::GetTimeStamp(false) - secondsAgo;
    sweep->mSweepTotalTime = seconds;
    return sweep;
}

}  // namespace

TEST_CASE("the modes' entries follow the frontier") {
    OfflinePage menu;
    struct Case {
        int frontier;
        bool home, daily, activities, groundMask;
    };
    // The rows stand on both sides of the changes: the daily entry appears between 2 and 3 and the
    // home entry between 11 and 12, while the activities come by 2 and the ground mask is gone by
    // 11.
    for (const Case& c :
         {Case{0, false, false, false, true}, Case{2, false, false, true, true}, Case{3, false, true, true, true},
          Case{11, false, true, true, false}, Case{12, true, true, true, false}}) {
        CAPTURE(c.frontier);
        Running<PlayerProgress>().mAchieveStage_ = c.frontier;
        const auto page = menu.Open();
        CHECK(page->Btn_HomeEvent->GetNode().IsActiveSelf() == c.home);
        CHECK(page->Btn_DailyActivities->GetNode().IsActiveSelf() == c.daily);
        CHECK(page->Btn_WonderfulActivity->GetNode().IsActiveSelf() == c.activities);
        // The honour road keeps its button hidden, and its lock follows the frontier.
        CHECK_FALSE(page->Btn_StartGround->GetNode().IsActiveSelf());
        CHECK(page->Mask_Ground->IsActiveSelf() == c.groundMask);
        // Without a homeland season the base stays locked.
        CHECK(page->Mask_HomeEvent->IsActiveSelf());
        // Each row opens its own page, so the old one is removed with its parent, and a frame is
        // run for the removal before the next row.
        page->GetNode().Parent()->Destroy();
        menu.game.Step();
    }
}

TEST_CASE("the settings drop-down opens and closes once for two quick taps, and a fade must end first") {
    OfflinePage menu;
    const auto page = menu.Open();
    CHECK_FALSE(page->Bg_SettingMenu->IsActiveSelf());
    CHECK(page->SettingMenu->LocalScale().x == doctest::Approx(0.f));
    page->Btn_Unfold->OnClick();
    // This tap falls while the opening fade still runs, with isOnMenuActTag set, and is ignored.
    // If it counted, it would close the menu again and the checks at 0.25 s would fail.
    page->Btn_Unfold->OnClick();
    CHECK(page->isOnMenuActTag);
    menu.game.RunSeconds(0.25);
    CHECK(page->Bg_SettingMenu->IsActiveSelf());
    CHECK_FALSE(page->isOnMenuActTag);
    CHECK(page->SettingMenu->LocalScale().x == doctest::Approx(1.f));
    page->Btn_Unfold->OnClick();
    // Closing keeps the background active until the fade is over: still there after 0.2 s, gone by
    // 0.3 s, with the scale back at 0.
    menu.game.RunSeconds(0.2);
    CHECK(page->Bg_SettingMenu->IsActiveSelf());
    menu.game.RunSeconds(0.1);
    CHECK_FALSE(page->Bg_SettingMenu->IsActiveSelf());
    CHECK(page->SettingMenu->LocalScale().x == doctest::Approx(0.f));
}

TEST_CASE("sweeping the current stage puts the sweeping plate in the start button's place") {
    OfflinePage menu;
    Running<PlayerProgress>().mAchieveStage_ = 5;
    Manager<CurrentBattle>().SetCurrentStageIndex(2);
    const auto page = menu.Open();
    Sweeps& sweeps = Running<Sweeps>();
    // A running sweep of another stage brings up the sweep entry, but neither a hint nor a change
    // to the start button.
    sweeps.AddSweepData(104, Sweep(104, 10, 600));
    // A little over a second, in which the page has to notice the new sweep without being told.
    menu.game.RunSeconds(1.1);
    CHECK(page->Sweep_MopUp->IsActiveSelf());
    CHECK_FALSE(page->Mark_Hint_MopUp->IsActiveSelf());
    CHECK(page->Btn_StartGame->GetNode().IsActiveSelf());
    sweeps.AddSweepData(102, Sweep(102, 10, 600));
    // This sweep is already over, unlike the one added before it. Both are in place before the
    // wait, so the checks below see their joint effect: the hint is lit and the plate has replaced
    // the start button.
    sweeps.AddSweepData(103, Sweep(103, 700, 600));
    menu.game.RunSeconds(1.1);
    CHECK(page->Mark_Hint_MopUp->IsActiveSelf());
    CHECK_FALSE(page->Btn_StartGame->GetNode().IsActiveSelf());
    CHECK(page->Bg_Sweeping->IsActiveSelf());
}

TEST_CASE("the task button hides while the daily tasks are closed, and hints nothing before stage 2") {
    OfflinePage menu;
    DailyActivity& daily = Manager<DailyActivity>();
    // A value of -1 stands for daily tasks that are closed, which is different from having no
    // points.
    daily.mDailyTaskActiveValue = -1;
    const auto page = menu.Open();
    page->CheckTaskTips();
    CHECK_FALSE(page->Btn_Task->GetNode().IsActiveSelf());
    daily.mDailyTaskActiveValue = 1000;
    page->CheckTaskTips();
    CHECK(page->Btn_Task->GetNode().IsActiveSelf());
    CHECK_FALSE(page->Mark_Hint_Task->IsActiveSelf());
    // The points stay at 1000 and only the frontier moves, so the hint that appears now comes from
    // reaching stage 2.
    Running<PlayerProgress>().mAchieveStage_ = 2;
    page->CheckTaskTips();
    // With the points of the day past every chest's need, a chest waits to be claimed.
    CHECK(page->Mark_Hint_Task->IsActiveSelf() == !Running<TaskBook>().GetDailyExpAwardList().empty());
}

TEST_CASE("the piggy bank's button shows a bank that the server holds, once the player has cleared a stage") {
    OfflinePage menu;
    const auto page = menu.Open();
    struct Case {
        int frontier;
        bool bank, shown;
    };
    // The first two rows each lack one condition, a cleared stage or a bank, and the third has
    // both.
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
        CAPTURE(c.frontier);
        CAPTURE(c.bank);
        Running<PlayerProgress>().mAchieveStage_ = c.frontier;
        Manager<PiggyBank>().mPiggyBankData_ = c.bank ? std::make_shared<PiggyBankData>() : nullptr;
        page->RefreshPiggBankTime(true);
        CHECK(page->Btn_OfferGift_PiggyBank->GetNode().IsActiveSelf() == c.shown);
    }
}

TEST_CASE("the piggy bank's button shows the gems in a filling bank, and a full bank's mark and the time it is left") {
    OfflinePage menu;
    const auto page = menu.Open();
    Running<PlayerProgress>().mAchieveStage_ = 1;
    auto bank = std::make_shared<PiggyBankData>();
    // 480 gems leave the bank filling, so the amount shows without a mark or a time; the 1500 set
    // further down make it full and swap the two looks.
    bank->set_curdiamond(480);
    Manager<PiggyBank>().mPiggyBankData_ = bank;
    page->RefreshPiggBankTime(true);
    CHECK(page->Text_PiggyBank_Gem->GetNode().IsActiveSelf());
    CHECK(page->Text_PiggyBank_Gem->GetText() == "480");
    CHECK_FALSE(page->PiggyBank_Completed->IsActiveSelf());
    CHECK_FALSE(page->Text_EndTime_OfferGift_PiggyBank->GetNode().IsActiveSelf());

    bank->set_curdiamond(1500);
    // The bank's end is in milliseconds while the calendar gives seconds, hence the factor of
    // 1000. Two hours and five seconds read 02:00:05, and the check leaves out the last digit so
    // that a few seconds may pass before the text is made.
    bank->set_endtime((Calendar::GetTimeStamp(false) + 2 * 3600 + 5) * 1000);
    page->RefreshPiggBankTime(true);
    CHECK(page->Btn_OfferGift_PiggyBank->GetNode().IsActiveSelf());
    CHECK_FALSE(page->Text_PiggyBank_Gem->GetNode().IsActiveSelf());
    CHECK(page->PiggyBank_Completed->IsActiveSelf());
    CHECK(page->Text_EndTime_OfferGift_PiggyBank->GetNode().IsActiveSelf());
    CHECK(page->Text_EndTime_OfferGift_PiggyBank->GetText().starts_with("02:00:0"));

    // Once its offer has run out the bank is dropped, and the button keeps its look until the next one comes.
    bank->set_endtime((Calendar::GetTimeStamp(false) - 1) * 1000);
    page->RefreshPiggBankTime(true);
    // The refresh itself lets go of the bank when its end lies in the past, here by one second;
    // the test still holds its own pointer to the data.
    CHECK_FALSE(Manager<PiggyBank>().mPiggyBankData_);
    CHECK(page->Btn_OfferGift_PiggyBank->GetNode().IsActiveSelf());
}

TEST_CASE("the support page's address names the player, the chapter, the spending and the server") {
    OfflinePage menu;
    NetSettings::Current().contactUrl = "https://support.example/help";
    Running<PlayerProgress>().mAchieveStage_ = 7;
    const std::string address = ContactUsAddress();
    CHECK(address.starts_with("https://support.example/help?uuid="));
    // The player's id and what follows the margin vary, so the check covers the fixed stretch
    // between them. The chapter is the frontier as it is stored, 7, without one added.
    CHECK(address.find("&chapter=7&totalPay=0&serverType=server_overseas_online&isTcp=0&margin=") != std::string::npos);
}

TEST_CASE("the fund's button opens the events hub on the fund alone, its tab the one chosen") {
    OfflinePage menu;
    Running<PlayerProgress>().mAchieveStage_ = 2;
    const auto page = menu.Open();
    page->Btn_LevelUpFund->OnClick();
    menu.game.RunSeconds(0.5);
    const auto hub = UI_Manager::Find<UI_Exciting_Activities>();
    REQUIRE(hub);
    // A tab may be missing, so the fund's own is required before it is read, and the loop below
    // skips those that are not there.
    REQUIRE(hub->TabAt(UI_Exciting_Activities::eLevelFund));
    CHECK(hub->TabAt(UI_Exciting_Activities::eLevelFund)->IsActiveSelf());
    for (int tab = 0; tab < UI_Exciting_Activities::kTabCount; ++tab) {
        CAPTURE(tab);
        if (tab != UI_Exciting_Activities::eLevelFund && hub->TabAt(tab)) CHECK_FALSE(hub->TabAt(tab)->IsActiveSelf());
    }
    REQUIRE(hub->CurrentPage());
    CHECK(hub->CurrentPage()->IsActiveSelf());
}
