#include <doctest/doctest.h>

#include <array>
#include <string>

#include "data/items/ItemData.h"
#include "engine/ui/controls/Button.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/Tips.h"
#include "services/sdk/KeloSdk.h"
#include "support/player/RandomPlayer.h"
#include "ui/platform/UI_PretendAd.h"
#include "ui/rewards/UI_GotItem.h"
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

/// A claim's got-items window over the menu, and the talent lesson begun over it: the lesson's dimming covers the
/// window, whose close, as wide as the screen, shows only through the hole that the lesson cuts for its tab. Here that
/// hole is narrowed to a point that a look over the screen tries and that a finger all but never finds.
struct GotItemsUnderALesson : InHangar {
    explicit GotItemsUnderALesson(bool lesson) {
        gotItems = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
        REQUIRE(gotItems);
        gotItems->InitWithData({ItemData::Create(ItemType::eGold, 100)}, true, true);
        game.RunSeconds(1);
        if (!lesson) return;
        UI_TutorManager::GetInstance()->RunTutorWithName("Afk");
        REQUIRE(UI_TutorManager::GetInstance()->IsTutoring());
        game.RunSeconds(1.5);
        const UI_RayIgnore& hole = *UI_TutorManager::GetInstance()->Layer()->UI_RayIgnore_;
        REQUIRE(hole.enable);
        tabHole = {hole.left, hole.right, hole.top, hole.bottom};
        // Over the tab, on a point of the look's grid.
        OpenHole({499.f, 501.f, 61.f, 59.f});
    }

    /// The window closes as its own tap closes it, with no gesture of the player's, and the lesson's hole opens again
    /// over its tab.
    void CloseByItself() const {
        gotItems->GetNode().FindDescendant("Btn_Close")->GetComponent<Button>()->Click();
        OpenHole(tabHole);
    }

    /// Left, right, top and bottom on the screen.
    using Zone = std::array<float, 4>;
    static void OpenHole(const Zone& zone) {
        UI_TutorManager::GetInstance()->Layer()->UI_RayIgnore_->SetNotIgnoreScreenZone(zone[0], zone[1], zone[2],
                                                                                       zone[3]);
    }

    Handle<UI_GotItem> gotItems;
    /// The hole as the lesson cut it, over the whole of its tab.
    Zone tabHole{};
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
        /// Beneath the dimming, where the lesson's hole shows its backdrop, which nothing hears; or over it, with
        /// its buttons greyed and its backdrop heard by its window, which does nothing when it hears a tap.
        Sheet sheet;
        /// A tip rises and fades over the screen every few gestures, as a timer's or a server's notice would.
        bool tips;
        const char* failure;
    };
    constexpr int kGesturesBetweenTips = 7;
    for (const Case given : {
             Case{"nothing that the lesson's hole shows does anything", Sheet::eBeneathTheDimming, false,
                  "does anything with it"},
             Case{"a backdrop that its window hears, to no end", Sheet::eOverTheDimming, false, "has held the top for"},
             Case{"nothing does anything, while tips come and go", Sheet::eBeneathTheDimming, true,
                  "does anything with it"},
             Case{"a backdrop heard to no end, while tips come and go", Sheet::eOverTheDimming, true,
                  "has held the top for"},
         }) {
        INFO(given.what);
        Screen screen(given.sheet, "Afk");
        if (given.sheet == Sheet::eOverTheDimming) screen.LeaveTheSheetOnlyItsBackdrop(true);
        // Its 3,000 gestures keep the link: a link made anew shows its indicator, which changes the screen.
        RandomPlayer player(screen.game, 8);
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

TEST_CASE("random play counts a way out only where the player's own gestures find one") {
    struct Case {
        const char* what;
        /// The lesson over the window, its hole narrowed to a point.
        bool lesson;
        bool tips;
        /// The gesture after which the got-items window closes by itself, or 0.
        int closesAt;
        /// What the failure says, or "" for none.
        const char* failure;
    };
    constexpr int kGesturesBetweenTips = 7;
    constexpr int kGestures = 1000;
    for (const Case given : {
             Case{"the close shows only where no tap of the player lands", true, false, 0, "does anything with it"},
             Case{"the same, while tips come and go", true, true, 0, "does anything with it"},
             Case{"the same, until the window closes by itself", true, false, 150, ""},
             Case{"no lesson over the window, whose close takes any tap", false, false, 0, ""},
         }) {
        INFO(given.what);
        GotItemsUnderALesson screen(given.lesson);
        // A look over the screen finds the close, through the hole however narrow.
        CHECK(RandomPlayer::HasWayOut());
        CHECK(RandomPlayer::WayThroughLesson() == (given.lesson ? Way::eNothing : Way::eNoLesson));
        RandomPlayer player(screen.game, 7);
        std::string failure;
        int tipsSeen = 0;
        int closedAt = 0;
        try {
            while (player.Gestures() < kGestures) {
                player.Act();
                if (screen.game.IsOpen("UI_Tips_Common_MoveUp")) ++tipsSeen;
                if (given.tips && player.Gestures() % kGesturesBetweenTips == 0)
                    Running<Tips>().ShowMoveUpTips("Maintenance at noon");
                if (player.Gestures() == given.closesAt) screen.CloseByItself();
                if (!closedAt && !screen.game.IsOpen(UI_GotItem::NAME)) closedAt = player.Gestures();
            }
        } catch (const JourneyError& error) {
            failure = error.what();
        }
        INFO(player.Recent());
        INFO(failure);
        CHECK((*given.failure ? failure.find(given.failure) != std::string::npos : failure.empty()));
        CHECK((tipsSeen > 0) == given.tips);
        // Held under the lesson, or let go by the window itself or by a tap of the player's in the hole.
        if (*given.failure) CHECK(closedAt == 0);
        if (given.closesAt) CHECK(closedAt == given.closesAt);
        if (!given.lesson) CHECK(closedAt > 0);
    }
}
