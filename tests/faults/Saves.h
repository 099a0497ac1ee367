#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/LocalServer.h"
#include "backend/ledger/Counters.h"
#include "game/session/UnlockStages.h"
#include "ops/account/AccountOps.h"
#include "support/client/ServerStore.h"
#include "support/player/Journey.h"
#include "whole/ui/hangar/InHangar.h"

/// The saves on which the random play of these tests starts, and the events that run while it plays.
namespace saves {

/// Where a random player starts, while the week's events run. Beside the empty folder and a rich player at the sixth
/// stage, the others are far enough into the campaign for most of the events, at an age and a stage that a player of
/// the first week reaches: one in its first days, past the duels and the home base; one in the middle of its first
/// week, with the home base's second deck; one with gems to spend at the end of that week; and one past it, with
/// every deck of the home base.
enum class Save {
    eEmptyFolder,
    eMidFirstWeek,
    eRichVeteran,
    eFirstDaysOfEvents,
    eSeasonedInEvents,
    eRichEndOfFirstWeek,
};

constexpr int64_t kDayMillis = 86'400'000;

/// A player's age and progress, and what it has to spend.
struct Seasoning {
    int stage = 0;
    int64_t registeredDaysAgo = 0;
    int gems = 20000;
    int64_t gold = 2'000'000;
};

inline Seasoning SeasoningOf(Save save) {
    if (save == Save::eFirstDaysOfEvents) return {.stage = UnlockStages::UL_Homeland + 1, .registeredDaysAgo = 2};
    // One who spends what it earns: its upgrades and its entries run short now and then, as a player's do.
    if (save == Save::eMidFirstWeek)
        return {.stage = UnlockStages::UL_HL_UnlockDeck2 + 1, .registeredDaysAgo = 3, .gems = 2000, .gold = 60'000};
    if (save == Save::eRichEndOfFirstWeek)
        return {.stage = UnlockStages::UL_HL_UnlockDeck2 + 4, .registeredDaysAgo = 5};
    return {.stage = UnlockStages::UL_HL_UnlockDeck3 + 1, .registeredDaysAgo = 8};
}

/// The calendar's rows that run throughout, beside what the calendar runs of itself: a draw of each kind, the dice
/// and the forge, the modes, the duels and the home base's season, the supplies, the gifts and the sales, and one
/// of the holidays, by the seed.
constexpr std::string_view kEvents[] = {
    "LuckyChest",   "EpicLotto", "GemWheel",          "DiceBoard",  "Forging",       "GemCarnival", "IllegalZone",
    "Duel",         "Chase",     "WorldBoss",         "Expedition", "ProvingGround", "BallPass",    "HomelandSeason",
    "HomelandPass", "TotalPay",  "CustomGift",        "NoonSupply", "NightSupply",   "DailyGifts",  "SuperValue",
    "FlashSale1",   "TokenKeys", "DynamicOfferEarly", "PiggyBank",
};
constexpr std::string_view kHolidays[] = {"Christmas", "SpringFestival", "Anniversary"};

/// A supply that the player has claimed today: started again on a later launch, its run would start anew, and the
/// game would offer again what the server has booked for the day, which no calendar does.
inline bool ClaimedToday(std::string_view event) {
    const int slot = event == "NoonSupply" ? 0 : event == "NightSupply" ? 1 : -1;
    if (slot < 0) return false;
    // Before the launch logs in, the game does not know its player yet; the server has only the one, or none yet.
    const std::filesystem::path store = ServerStore();
    if (!std::filesystem::exists(store)) return false;
    backend::Database db(store);
    return db.QueryInt("SELECT COUNT(*) FROM counters WHERE name = ? AND value != 0",
                       {fmt::format("day.timedLogin.{}", slot)})
               .value_or(0) > 0;
}

/// Starts those events on the server of each launch, which holds none of them from the launch before.
inline void RunEventsAtEachLaunch(Journey& game, uint64_t seed) {
    game.AfterEachLaunch([seed] {
        backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
        for (const std::string_view event : kEvents) {
            if (!ClaimedToday(event)) server.StartEventNow(event);
        }
        server.StartEventNow(kHolidays[seed % std::size(kHolidays)]);
    });
}

/// A player of that age and progress, with its gems and gold, launched again so that the login brings it all,
/// while the events run. The lessons of the first battle and of the menu's first steps are behind it.
inline void Season(InHangar& hangar, Save save, uint64_t seed) {
    const Seasoning seasoning = SeasoningOf(save);
    Journey& game = hangar.game;
    Manager<TutorialFlags>().mBattleTutorialMoveTag_ = true;
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    // The lent plane of the first week's second stage has come and gone, which lets the play page offer its packs.
    Manager<TutorialFlags>().mIsTutorialPlaneDialogPoped = true;
    AccountOps::UpdateTeachVars();
    InHangar::ReachStage(seasoning.stage);
    InHangar::GiveGems(seasoning.gems);
    InHangar::OnServer([&seasoning](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGold, 0, seasoning.gold);
        // A player of that age has come every day since it registered, today too: the offers of a login day count them.
        ledger.SetCounter(backend::counters::kLoginDays, seasoning.registeredDaysAgo + 1);
    });
    {
        backend::Database db(ServerStore());
        db.Execute("UPDATE accounts SET registered_ms = registered_ms - ? WHERE uuid = ?",
                   {seasoning.registeredDaysAgo * kDayMillis, BackEnd::UUID()});
    }
    RunEventsAtEachLaunch(game, seed);
    game.RunSeconds(1);
    game.Relaunch();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin; }, 60));
}

/// Launches the game on that save and leaves it where a player would be, while the events run.
inline Journey& Prepare(std::optional<InHangar>& hangar, std::optional<Journey>& fresh, Save save, uint64_t seed) {
    if (save == Save::eEmptyFolder) {
        Journey& journey = fresh.emplace();
        RunEventsAtEachLaunch(journey, seed);
        journey.Begin();
        return journey;
    }
    InHangar& veteran = hangar.emplace();
    if (save == Save::eRichVeteran) {
        InHangar::ReachStage(6);
        InHangar::GiveGems(20000);
        RunEventsAtEachLaunch(veteran.game, seed);
        veteran.game.RunSeconds(1);
        veteran.game.Relaunch();
        REQUIRE(veteran.game.RunUntil(
            [] { return Scenes::CurrentName() == "Scene_MainMenu" && *OperationFrame::IsLogin; }, 60));
    } else {
        Season(veteran, save, seed);
    }
    return veteran.game;
}

}  // namespace saves
