/*
 * Checks which windows the home page opens by itself: the daily queue of slots, the new player's
 * path that replaces it in the first week, and the offer to resume a saved battle. The helpers
 * make one slot due each and are called before the page opens; OpenedWindows then closes each
 * window it finds, so that the next can come. Two memories keep a window from returning: a flag
 * for each slot, which lasts for the day, and isHavePopAD, which stops the whole queue from
 * running again.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Settings.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/modes/events/DiceBoard.h"
#include "game/offers/HomePopFlags.h"
#include "game/offers/SignInCalendar.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/Mailbox.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "support/game/NewPlayer.h"
#include "ui/menu/home/HomeFixture.h"
#include "ui/menu/home/HomePops.h"
#include "ui/menu/home/Page_PlayAutoPop.h"

namespace {

/// Makes slot 0 due: today is not signed, and the idle-reward lesson is done.
void SignInDue() {
    // No bit is set, so today counts as unsigned whatever weekday the test runs on.
    Manager<SignInCalendar>().mSignBitNum = 0;
    Manager<ActivityTips>().mNoviceTaskUnlock = true;
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    Manager<MenuMarks>().mAutoPopToSignTag_ = false;
}

/// Makes slot 1 due: the board game runs, and the player has the gems to play.
void DiceDue() {
    // Seconds here. The game began a minute ago and has an hour to go, so it stays open while a
    // test runs its few seconds.
    const int64_t now = Calendar::GetTimeStamp(false);
    Manager<DiceBoard>().mDiceActivityStartTime_ = now - 60;
    Manager<DiceBoard>().mDiceActivityEndTime_ = now + 3600;
    NewPlayer::Give(ItemType::eDiamond, 100);
}

/// Makes slot 2 due: the total-pay event runs.
void TotalPayDue() {
    auto totalPay = std::make_shared<TotalPay>();
    // Milliseconds, unlike the dice times above: 60'000 is one minute.
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    totalPay->set_starttime(now - 60'000);
    totalPay->set_endtime(now + 3'600'000);
    Running<TimedOffers>().mTotalPayData = totalPay;
}

// A slot with no stored flag counts as open; only a stored false closes it.
bool SlotOpen(int slot) {
    return Page_PlayAutoPop::GetBool(Page_PlayAutoPop::SlotKey(slot), true);
}

}  // namespace

TEST_CASE("on day 8 with sign-in, dice and total pay due, only the first two pop, and each once a day") {
    Home home;
    SignInDue();
    DiceDue();
    TotalPayDue();
    home.OpenPage();
    // The fixture puts the player on day 8, just past the first week, so it is the queue that runs
    // here.
    const auto opened = home.OpenedWindows();
    CHECK(opened.at("UI_Exciting_Activities") == 1);
    // The dice's advert; the total pay's would be a second one.
    CHECK(opened.at("UI_Adv_Activity") == 1);
    CHECK_FALSE(SlotOpen(0));
    CHECK_FALSE(SlotOpen(1));
    // Due but not reached: the slot keeps its turn, and the flag of the total pay stays false as
    // well.
    CHECK(SlotOpen(2));
    CHECK(Manager<HomePopFlags>().isDiceActivityPoped);
    CHECK_FALSE(Manager<HomePopFlags>().isTotalPayShow);

    // A page opened again in the same run pops nothing: the queue runs once.
    home.page->Destroy();
    home.OpenPage();
    CHECK(home.OpenedWindows().empty());
}

TEST_CASE("a slot that popped waits for the next day, and a later slot gets its turn when fewer come before it") {
    Home home;
    DiceDue();
    TotalPayDue();
    // Yesterday the sign-in and the dice popped.
    Settings::Current().SetInt("userLoginTime", static_cast<int>(Calendar::GetTimeStamp(false)));
    // The login time stored above is the present one, so the page does not take this for a new day
    // and open the two slots again.
    Page_PlayAutoPop::SetBool(Page_PlayAutoPop::SlotKey(0), false);
    Page_PlayAutoPop::SetBool(Page_PlayAutoPop::SlotKey(1), false);
    home.OpenPage();
    const auto opened = home.OpenedWindows();
    // Slot 1 is closed for today, so slot 2 pops.
    CHECK(opened.at("UI_Adv_Activity") == 1);
    CHECK(Manager<HomePopFlags>().isTotalPayShow);
    CHECK_FALSE(SlotOpen(2));

    // The next day every slot may pop again.
    home.game.RunSeconds(86400);
    // While this is set, a new page leaves the queue alone. Clearing it stands in for a fresh
    // start of the game.
    Running<Mailbox>().isHavePopAD = false;
    home.page->Destroy();
    home.OpenPage();
    home.game.RunSeconds(0.1);
    // The pop above had closed this slot, so finding it open shows that the change of day reset
    // the flags.
    CHECK(SlotOpen(2));
}

TEST_CASE("in the first seven days the new player's path runs in place of the queue") {
    Home home;
    Running<TaskBook>().mCurDayIndex_ = 7;
    // Makes the ordinary dice slot due as well, so the test can tell whether the queue ran beside
    // the new player's path.
    DiceDue();
    auto dice = std::make_shared<DiceConfigData>();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    dice->set_diceactivitystarttime(now - 1000);
    dice->set_diceactivityendtime(now + 3'600'000);
    Running<TimedOffers>().mNewUserDiceConfigData_ = dice;
    home.OpenPage();
    const auto opened = home.OpenedWindows();
    CHECK(opened.at("UI_Adv_Activity") == 1);
    // Either path would open the same advert window, so its count alone proves little. The slot
    // still open, the new player's time set and the other time still 0 show which path it was.
    CHECK(SlotOpen(1));
    CHECK(Manager<ActivityTips>().mNewUserDiceShowTime > 0);
    CHECK(Manager<ActivityTips>().mAdvFlyingCheckersTime == 0);
}

TEST_CASE("a battle saved at its start is offered for resuming, and nothing else pops while the offer is up") {
    Home home;
    DiceDue();
    SavedBattle& saved = Manager<SavedBattle>();
    saved.mInBattleTag_ = true;
    // The value that marks a battle saved at its start. It must not be taken for a dead plane,
    // which is saved with 0.
    saved.mPlayerHp_ = -10000;
    Manager<CurrentBattle>().SetCurrentStageIndex(1);
    home.OpenPage();
    home.game.RunSeconds(0.5);
    REQUIRE(UI_Manager::GetInstance()->GetWindow("UI_ResumeGame"));
    const auto autoPop = home.page->GetComponentInChildren<Page_PlayAutoPop>();
    CHECK(autoPop->isResumeWindowExist);
    // Time enough for the dice advert, which is due, to appear if the offer did not hold it back.
    home.game.RunSeconds(3);
    CHECK_FALSE(UI_Manager::GetInstance()->GetWindow("UI_Adv_Activity"));
    UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_ResumeGame"), true);
    home.game.RunSeconds(0.2);
    // The flag follows the window: once the offer is closed it has to clear.
    CHECK_FALSE(autoPop->isResumeWindowExist);
}

TEST_CASE("a saved battle whose plane was dead is dropped, not offered") {
    Home home;
    SavedBattle& saved = Manager<SavedBattle>();
    saved.mInBattleTag_ = true;
    saved.mPlayerHp_ = 0;
    home.OpenPage();
    const auto opened = home.OpenedWindows(1);
    CHECK_FALSE(opened.contains("UI_ResumeGame"));
    // The tag is cleared along with the offer, so the dead battle does not come up again at the
    // next opening.
    CHECK_FALSE(saved.mInBattleTag_);
}

// Lets the window files of the fixture name this class as an element. It stands in a source file
// because the header is included by several, and the class needs registering once.
REGISTER_CLASS(UI_HomeStandIn, UI_WindowBase);

TEST_CASE("a window that the queue opens while the player has it open already is not opened a second time") {
    Home home;
    const auto first = HomePops::Open("UI_Exciting_Activities");
    home.game.RunSeconds(0.5);
    REQUIRE(first);
    // Counted once the first window is up, as the number that the second call must leave
    // unchanged.
    const int popUps = UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp);
    CHECK(HomePops::Open("UI_Exciting_Activities") == first);
    // Gives a second window time to appear, in case it would open some frames after the call.
    home.game.RunSeconds(0.5);
    CHECK(UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == popUps);
}
