#include "support/journey/FirstWeekStore.h"

#include <doctest/doctest.h>

#include <algorithm>

#include "engine/core/base/Strings.h"
#include "engine/ui/text/Text.h"
#include "support/KeepScreen.h"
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

/// The first pack of the daily gift tab, bought once: it stays on the tab with one purchase of the day fewer.
void BuyDailyGift(Journey& game, Diary& diary) {
    OpenHubTab(game, "DailyGift_Item");
    KeepScreen(fmt::format("Week_Day{}_DailyGift", diary.day));
    const std::string card = fmt::format("{}/DailyGift1", kHub);
    const size_t cards = Journey::FindAll(card).size();
    const PlayerMirror before = PlayerMirror::OfGame();
    PayAtStore(game, FirstReachable(game, std::string(kHub), "Btn_Buy_re_0"));
    TakeDelivery(game, diary, kHub, "daily gift", before);
    // Each pack sells three times a day.
    OpenHubTab(game, "DailyGift_Item");
    CHECK(Journey::FindAll(card).size() == cards);
    std::vector<std::string> left;
    for (const Handle<Node>& label : Journey::FindAll(card + "/Text_PurchaseIimit"))
        left.push_back(label->GetComponent<Text>()->GetText());
    CAPTURE(engine::Join(left, ", "));
    CHECK(std::ranges::count_if(left, [](const std::string& text) { return text.ends_with("2/3"); }) == 1);
    CHECK(std::ranges::count_if(left, [](const std::string& text) { return text.ends_with("3/3"); }) + 1 ==
          std::ssize(left));
    BackToPlayPage(game);
}

/// The first monthly pack of its tab: its one free choice made from the options, then bought, and shown as bought.
void BuyMonthlyPack(Journey& game, Diary& diary) {
    OpenHubTab(game, "Monthly_Pack_Item");
    KeepScreen(fmt::format("Week_Day{}_MonthlyPacks", diary.day));
    CHECK(!IsReachable(fmt::format("{}/Btn_Buy_re_3", kHub)));
    game.Tap(FirstReachable(game, std::string(kHub), "Bg_Item1"));
    REQUIRE(game.RunUntil([] { return IsReachable("Selected_Custom/Mask_Selected_Ex"); }, 5));
    game.Tap("Selected_Custom/Mask_Selected_Ex");
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_MonthlyPackChoice", diary.day));
    game.Tap("Selected_Custom/Btn_Confirm");
    game.RunSeconds(1);
    const PlayerMirror before = PlayerMirror::OfGame();
    PayAtStore(game, FirstReachable(game, std::string(kHub), "Btn_Buy_re_3"));
    // The card says so at once, under the goods that it brought.
    const auto isBought = [&] { return game.Describe(kHub).find("Btn_Buyed_re_0") != std::string::npos; };
    CHECK(game.RunUntil(isBought, 30));
    TakeDelivery(game, diary, kHub, "monthly pack", before);
}

/// The shop page, from its tab, slid until the control is in reach.
void OpenShopAt(Journey& game, std::string_view control) {
    BackToPlayPage(game);
    TapInTurn(game, {"Icon1"});
    game.RunSeconds(1);
    ScrollTo(game, control, {360.f, 900.f}, {360.f, 400.f});
}

/// The weekly tasks that are done, claimed at once on their tab of the task window: each pays the week's tokens.
void ClaimWeeklyTasks(Journey& game, Diary& diary) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_Task"});
    game.WaitFor("UI_Task_Popup", 10);
    game.RunSeconds(1);
    game.Tap("UI_Task_Popup/Toggle_Weekly");
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_WeeklyTasks", diary.day));
    // By the fifth day the logins of the week are done, and the campaign's sorties or kills soon after.
    REQUIRE(IsReachable("UI_Task_Popup/Btn_GetAll_Weekly"));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_Task_Popup/Btn_GetAll_Weekly");
    game.RunSeconds(1);
    (void)game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem") || PlayerMirror::OfGame().bag != before.bag; },
                                 10);
    TakeShownGoods(game);
    CHECK(PlayerMirror::OfGame().bag != before.bag);
    BackToPlayPage(game);
    Met(diary, "weekly tasks");
}

/// The token store, from its row on the shop page: the first offer that the week's tokens pay for, exchanged once.
void ExchangeTokens(Journey& game, Diary& diary) {
    OpenShopAt(game, "Page_Shop/Btn_VantorToken");
    game.Tap("Page_Shop/Btn_VantorToken");
    game.WaitFor("UI_VantorToken_ExchangeStore", 10);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_TokenStore", diary.day));
    const std::string exchange = FirstReachable(game, "UI_VantorToken_ExchangeStore", "Btn_Exchange");
    // An offer takes a touch only while the tokens held pay for it.
    REQUIRE_MESSAGE(!exchange.empty(), game.Describe("UI_VantorToken_ExchangeStore"));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap(exchange);
    REQUIRE(game.RunUntil([] { return IsReachable("UI_VantorToken_ExchangeStore/Btn_Redeem"); }, 5));
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_TokenExchange", diary.day));
    game.Tap("UI_VantorToken_ExchangeStore/Btn_Redeem");
    game.RunSeconds(1.5);
    TakeShownGoods(game);
    KeepScreen(fmt::format("Week_Day{}_TokensExchanged", diary.day));
    CHECK(PlayerMirror::OfGame().bag != before.bag);
    BackToPlayPage(game);
    TapInTurn(game, {"Icon3"});
    Met(diary, "token store");
}

/// The next stage lost twice, as a careless player loses it, and the boost pack that the second loss puts on the play
/// page bought from its button.
void BuyBoostPack(Journey& game, Diary& diary) {
    for (int loss = 0; loss < 2; ++loss) {
        const std::string shot = fmt::format("Week_Day{}_Lost{}", diary.day, loss);
        BackToPlayPage(game);
        StartStage(game, shot);
        FlyBattleToItsEnd(game, shot, false);
        FollowLessonsOnReturn(game, diary.taught, shot);
    }
    // It opened by itself, and was put away.
    BackToPlayPage(game);
    CHECK(game.RunUntil([] { return IsReachable("Btn_OfferGift_BoostPack"); }, 5));
    BuyPack(game, diary, "Btn_OfferGift_BoostPack", "boost pack");
    CHECK(!IsReachable("Btn_OfferGift_BoostPack"));
}

/// The first gift of the shop page's stage offers, bought from its card.
void BuyStageGift(Journey& game, Diary& diary) {
    OpenShopAt(game, "Page_Shop/Bg_Gift");
    KeepScreen(fmt::format("Week_Day{}_StageGifts", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    PayAtStore(game, FirstReachable(game, "Page_Shop", "Bg_Gift"));
    TakeDelivery(game, diary, "Page_Shop", "stage gift", before);
}

/// The player's own pack of the shop page: both choices of its first pack made from their options, then bought.
void BuyCustomGift(Journey& game, Diary& diary) {
    OpenShopAt(game, "Page_Shop/Bg_Custom");
    game.Tap("Page_Shop/Bg_Custom");
    game.WaitFor("UI_OfferGift_Custom", 10);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_CustomGift", diary.day));
    game.Tap(FirstReachable(game, "UI_OfferGift_Custom", "Item_Select"));
    game.WaitFor("UI_OfferGift_Custom_Selected", 10);
    constexpr std::string_view kChoice = "UI_OfferGift_Custom_Selected";
    for (int slot = 0; slot < 2; ++slot) {
        REQUIRE(game.RunUntil([&] { return IsReachable(fmt::format("{}/Mask_Selected", kChoice)); }, 5));
        game.Tap(fmt::format("{}/Mask_Selected", kChoice));
        game.RunSeconds(0.5);
        if (slot == 0 && IsReachable(fmt::format("{}/Btn_Next", kChoice))) {
            game.Tap(fmt::format("{}/Btn_Next", kChoice));
            game.RunSeconds(0.5);
        }
    }
    KeepScreen(fmt::format("Week_Day{}_CustomGiftChosen", diary.day));
    game.Tap(fmt::format("{}/Btn_Confirm", kChoice));
    game.WaitUntilGone(kChoice);
    game.RunSeconds(1);
    const PlayerMirror before = PlayerMirror::OfGame();
    PayAtStore(game, FirstReachable(game, "UI_OfferGift_Custom", "Btn_Buy"));
    TakeDelivery(game, diary, "UI_OfferGift_Custom", "custom gift", before);
}

/// Goods that gems buy on the shop page, from the control's tap: the gems go, and the goods show in the game.
void BuyForGems(Journey& game, Diary& diary, std::string_view control, std::string_view feature) {
    OpenShopAt(game, control);
    game.RunSeconds(0.5);
    const std::string shot = fmt::format("Week_Day{}_{}", diary.day, control.substr(control.find('/') + 1));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap(control);
    // A larger spending of gems asks first.
    const auto isPaid = [&] {
        if (IsReachable("UI_Tips_SpendGem/Btn_Confirm")) {
            KeepScreen(shot + "_Ask");
            game.Tap("UI_Tips_SpendGem/Btn_Confirm");
        }
        return game.IsOpen("UI_GotItem") || PlayerMirror::OfGame().gems < before.gems;
    };
    bool paid = game.RunUntilTapBrings(isPaid, 10);
    // A purchase whose request was lost took nothing, and the asking window that the tap opened has gone with it: the
    // player taps the goods again.
    for (int again = 0; !paid && again < 2 && IsReachable(control); ++again) {
        game.Tap(control);
        paid = game.RunUntilTapBrings(isPaid, 10);
    }
    CHECK(paid);
    KeepScreen(shot);
    TakeShownGoods(game);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK(after.gems < before.gems);
    CHECK((after.gold > before.gold || after.bag != before.bag || after.equipment != before.equipment));
    Met(diary, feature);
}

/// The equipment mall of the shop page: the first piece put in the cart, and the cart bought with gems.
void BuyInMall(Journey& game, Diary& diary) {
    OpenShopAt(game, "Page_Shop/Bg_ShoppingMall");
    game.Tap("Page_Shop/Bg_ShoppingMall");
    game.WaitFor("UI_Shop_Mall", 10);
    game.RunSeconds(1);
    REQUIRE(game.RunUntil([] { return IsReachable("UI_Shop_Mall/BtnPlus"); }, 5));
    game.Tap("UI_Shop_Mall/BtnPlus");
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_Mall", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_Shop_Mall/Btn_BuyEquip");
    CHECK(game.RunUntilTapBrings([&] { return PlayerMirror::OfGame().equipment != before.equipment; }, 10));
    game.RunSeconds(1);
    TakeShownGoods(game);
    CHECK(PlayerMirror::OfGame().gems < before.gems);
    BackToPlayPage(game);
    Met(diary, "equipment mall");
}

/// Stamina bought with gems, from the top bar's button beside it.
void BuyStamina(Journey& game, Diary& diary) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_Sp_Add"});
    game.WaitFor("UI_BuyEnergy_Popup/Btn_GemBuy", 10);
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_BuyStamina", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_BuyEnergy_Popup/Btn_GemBuy");
    CHECK(game.RunUntilTapBrings([&] { return PlayerMirror::OfGame().stamina > before.stamina; }, 10));
    game.RunSeconds(1);
    if (game.IsOpen("UI_BuyEnergy_Popup")) BackToPlayPage(game);
    CHECK(PlayerMirror::OfGame().gems < before.gems);
    Met(diary, "stamina for gems");
}

/// A pack of the holiday's own shop strip, while Christmas runs: the first pack of stockings, bought at the store.
void BuyHolidayPack(Journey& game, Diary& diary) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_Holiday_Christmas"});
    game.WaitFor("UI_Holiday_Christmas", 10);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_HolidayPacks", diary.day));
    const std::string buy = FirstReachable(game, "UI_Holiday_Christmas", "Btn_BuyStocking");
    REQUIRE_MESSAGE(!buy.empty(), game.Describe("UI_Holiday_Christmas"));
    const PlayerMirror before = PlayerMirror::OfGame();
    PayAtStore(game, buy);
    TakeDelivery(game, diary, "UI_Holiday_Christmas", "holiday pack", before);
}

/// The first plane pack of the shop page's strip of planes, bought from its card: the plane comes with it.
void BuyPlanePack(Journey& game, Diary& diary) {
    constexpr std::string_view kCard = "Page_Shop/PlanePack_Sage/Bg_PlanePack";
    OpenShopAt(game, kCard);
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_PlanePacks", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    PayAtStore(game, kCard);
    TakeDelivery(game, diary, "Page_Shop", "plane pack", before);
    CHECK(PlayerMirror::OfGame().planes != before.planes);
}

}  // namespace

void BuyStorePacks(Journey& game, Diary& diary) {
    if (diary.day == 2) {
        BuyDailyGift(game, diary);
        BuyMonthlyPack(game, diary);
        BuyHolidayPack(game, diary);
    }
    if (diary.day == 5) {
        ClaimWeeklyTasks(game, diary);
        ExchangeTokens(game, diary);
        BuyBoostPack(game, diary);
    }
    if (diary.day == 6) {
        BuyStageGift(game, diary);
        BuyCustomGift(game, diary);
        BuyForGems(game, diary, "Page_Shop/Btn_BuyCoin_1", "gold crate");
        BuyForGems(game, diary, "Page_Shop/Btn_BuyItem_0", "gem shop");
        BuyInMall(game, diary);
        BuyPlanePack(game, diary);
        TapInTurn(game, {"Icon3"});
        BuyStamina(game, diary);
    }
}

}  // namespace first_week
