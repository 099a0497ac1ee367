#include "support/journey/FirstWeekStore.h"

#include <doctest/doctest.h>

#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/FirstWeekShop.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"

namespace first_week {
namespace {

using namespace playthrough;

constexpr std::string_view kHub = "UI_Exciting_Activities";

/// The events hub, from the play page, at its tab: the tab bar is stepped along by its arrows until the tab is there.
void OpenHubTab(Journey& game, std::string_view tab) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_WonderfulActivity"});
    game.WaitFor(kHub);
    game.RunSeconds(1.5);
    const std::string name = fmt::format("{}/{}/CheckBox", kHub, tab);
    for (int step = 0; step < 8 && !IsReachable(name); ++step) {
        game.Tap(fmt::format("{}/{}", kHub, step < 4 ? "Btn_Right" : "Btn_Left"));
        game.RunSeconds(0.5);
    }
    REQUIRE_MESSAGE(IsReachable(name), game.Describe(kHub));
    game.Tap(name);
    game.RunSeconds(1.5);
}

/// The store's sheet, confirmed, for the purchase that the button starts.
void PayAtStore(Journey& game, std::string_view buy) {
    REQUIRE_MESSAGE(IsReachable(buy), std::string(buy));
    game.Tap(buy);
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
}

/// The first pack of the daily gift tab, bought once: it goes from the tab when its purchases of the day are spent.
void BuyDailyGift(Journey& game, Diary& diary) {
    OpenHubTab(game, "DailyGift_Item");
    Screenshot().Keep(fmt::format("Week_Day{}_DailyGift", diary.day));
    const size_t cards = Journey::FindAll(fmt::format("{}/DailyGift1", kHub)).size();
    const PlayerMirror before = PlayerMirror::OfGame();
    PayAtStore(game, FirstReachable(game, std::string(kHub), "Btn_Buy_re_0"));
    TakeDelivery(game, diary, kHub, "daily gift", before);
    // Each pack sells once a day: the one bought has left the tab.
    OpenHubTab(game, "DailyGift_Item");
    CHECK(Journey::FindAll(fmt::format("{}/DailyGift1", kHub)).size() + 1 == cards);
    BackToPlayPage(game);
}

/// The first monthly pack of its tab: its one free choice made from the options, then bought, and shown as bought.
void BuyMonthlyPack(Journey& game, Diary& diary) {
    OpenHubTab(game, "Monthly_Pack_Item");
    Screenshot().Keep(fmt::format("Week_Day{}_MonthlyPacks", diary.day));
    CHECK(!IsReachable(fmt::format("{}/Btn_Buy_re_3", kHub)));
    game.Tap(FirstReachable(game, std::string(kHub), "Bg_Item1"));
    REQUIRE(game.RunUntil([] { return IsReachable("Selected_Custom/Mask_Selected_Ex"); }, 5));
    game.Tap("Selected_Custom/Mask_Selected_Ex");
    game.RunSeconds(0.5);
    Screenshot().Keep(fmt::format("Week_Day{}_MonthlyPackChoice", diary.day));
    game.Tap("Selected_Custom/Btn_Confirm");
    game.RunSeconds(1);
    const PlayerMirror before = PlayerMirror::OfGame();
    PayAtStore(game, FirstReachable(game, std::string(kHub), "Btn_Buy_re_3"));
    // The card says so at once, under the goods that it brought.
    const auto isBought = [&] { return game.Describe(kHub).find("Btn_Buyed_re_0") != std::string::npos; };
    CHECK(game.RunUntil(isBought, 30));
    TakeDelivery(game, diary, kHub, "monthly pack", before);
}

}  // namespace

void BuyStorePacks(Journey& game, Diary& diary) {
    if (diary.day == 2) {
        BuyDailyGift(game, diary);
        BuyMonthlyPack(game, diary);
    }
}

}  // namespace first_week
