/*
 * Drives the way into the endless mode on a running game and checks it against the server's own
 * records. The fixture raises the player's stage, opens the play page and builds an entry over it;
 * three of the tests call StartEndless on that entry, with false for the free way and true for
 * gems. The last test leaves the stage too low and goes through the page and GoToTarget instead.
 * The server's run count, read before and after, tells whether a free attempt was charged. Where
 * the game is compared with the server at the end, values changed in the game alone are put back
 * first.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Format.h"

#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/modes/EndlessRecord.h"
#include "game/session/GameQueries.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/Wallet.h"
#include "game/sync/AnalyticsCounters.h"
#include "protocol/common/Modes.pb.h"
#include "support/client/LedgerCheck.h"
#include "ui/modes/endless/EndlessEntry.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

Wallet& Purse() {
    return Running<Wallet>();
}

EndlessRecord& Record() {
    return Manager<EndlessRecord>();
}

/// A player in the menu who has reached the endless mode, with its entry of a window over the play page.
struct EndlessFixture : PlayPageFixture {
    // Members are built in the order of their declaration, so page must stay declared above entry,
    // which is built from *page.
    EndlessFixture() : page(ReachAndOpenPage()), entry(*page) {}

    Handle<Page_PlaySAComponent> ReachAndOpenPage() {
        // The stage is raised before the page is opened, so the page never sees a player who is
        // short of it.
        Running<PlayerProgress>().mAchieveStage_ = 4;
        FrontierOnServer();
        return OpenPage();
    }

    bool CurtainOpen() const { return game.IsOpen("UI_LoadingSpine"); }

    Handle<Page_PlaySAComponent> page;
    EndlessEntry entry;
};

}  // namespace

TEST_CASE("a free endless entry pays stamina and an entry once the server agrees, and the curtain follows 1 s later") {
    EndlessFixture menu;
    const int stamina = Purse().mStamina_;
    // With enough stamina and one entry left, neither lack can be the reason if the payment fails
    // to come.
    REQUIRE(stamina >= EndlessEntry::kEntryStamina);
    REQUIRE(Record().EndlessRemainingTimes() == 1);
    // Starts at the price, so that the 0 checked after the payment shows a change; a count left
    // alone would still read 5.
    Manager<AnalyticsCounters>().mEveryDayUseStamina_ = EndlessEntry::kEntryStamina;

    const int64_t runs = RunsOnServer();
    menu.entry.StartEndless(false);
    // A second tap while the first waits for its answer sends nothing more.
    menu.entry.StartEndless(false);
    // The mode is chosen at the tap itself, while the stamina is still whole: the price waits for
    // the server's answer.
    CHECK(Manager<CurrentBattle>().IsMode(GameModeType::eEndlessMode));
    CHECK(Purse().mStamina_ == stamina);
    REQUIRE(menu.game.RunUntil([&] { return Purse().mStamina_ < stamina; }, 5));
    // Taken at the step that first sees the payment, so the wait for the curtain is measured from
    // there and not from the tap.
    const double paid = Time::Now();
    CHECK(Purse().mStamina_ == stamina - EndlessEntry::kEntryStamina);
    CHECK(Record().EndlessRemainingTimes() == 0);
    CHECK(Manager<SavedBattle>().mInBattleTag_);
    CHECK(Manager<AnalyticsCounters>().mEveryDayUseStamina_ == 0);
    REQUIRE(menu.game.RunUntil([&] { return menu.CurtainOpen(); }, 3));
    // Approx adds 1 to the larger value before it applies epsilon: for a wait of 1 s the slack is
    // about 0.05 * (1 + 1) = 0.1 s.
    CHECK(Time::Now() - paid == doctest::Approx(EndlessEntry::kWaitToBattleSeconds).epsilon(0.05));
    CHECK(Manager<CurrentBattle>().GetGameState() == GameState::eReadyPlay);
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    // The server has charged the same, once.
    CHECK(RunsOnServer() == runs + 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE("a free endless entry that cannot be paid sends nothing") {
    EndlessFixture menu;
    const int64_t runs = RunsOnServer();
    // The test body runs anew, with a new fixture, for each subcase. This flag carries the one
    // difference between them to the shared checks below.
    bool energyWindow = false;

    SUBCASE("4 stamina: the tip, and the energy window 0.8 s later") {
        Purse().mStamina_ = EndlessEntry::kEntryStamina - 1;
        const double tapped = Time::Now();
        menu.entry.StartEndless(false);
        menu.game.Step();
        CHECK(menu.game.IsOpen("UI_Tips_Common"));
        REQUIRE(menu.game.RunUntil([&] { return menu.game.IsOpen("UI_BuyEnergy_Popup"); }, 2));
        CHECK(Time::Now() - tapped == doctest::Approx(ModeEntry::kWaitShowBuyEnergySeconds).epsilon(0.05));
        energyWindow = true;
    }
    SUBCASE("no entries left: the tip alone") {
        // Exactly the price, so that the missing entry alone can refuse the start.
        Purse().mStamina_ = EndlessEntry::kEntryStamina;
        Record().EndlessRemainingTimes(0);
        menu.entry.StartEndless(false);
        menu.game.Step();
        CHECK(menu.game.IsOpen("UI_Tips_Common"));
    }
    CHECK_FALSE(menu.entry.IsPending());
    // Longer than the 0.8 s wait, so an energy window that came late after the second subcase
    // would be seen here.
    menu.game.RunSeconds(2);
    CHECK(menu.game.IsOpen("UI_BuyEnergy_Popup") == energyWindow);
    CHECK_FALSE(menu.CurtainOpen());
    CHECK_FALSE(Manager<SavedBattle>().mInBattleTag_);
    CHECK(Purse().mStamina_ <= EndlessEntry::kEntryStamina);
    CHECK(RunsOnServer() == runs);
}

TEST_CASE("an endless entry for gems takes 50 gems whatever the stamina and the entries") {
    EndlessFixture menu;
    GiveGemsOnServer(EndlessEntry::kEntryGems);
    // Read after the gift, so that the gift cannot be taken for part of the change.
    const int gems = Purse().DiamondCount();
    const int stamina = Purse().mStamina_;
    const int entries = Record().EndlessRemainingTimes();
    // The server goes by its own record of both, so this player's only lack is in the running game.
    Purse().mStamina_ = 0;
    Record().EndlessRemainingTimes(0);

    menu.entry.StartEndless(true);
    REQUIRE(menu.game.RunUntil([&] { return Purse().DiamondCount() < gems; }, 5));
    CHECK(Purse().DiamondCount() == gems - EndlessEntry::kEntryGems);
    // Both zeros stand after the payment: the way for gems neither needs nor takes stamina or an
    // entry in the game.
    CHECK(Purse().mStamina_ == 0);
    CHECK(Record().EndlessRemainingTimes() == 0);
    REQUIRE(menu.game.RunUntil([&] { return menu.CurtainOpen(); }, 3));
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    // The zeros were set in the running game alone, so the earlier values go back before the
    // comparison with the server.
    Purse().mStamina_ = stamina;
    Record().EndlessRemainingTimes(entries);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE("a locked way in names the stage that opens it as the player sees it: the endless entry, the activities") {
    struct Case {
        const char* name;
        int unlock;
        void (*tap)(Page_PlaySAComponent&);
        const char* window;
    };
    // The taps are plain function pointers, so their lambdas cannot capture: the page comes in as
    // the argument, and the activities go through the manager. The last field is the window that
    // must stay closed.
    const Case cases[] = {
        {"endless", UnlockStages::UL_Endless, [](Page_PlaySAComponent& page) { page.StartEndless(); },
         "UI_Endless_Main"},
        {"activities", TimedLogin::UL_ActivityLevel(),
         [](Page_PlaySAComponent&) { Manager<GameQueries>().GoToTarget(4); }, "UI_Daily_Activities"},
    };
    for (const Case& way : cases) {
        CAPTURE(way.name);
        PlayPageFixture menu;
        // Stages are counted from 0: the one before the unlock stage is reached, and the way opens once it is cleared.
        Manager<TutorialFlags>().mActivityMenuOpenTag_ = false;
        Running<PlayerProgress>().mAchieveStage_ = way.unlock - 1;
        const auto page = menu.OpenPage(true);
        REQUIRE(page);
        way.tap(*page);
        menu.game.Step();
        REQUIRE(menu.game.IsOpen("UI_Tips_Common"));
        // The stage is shown counted from 1: an unlock stage of 3 would read "Unlocks at stage 4."
        CHECK(menu.game.Read("UI_Tips_Common/Text_TMP_Tips") == Format("Unlocks at stage {0}.", way.unlock + 1));
        CHECK_FALSE(menu.game.IsOpen(way.window));
    }
}
