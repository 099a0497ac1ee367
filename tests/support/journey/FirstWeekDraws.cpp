#include "support/journey/FirstWeekDraws.h"

#include <doctest/doctest.h>

#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"

namespace first_week {
namespace {

using namespace playthrough;

/// Goes back to the play page, the last opened window first, by its own button or else by the back key.
void BackToPlayPage(Journey& game) {
    game.RunSeconds(1);
    game.WaitUntilGone("UI_LoadingSpine", 30);
    for (int close = 0; close < 8; ++close) {
        const std::vector<std::string> open = game.OpenWindows();
        if (open.empty() || open.back() == "UI_MainMenu") return;
        bool tapped = false;
        for (const char* button : {"Btn_Close", "Btn_Back", "Btn_Return"}) {
            const std::string name = fmt::format("{}/{}", open.back(), button);
            if (IsReachable(name)) {
                game.Tap(name);
                tapped = true;
                break;
            }
        }
        if (!tapped) game.PressBack();
        game.RunSeconds(1);
    }
}

/// What the goods pop-ups show is taken, and their flight to the counters waited for.
void TakeGoods(Journey& game) {
    for (int tap = 0; tap < 10; ++tap) {
        if (!game.RunUntil([&] { return IsReachable("UI_GotItem/Btn_Close"); }, 1.5)) break;
        game.RunSeconds(0.5);
        game.Tap("UI_GotItem/Btn_Close");
        game.RunSeconds(0.5);
    }
    game.WaitUntilGone("UI_CollectItem", 20);
}

/// The ledger agrees with the game after the feature, which is then counted as met.
void Met(Diary& diary, std::string_view feature) {
    CAPTURE(diary.day);
    CAPTURE(std::string(feature));
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    diary.met.emplace_back(feature);
}

/// The kill pass of the play page: what the season's kills have reached, claimed at once, and the window left by its
/// back button.
void ClaimKillPass(Journey& game, Diary& diary) {
    BackToPlayPage(game);
    TapInTurn(game, {"Bg_Token"});
    game.WaitFor("UI_Token", 10);
    game.RunSeconds(1);
    Screenshot().Keep(fmt::format("Week_Day{}_KillPass", diary.day));
    REQUIRE(game.RunUntil([] { return IsReachable("UI_Token/Btn_ClaimAll"); }, 3));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_Token/Btn_ClaimAll");
    CHECK(game.RunUntil([&] { return game.IsOpen("UI_GotItem"); }, 10));
    TakeGoods(game);
    Screenshot().Keep(fmt::format("Week_Day{}_KillPassClaimed", diary.day));
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gold != before.gold || after.gems != before.gems || after.bag != before.bag ||
           after.equipment != before.equipment));
    game.Tap("UI_Token/Btn_Back");
    game.WaitUntilGone("UI_Token");
    Met(diary, "kill pass");
}

}  // namespace

void MeetDrawsOfTheDay(Journey& game, Diary& diary) {
    if (diary.day == 2) ClaimKillPass(game, diary);
}

}  // namespace first_week
