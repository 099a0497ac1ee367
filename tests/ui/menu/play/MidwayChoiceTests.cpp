/*
 * Presses the start button for a player at the frontier and checks whether the midway window comes
 * up or the battle is asked for. The button tells the two apart: it stays interactable when the
 * offer opens and is disabled once a battle is requested. The offer depends on the failure count,
 * its goal, owned extra lives, a bought midway start and the chosen stage, all set on shared
 * managers before the click. The last test covers the pointing hand on the same button.
 */
#include <doctest/doctest.h>

#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "protocol/common/Modes.pb.h"
#include "ui/menu/play/OfflinePage.h"

namespace {

/// The frontier is stage 5, whose midway snapshot exists.
struct Frontier5 {
    Frontier5() {
        Running<PlayerProgress>().mAchieveStage_ = 5;
        Manager<CurrentBattle>().SetCurrentStageIndex(5);
        Manager<HalfProgress>().mHalfStartStage = 5;
    }
    bool OfferedMidway() const {
        return static_cast<bool>(UI_Manager::GetInstance()->GetWindow(std::string_view("UI_Midway_Challenge")));
    }
    void CloseMidway() const {
        UI_Manager::GetInstance()->RemoveWindowByName(std::string_view("UI_Midway_Challenge"), true, 0.f);
    }

    // As a member it is built before the constructor's body runs, so the new player is already in
    // place when the progress is written.
    OfflinePage menu;
};

// The expiry is an absolute time in seconds, so a positive secondsLeft gives a purchase that is
// still valid.
void BuyProgress(int stage, int64_t secondsLeft) {
    auto progress = std::make_shared<ChapterHalfProgressContinue>();
    progress->set_chapter(static_cast<uint32_t>(stage));
    progress->set_expiredat(Calendar::GetTimeStamp(false) + secondsLeft);
    Manager<HalfProgress>().mChapterHalfProgress = progress;
}

}  // namespace

TEST_CASE("the midway offer comes when the frontier has failed as often as its goal and no extra life is owned") {
    struct Case {
        int goal, failed, lives;
        bool offered;
        int failedAfter;
    };
    // The count must equal the goal: 3 of 4 is too early, and 5 of 4 has gone past it, which sets
    // the count back to 0. An owned life blocks the offer but leaves the count at 4.
    for (const Case& c :
         {Case{4, 4, 0, true, 4}, Case{4, 4, 1, false, 4}, Case{4, 3, 0, false, 3}, Case{4, 5, 0, false, 0}}) {
        CAPTURE(c.goal);
        CAPTURE(c.failed);
        CAPTURE(c.lives);
        Frontier5 player;
        NewPlayer::Give(ItemType::eMoreLife, c.lives);
        HalfProgress& half = Manager<HalfProgress>();
        half.mHalfStageGoalRandFailedNum = c.goal;
        half.mHalfStageFialedCount = c.failed;
        const auto page = player.menu.Open();
        page->OnStartGameClicked();
        CHECK(player.OfferedMidway() == c.offered);
        CHECK(half.mHalfStageFialedCount == c.failedAfter);
        // Without the offer the battle is asked for.
        CHECK(page->Btn_StartGame->IsInteractable() == c.offered);
        // Whether kept or drawn anew, the goal has to lie between 3 and 6.
        CHECK(half.mHalfStageGoalRandFailedNum >= 3);
        CHECK(half.mHalfStageGoalRandFailedNum <= 6);
    }
}

TEST_CASE("a bought midway start offers itself; a replay of an earlier stage never does") {
    Frontier5 player;
    BuyProgress(5, 600);
    const auto page = player.menu.Open();
    page->OnStartGameClicked();
    CHECK(player.OfferedMidway());
    CHECK(page->Btn_StartGame->IsInteractable());

    // Closed first, so that the check after the second click cannot find the old window.
    player.CloseMidway();
    Manager<CurrentBattle>().SetCurrentStageIndex(4);
    // The count meets its goal here, so the earlier stage is the reason that no offer comes.
    Manager<HalfProgress>().mHalfStageGoalRandFailedNum = 3;
    Manager<HalfProgress>().mHalfStageFialedCount = 3;
    page->OnStartGameClicked();
    CHECK_FALSE(player.OfferedMidway());
    CHECK_FALSE(page->Btn_StartGame->IsInteractable());
}

TEST_CASE("the hand points at the start button on the first stages until the first start, and never again") {
    OfflinePage menu;
    const auto page = menu.Open();
    page->CreateTutorInStartGameBtn();
    REQUIRE(page->mStartGameTips_);
    CHECK(page->mStartGameTips_->Parent() == Handle<Node>(page->Btn_StartGame->GetNode()));
    page->RemoveTutorInStartGameBtn();
    CHECK_FALSE(page->mStartGameTips_);
    CHECK(Manager<TutorialFlags>().mIsDoStartGameTutor_);
    // Removing the hand set the flag, and that flag now keeps a second one from being made.
    page->CreateTutorInStartGameBtn();
    CHECK_FALSE(page->mStartGameTips_);
}
