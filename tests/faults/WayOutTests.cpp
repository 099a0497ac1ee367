#include <doctest/doctest.h>

#include <array>
#include <string>

#include "app/LocalServer.h"
#include "data/items/ItemData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "services/sdk/KeloSdk.h"
#include "support/player/RandomPlayer.h"
#include "ui/activities/dice/UI_FlyingCheckers.h"
#include "ui/platform/UI_PretendAd.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/dice/DiceForce.h"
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
    void LeaveTheSheetOnlyItsBackdrop(bool heard, bool answered = false) {
        for (const Handle<Button>& button : ad->GetNode().GetComponentsInChildren<Button>())
            button->SetInteractable(false);
        if (heard) HearTheBackdrop(answered);
    }
    /// A window that listens to the sheet's backdrop, and does nothing when it hears a tap, or only counts the taps
    /// in one of the sheet's texts.
    void HearTheBackdrop(bool answered) {
        Handle<Text> text;
        for (const Handle<Text>& shown : ad->GetNode().GetComponentsInChildren<Text>())
            if (answered && !text && shown->GetNode().IsActive()) text = shown;
        REQUIRE(static_cast<bool>(text) == answered);
        ad->GetNode()
            .Find("Backdrop")
            ->GetComponent<UI_EventExtend>()
            ->OnClick.Add(ad.Get(), [text, taps = 0](const PointerEvent&) mutable {
                if (text) text->SetText(fmt::format("{}", ++taps));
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
        /// Each tap of the heard backdrop counts itself in a text of the sheet: something follows it, but nothing of
        /// what the player has changes.
        bool answered = false;
    };
    constexpr int kGesturesBetweenTips = 7;
    for (const Case given : {
             Case{"nothing that the lesson's hole shows does anything", Sheet::eBeneathTheDimming, false,
                  "does anything with it"},
             Case{"a backdrop that its window hears, to no end", Sheet::eOverTheDimming, false,
                  "with nothing to follow"},
             Case{"nothing does anything, while tips come and go", Sheet::eBeneathTheDimming, true,
                  "does anything with it"},
             Case{"a backdrop heard to no end, while tips come and go", Sheet::eOverTheDimming, true,
                  "with nothing to follow"},
             Case{"a backdrop whose taps change a text and nothing else", Sheet::eOverTheDimming, false,
                  "has held the top for", true},
         }) {
        INFO(given.what);
        Screen screen(given.sheet, "Afk");
        if (given.sheet == Sheet::eOverTheDimming) screen.LeaveTheSheetOnlyItsBackdrop(true, given.answered);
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
        INFO(failure);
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

// The dice board whose die was taken from it in mid-throw, as a second board once did: the throw never lands, and
// every button of the board and the back key turn their taps away until it does. The taps land on controls that take
// them, which the player once took for a way out until the screen had stayed the same for thousands of gestures.
TEST_CASE("random play stops on a dice board whose throw never lands, where every tap is turned away") {
    InHangar screen;
    Manager<PersonFields>().mIsNewUser7Day = false;
    Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("DiceBoard");
    TimedRefreshInfoManager::GetInstance()->Execute();
    REQUIRE(screen.game.RunUntil([] { return Running<TimedOffers>().mDiceConfigData_ != nullptr; }, 10));
    InHangar::GiveGems(100);
    const auto board = UI_Manager::Open<UI_FlyingCheckers>();
    REQUIRE(board);
    REQUIRE(screen.game.RunUntil([&] { return board->HasDie() && board->Die()->mIsAssign_; }, 10));
    board->OnThrow();
    screen.game.Step(2);
    REQUIRE(board->ThrowInProgress());
    board->Die()->GetNode().Destroy();
    screen.game.RunSeconds(1);
    RandomPlayer player(screen.game, 5);
    std::string failure;
    try {
        while (player.Gestures() < 2500) player.Act();
    } catch (const JourneyError& error) {
        failure = error.what();
    }
    INFO(player.Recent());
    INFO(failure);
    CHECK(failure.find("with nothing to follow") != std::string::npos);
    CHECK(board->ThrowInProgress());
}
