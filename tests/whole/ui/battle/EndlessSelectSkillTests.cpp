/*
 * Opens the choice of cards at the start of an endless battle and checks picking, taking back, the
 * one new draw, resuming, and the counting of videos and tickets. The start is played on the
 * device, and the last two cases then switch to the server for the new draw. EndlessStart carries
 * each case: it starts the battle, waits for the window and passes calls on to it. SavedBattle
 * keeps the drawn cards as lists of skill types, which Rows produces from the window's offer for
 * comparison.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "data/tasks/DailyTaskType.h"
#include "data/tasks/RecurringTask.h"
#include "engine/core/runtime/Time.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/battle/HeldSkills.h"
#include "game/sync/TaskBook.h"
#include "services/sdk/KeloSdk.h"
#include "support/Differences.h"
#include "support/player/Journey.h"
#include "ui/battle/endless/UI_Endless_SelectSkill.h"
#include "whole/ui/battle/LoggedIn.h"

namespace {

/// The start of an endless battle, played without the server, with its choice of cards open.
struct EndlessStart {
    // The callback is copied into the battle's start and runs after the endless stage is set but
    // before the window is awaited, so it can still give a ticket or a saved draw that the choice
    // should find.
    explicit EndlessStart(const std::function<void()>& before = {})
        : game(Journey::InBattle([before] {
              *SessionFlags::IsUseTcp = false;
              Manager<EndlessBattle>().SetCurrentStageEndless();
              if (before) before();
          })) {
        game.WaitFor(UI_Endless_SelectSkill::kName);
        game.RunSeconds(0.5);
        window = UI_Manager::Find<UI_Endless_SelectSkill>();
        REQUIRE(window);
    }

    std::string Left() const { return game.Read("UI_Endless_SelectSkill/Text_SelectedSkill"); }
    // An index past the last cell throws instead of picking nothing unnoticed.
    void Pick(size_t cell) { window->Cells().at(cell)->SetSelect(true); }
    void RunSeconds(double seconds) { game.RunSeconds(seconds); }
    void Step() { game.Step(); }
    bool IsOpen(std::string_view name) const { return game.IsOpen(name); }
    void WaitUntilGone(std::string_view name) { game.WaitUntilGone(name); }

    Journey game;
    Handle<UI_Endless_SelectSkill> window;
};

// Keeps the order, so two equal results mean the same cards in the same places.
std::vector<int> Rows(const StageSkillList& skills) {
    std::vector<int> rows;
    for (const auto& skill : skills) rows.push_back(static_cast<int>(skill->mSkillType_));
    return rows;
}

/// The videos of this month, as the game counts them.
int MonthAdverts() {
    int seen = 0;
    // Adds up all entries, so the cases need not know which month's key is in use and compare only
    // the growth.
    for (const auto& [month, count] : Manager<SpendingRecords>().mMonthAdTimeStampDic_) seen += count;
    return seen;
}

int WatchAdTask() {
    // The lookup yields a pointer to the entry, null when the day has no such task.
    auto* task = Running<TaskBook>().GetDailyTaskDic().TryGet(DailyTaskType::eWatchAD);
    REQUIRE(task);
    return (*task)->mAchiveCount_;
}

}  // namespace

TEST_CASE("four of six endless cards are chosen into the slots, one can be taken back once it has landed") {
    EndlessStart game;
    UI_Endless_SelectSkill& choice = *game.window;
    REQUIRE(choice.Offer().size() == 6);
    // The first draw is saved as soon as it is offered, which is what a resumed start builds on.
    CHECK(Manager<SavedBattle>().mEndlessRandSkillIndexList1_ == Rows(choice.Offer()));
    CHECK(game.Left().find('4') != std::string::npos);

    game.Pick(0);
    CHECK(choice.Chosen().size() == 1);
    CHECK(game.Left().find('3') != std::string::npos);
    // Still flying into its slot: it cannot be taken back.
    choice.Cells()[0]->SetSelect(false);
    CHECK(choice.Chosen().size() == 1);
    // Time for the card to land; from then on it can be taken back, which empties its slot and
    // raises the count to four again.
    game.RunSeconds(0.6);
    choice.Cells()[0]->SetSelect(false);
    CHECK(choice.Chosen().empty());
    CHECK(game.Left().find('4') != std::string::npos);
    CHECK_FALSE(choice.Slots()[0]->SkillData());

    // The four cards are picked without waiting for each to land, and the last pick starts the
    // close.
    for (size_t cell = 0; cell < 4; ++cell) game.Pick(cell);
    CHECK(choice.Chosen().size() == 4);
    // The close counts real time: a paused game does not hold it.
    Time::SetScale(0.f);
    game.RunSeconds(0.6);
    game.RunSeconds(0.5);
    // The scale is shared by the whole game, so it is set back before the case goes on.
    Time::SetScale(1.f);
    game.WaitUntilGone(UI_Endless_SelectSkill::kName);
    game.RunSeconds(2);
    CHECK(Manager<SavedBattle>().mSelectedEndlessRandSkillTag_);
}

TEST_CASE("one new draw of the endless cards keeps the chosen ones and offers six others; the second is refused") {
    // The ticket pays for the new draw, so no video has to be watched.
    EndlessStart game([] { Running<Storage>().AddItemToStorage(ItemType::eMovieTicket, 1, true); });
    UI_Endless_SelectSkill& choice = *game.window;
    game.Pick(2);
    game.RunSeconds(0.6);
    const auto kept = choice.Chosen().front();
    choice.OnVideoClick();
    game.Step();
    CHECK(choice.RerollsLeft() == 0);
    REQUIRE(choice.Offer().size() == 6);
    // The kept card stays in its slot and must not be offered again, or it could be chosen twice.
    CHECK(std::ranges::find(choice.Offer(), kept) == choice.Offer().end());
    CHECK(choice.Slots()[0]->SkillData() == kept);
    // The second draw has a list of its own beside the first one.
    CHECK(Manager<SavedBattle>().mEndlessRandSkillIndexList2_ == Rows(choice.Offer()));
    choice.OnVideoClick();
    game.Step();
    CHECK(game.IsOpen("UI_Tips_Common"));
    CHECK(choice.RerollsLeft() == 0);
}

TEST_CASE("a resumed endless start shows again the six cards that it saved") {
    // The first battle lives only inside this lambda. It is gone before the resumed one begins,
    // and just the list of its cards is handed on.
    const std::vector<int> saved = [] {
        EndlessStart first;
        return Manager<SavedBattle>().mEndlessRandSkillIndexList1_;
    }();
    REQUIRE(saved.size() == 6);
    // Marks the battle as resumed with its choice still open, and puts the saved list back, all
    // before the window draws.
    EndlessStart game([&saved] {
        Manager<CurrentBattle>().mResumeGameTag = true;
        Manager<SavedBattle>().mSelectedEndlessRandSkillTag_ = false;
        Manager<SavedBattle>().mEndlessRandSkillIndexList1_ = saved;
    });
    CHECK(Rows(game.window->Offer()) == saved);
}

TEST_CASE("a video for a new draw counts once for the month and the day's task, also when the cards go first") {
    for (const bool gone : {false, true}) {
        // Names the round in a failure: false keeps the window, true removes it before the answer.
        CAPTURE(gone);
        EndlessStart game;
        // The cards were drawn on the device; the video's draw asks the game's own server.
        *SessionFlags::IsUseTcp = true;
        LogInMidBattle(game.game);
        // The desktop's pretend advertisements.
        KeloSdk::Instance().Init();
        // Both baselines are read after the login, so what the login brings is not counted as
        // growth.
        const int adverts = MonthAdverts();
        const int task = WatchAdTask();
        const std::vector<int> first = Rows(game.window->Offer());

        game.game.Tap("UI_Endless_SelectSkill/Btn_Video");
        game.game.WaitFor("UI_PretendAd");
        game.RunSeconds(0.5);
        game.game.Tap("UI_PretendAd/Btn_Confirm");
        // Taken by the battle's end or a change of scene before the server's word.
        if (gone) UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&game.window->GetNode()), true);
        game.RunSeconds(2);
        CHECK(MonthAdverts() == adverts + 1);
        CHECK(WatchAdTask() == task + 1);
        // With the window removed its handle is empty, so only the round that keeps it can look at
        // the new cards.
        if (!gone) {
            CHECK(game.window->RerollsLeft() == 0);
            CHECK(Rows(game.window->Offer()) != first);
        }
    }
}

// The server counts a spent ticket for the day's task as it counts a video.
TEST_CASE("a ticket for a new draw counts for the day's task, also when the cards go before the server answers") {
    for (const bool gone : {false, true}) {
        CAPTURE(gone);
        EndlessStart game;
        *SessionFlags::IsUseTcp = true;
        LogInMidBattle(game.game);
        // Given after the login, so that the ticket is there when the button is clicked.
        GiveTicket();
        const int task = WatchAdTask();
        const std::vector<int> first = Rows(game.window->Offer());

        // Clicked without running the game on, so that the removal below comes before the server's
        // answer.
        ClickNow("UI_Endless_SelectSkill/Btn_Video");
        // Taken by the battle's end or a change of scene before the server's word.
        if (gone) UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&game.window->GetNode()), true);
        game.RunSeconds(2);
        // The ticket is spent in both rounds, even when no window is left to show the new cards.
        CHECK(Running<Storage>().GetMovieTicketCount() == 0);
        CHECK(WatchAdTask() == task + 1);
        if (!gone) CHECK(Rows(game.window->Offer()) != first);
        // Compares the two sides' records as well, since the checks above read only the game's.
        CheckNoDifferences(BattleLedgerDifferences());
    }
}
