#include "support/journey/FirstWeekShop.h"

#include <doctest/doctest.h>

#include <iostream>

#include "support/KeepScreen.h"
#include "support/LogWatch.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"

namespace first_week {

using namespace playthrough;

void BackToPlayPage(Journey& game) {
    // What the menu brings back by itself settles first, and the curtain of a return from battle rises.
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
        // A window that waits for its server's answer is closed once the wait is over.
        if (game.IsOpen("UI_Tips_Network_Connect"))
            (void)game.RunUntil([&] { return !game.IsOpen("UI_Tips_Network_Connect"); }, 20);
    }
}

void TakeShownGoods(Journey& game) {
    for (int tap = 0; tap < 10; ++tap) {
        if (!game.RunUntil([&] { return game.IsOpen("UI_GotItem"); }, 1.5)) break;
        game.RunSeconds(0.5);
        game.Tap("UI_GotItem/Btn_Close");
        game.RunSeconds(0.5);
    }
    game.WaitUntilGone("UI_CollectItem", 20);
}

void TapHubCell(Journey& game, std::string_view cell) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_WonderfulActivity"});
    game.WaitFor("UI_Exciting_Activities");
    game.RunSeconds(1.5);
    const std::string name = fmt::format("UI_Exciting_Activities/WonderfulActivity_Ex/{}", cell);
    for (int drag = 0;; ++drag) {
        if (IsReachable(name)) break;
        // One activity to a row: the week's longest list takes a few strokes to its end.
        if (drag == 8) std::cout << game.Describe("UI_Exciting_Activities") << std::endl;
        REQUIRE_MESSAGE(drag < 8, name);
        game.Drag("UI_Exciting_Activities/WonderfulActivity_Ex/ScrollView_Cells", Vec2(0, 180));
        game.RunSeconds(1);
    }
    KeepScreen(fmt::format("Week_Events_{}", cell));
    game.Tap(name);
}

void OpenFromHub(Journey& game, std::string_view cell, std::string_view window) {
    TapHubCell(game, cell);
    game.WaitFor(window, 10);
    game.RunSeconds(1);
}

void Met(Diary& diary, std::string_view feature) {
    CAPTURE(std::string(feature));
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    diary.met.emplace_back(feature);
}

namespace {

/// The board of the first week, from its cell of the hub: a throw of what dice the player holds, and what the piece
/// walks onto taken.
void ThrowDice(Journey& game, Diary& diary) {
    OpenFromHub(game, "FlyingCheckers", "UI_FlyingCheckers");
    KeepScreen(fmt::format("Week_Day{}_DiceBoard", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    // A throw paid with gems spends them on the device before it asks the server; when that request fails, the
    // server has not charged them, and only the next login brings its count back.
    const LogWatch failedThrow("DiceActivity>]  Failed");
    game.Tap("UI_FlyingCheckers/Btn_Throw");
    game.RunSeconds(1);
    // More than one die held: the chooser asks how many to throw at once.
    if (IsReachable("UI_FlyingCheckers/Btn_ContinuousThrow")) game.Tap("UI_FlyingCheckers/Btn_ContinuousThrow");
    const bool paid = game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem"); }, 15);
    KeepScreen(fmt::format("Week_Day{}_DiceThrown", diary.day));
    CHECK(paid);
    TakeShownGoods(game);
    CHECK(PlayerMirror::OfGame().bag != before.bag);
    BackToPlayPage(game);
    if (failedThrow.Count() > 0) PutAwayFor(game, std::chrono::seconds(0));
    Met(diary, "dice board");
}

}  // namespace

std::string FirstReachable(Journey& game, std::string_view window, std::string_view prefix) {
    for (const std::string& line : Split(game.Describe(window), '\n')) {
        const size_t at = line.find(prefix);
        if (at == std::string::npos) continue;
        const std::string name = fmt::format("{}/{}", window, line.substr(at, line.find(' ', at) - at));
        if (IsReachable(name)) return name;
    }
    return {};
}

std::string StartPurchase(Journey& game, std::string_view button, std::string_view buyButton, std::string_view tab) {
    BackToPlayPage(game);
    REQUIRE_MESSAGE(IsReachable(button), std::string(button));
    game.Tap(button);
    game.RunSeconds(1.5);
    const std::string window = game.OpenWindows().back();
    if (!tab.empty()) {
        game.Tap(fmt::format("{}/{}", window, tab));
        game.RunSeconds(1.5);
    }
    KeepScreen(fmt::format("Week_{}", window));
    const std::string buy = FirstReachable(game, window, buyButton);
    REQUIRE_MESSAGE(!buy.empty(), game.Describe(window));
    game.Tap(buy);
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
    return window;
}

void BuyPack(Journey& game, Diary& diary, std::string_view button, std::string_view feature, std::string_view buyButton,
             std::string_view tab) {
    const PlayerMirror before = PlayerMirror::OfGame();
    const std::string window = StartPurchase(game, button, buyButton, tab);
    TakeDelivery(game, diary, window, feature, before);
}

void TakeDelivery(Journey& game, Diary& diary, std::string_view window, std::string_view feature,
                  const PlayerMirror& before) {
    CAPTURE(std::string(window));
    const auto isDelivered = [&] { return game.IsOpen("UI_GotItem") || game.IsOpen("UI_GetNewPlane"); };
    const bool delivered = AwaitDelivery(game, isDelivered);
    KeepScreen(fmt::format("Week_{}_Bought", window));
    CHECK(delivered);
    for (int tap = 0; tap < 6 && game.IsOpen("UI_GetNewPlane"); ++tap) {
        game.RunSeconds(1.5);
        if (IsReachable("UI_GetNewPlane/Btn_Close")) game.Tap("UI_GetNewPlane/Btn_Close");
    }
    TakeShownGoods(game);
    BackToPlayPage(game);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gems != before.gems || after.planes != before.planes || after.bag != before.bag ||
           after.gold != before.gold || after.equipment != before.equipment));
    Met(diary, feature);
}

namespace {

/// The first month card of the hub's tab, bought: it pays by the day, and shows itself active at once. The events
/// button opens the hub with all its tabs; a shortcut such as the fund's shows its own tab alone.
void BuyMonthCard(Journey& game, Diary& diary) {
    const std::string window = StartPurchase(game, "Btn_WonderfulActivity", "Btn_Buy", "LoyaltyCard_Item/CheckBox");
    const auto isActive = [&] { return game.Describe(window).find("\"Active\"") != std::string::npos; };
    const bool active = game.RunUntil(isActive, 30);
    KeepScreen("Week_MonthCard");
    CHECK(active);
    TakeShownGoods(game);
    BackToPlayPage(game);
    Met(diary, "month card");
}

/// The spending tiers of the first week, from their cell of the hub: the tier that the packs bought have reached,
/// claimed.
void ClaimSpendTier(Journey& game, Diary& diary) {
    OpenFromHub(game, "TotalPay", "UI_OfferGift_TotalPay_New");
    KeepScreen("Week_SpendTiers");
    const std::string claim = FirstReachable(game, "UI_OfferGift_TotalPay_New", "Btn_Claim");
    REQUIRE_MESSAGE(!claim.empty(), game.Describe("UI_OfferGift_TotalPay_New"));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap(claim);
    // A claim that the link lost brings nothing, and the player taps again.
    CHECK(game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem"); }, 25));
    TakeShownGoods(game);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gems > before.gems || after.bag != before.bag));
    BackToPlayPage(game);
    Met(diary, "spending tiers");
}

/// The welcome code of the launch notes, typed in the settings' redeem pop-up.
void RedeemCode(Journey& game, Diary& diary) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_Unfold", "Btn_Set"});
    game.WaitFor("UI_Setting");
    game.RunSeconds(0.5);
    game.Tap("UI_Setting/Btn_Redeem");
    game.WaitFor("UI_RedeemCode_Popup");
    game.RunSeconds(0.5);
    game.Tap("UI_RedeemCode_Popup/InputField");
    game.Type("CONTRAIL");
    game.RunSeconds(0.5);
    const int64_t gems = PlayerMirror::OfGame().gems;
    game.Tap("UI_RedeemCode_Popup/Btn_Claim");
    CHECK(game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem"); }, 10));
    KeepScreen("Week_Redeemed");
    TakeShownGoods(game);
    CHECK(PlayerMirror::OfGame().gems == gems + 200);
    BackToPlayPage(game);
    Met(diary, "redeem code");
}

/// The video shop, on the free rewards' tab of the hub: the first offer that a video still pays, watched to its end.
void WatchForReward(Journey& game, Diary& diary) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_WonderfulActivity"});
    game.WaitFor("UI_Exciting_Activities");
    game.RunSeconds(1.5);
    const std::string tab = "UI_Exciting_Activities/FreeRewards_Item/CheckBox";
    for (int step = 0; step < 4 && !IsReachable(tab); ++step) {
        game.Tap("UI_Exciting_Activities/Btn_Right");
        game.RunSeconds(0.5);
    }
    game.Tap(tab);
    game.RunSeconds(1.5);
    KeepScreen("Week_VideoShop");
    const std::string watch = FirstReachable(game, "UI_Exciting_Activities", "Btn_FreeRewardsVideoBuy");
    REQUIRE_MESSAGE(!watch.empty(), game.Describe("UI_Exciting_Activities"));
    const PlayerMirror before = PlayerMirror::OfGame();
    // The store's pretend advertisement, watched to its end. When the reward's request was lost, the offer stays, and
    // the player watches again.
    bool paid = false;
    for (int watched = 0; !paid && watched < 3 && (watched == 0 || IsReachable(watch)); ++watched) {
        game.Tap(watch);
        game.WaitFor("UI_PretendAd/Btn_Confirm");
        game.RunSeconds(0.5);
        game.Tap("UI_PretendAd/Btn_Confirm");
        paid = game.RunUntil([&] { return game.IsOpen("UI_GotItem"); }, 20);
    }
    KeepScreen("Week_VideoWatched");
    CHECK(paid);
    TakeShownGoods(game);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gems != before.gems || after.bag != before.bag || after.gold != before.gold ||
           after.equipment != before.equipment || after.stamina != before.stamina));
    BackToPlayPage(game);
    Met(diary, "video shop");
}

}  // namespace

void UseDraws(Journey& game, Diary& diary) {
    if (diary.day == 3) {
        ThrowDice(game, diary);
        BuyPack(game, diary, "Btn_DynamicOffer", "dynamic offer");
        BuyPack(game, diary, "Btn_DailyLimitedPack", "flash sale");
        // The new player's spending tiers end with the third day.
        ClaimSpendTier(game, diary);
    }
    if (diary.day == 4) {
        BuyPack(game, diary, "Btn_FighterPack", "fighter pack");
        BuyPack(game, diary, "Btn_OfferGift_PiggyBank", "piggy bank", "Btn_PiggyBank");
        RedeemCode(game, diary);
        WatchForReward(game, diary);
        BuyPack(game, diary, "Btn_LevelUpFund", "level fund");
        BuyMonthCard(game, diary);
    }
}

}  // namespace first_week
