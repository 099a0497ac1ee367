#include <doctest/doctest.h>

#include <string>

#include "engine/ui/controls/Button.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/Tips.h"
#include "services/sdk/KeloSdk.h"
#include "support/player/RandomPlayer.h"
#include "ui/platform/UI_PretendAd.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

using Way = RandomPlayer::LessonWay;

/// Where the advertisement's sheet lies, if it is up: beneath a lesson's dimming, as the desktop's platform drew its
/// sheets once, or over it, as the platform draws them now.
enum class Sheet { eNone, eBeneathTheDimming, eOverTheDimming };

/// The menu after the first battle, with the sheet opened first and then the lesson begun, as the menu begins one
/// by itself once it sees no window but its own.
struct Screen : InHangar {
    Screen(Sheet sheet, std::string_view lesson) {
        if (sheet == Sheet::eBeneathTheDimming) {
            ad = UI_Manager::Open<UI_PretendAd>(UILayer::kTopMost);
            ad->InitWithData("freevideo", 1);
        } else if (sheet == Sheet::eOverTheDimming) {
            KeloSdk::Instance().ShowRewardAd("freevideo", 1);
            ad = UI_Manager::Find<UI_PretendAd>();
        }
        if (sheet != Sheet::eNone) REQUIRE(ad);
        game.RunSeconds(0.5);
        if (!lesson.empty()) {
            UI_TutorManager::GetInstance()->RunTutorWithName(std::string(lesson));
            REQUIRE(UI_TutorManager::GetInstance()->IsTutoring());
        }
        // The dimming fades in, the step settles and its hole opens, or its hint begins to listen.
        game.RunSeconds(1.5);
    }

    /// Every button of the sheet greyed, and its backdrop heard by a window, or by none.
    void LeaveTheSheetOnlyItsBackdrop(bool heard) {
        for (const Handle<Button>& button : ad->GetNode().GetComponentsInChildren<Button>())
            button->SetInteractable(false);
        if (heard) HearTheBackdrop();
    }
    /// A window that listens to the sheet's backdrop, and does nothing when it hears a tap.
    void HearTheBackdrop() {
        ad->GetNode().Find("Backdrop")->GetComponent<UI_EventExtend>()->OnClick.Add(ad.Get(), [](const PointerEvent&) {
        });
    }

    Handle<UI_PretendAd> ad;
};

}  // namespace

TEST_CASE("the random player counts only what does something with a tap as a way out, under a lesson and beside one") {
    struct Case {
        const char* what;
        const char* lesson;
        Sheet sheet;
        /// The sheet's buttons greyed, its backdrop heard or not.
        bool onlyBackdrop = false;
        bool backdropHeard = false;
        Way way;
        bool wayOut;
    };
    // "Afk" marks the menu's talent tab; "Home_2" shows its hints until a tap anywhere.
    for (const Case given : {
             Case{"the lesson's control in reach", "Afk", Sheet::eNone, false, false, Way::eMarkedControl, true},
             Case{"the lesson's control covered by a sheet beneath the dimming", "Afk", Sheet::eBeneathTheDimming,
                  false, false, Way::eNothing, false},
             Case{"the lesson's control covered by a sheet over the dimming, whose buttons take the tap", "Afk",
                  Sheet::eOverTheDimming, false, false, Way::eNothing, true},
             Case{"a hint that goes on with a tap anywhere", "Home_2", Sheet::eNone, false, false, Way::eTapAnywhere,
                  true},
             Case{"a sheet with its buttons greyed and a backdrop that nothing hears", "", Sheet::eOverTheDimming, true,
                  false, Way::eNoLesson, false},
             Case{"a sheet with its buttons greyed and a backdrop that its window hears", "", Sheet::eOverTheDimming,
                  true, true, Way::eNoLesson, true},
         }) {
        INFO(given.what);
        Screen screen(given.sheet, given.lesson);
        if (given.onlyBackdrop) screen.LeaveTheSheetOnlyItsBackdrop(given.backdropHeard);
        CHECK(RandomPlayer::WayThroughLesson() == given.way);
        CHECK(RandomPlayer::HasWayOut() == given.wayOut);
    }
}

TEST_CASE("random play stops on a screen that holds the player, where the old check saw a way out") {
    struct Case {
        const char* what;
        bool backdropHeard;
        /// A tip rises and fades over the screen every few gestures, as a timer's or a server's notice would.
        bool tips;
        const char* failure;
    };
    constexpr int kGesturesBetweenTips = 7;
    for (const Case given : {
             Case{"nothing that the lesson's hole shows does anything", false, false, "does anything with it"},
             Case{"the hole shows a backdrop that its window hears, to no end", true, false, "has held the top for"},
             Case{"nothing does anything, while tips come and go", false, true, "does anything with it"},
             Case{"a backdrop heard to no end, while tips come and go", true, true, "has held the top for"},
         }) {
        INFO(given.what);
        Screen screen(Sheet::eBeneathTheDimming, "Afk");
        if (given.backdropHeard) screen.HearTheBackdrop();
        RandomPlayer player(screen.game, 7);
        std::string failure;
        // A tip shows even under a lesson if its text is ready.
        int tipsSeen = 0;
        try {
            while (player.Gestures() < 3500) {
                player.Act();
                if (screen.game.IsOpen("UI_Tips_Common_MoveUp")) ++tipsSeen;
                if (given.tips && player.Gestures() % kGesturesBetweenTips == 0)
                    Running<Tips>().ShowMoveUpTips("Maintenance at noon");
            }
        } catch (const JourneyError& error) {
            failure = error.what();
        }
        INFO(player.Recent());
        CHECK(failure.find(given.failure) != std::string::npos);
        CHECK((tipsSeen > 0) == given.tips);
        CHECK(screen.game.IsOpen("UI_PretendAd"));
    }
}
