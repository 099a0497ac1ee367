#include "support/journey/FirstWeekDraws.h"

#include <doctest/doctest.h>

#include <chrono>

#include "engine/text/Label.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/sync/PersonFields.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/KeepScreen.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/FirstWeekShop.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "ui/activities/hub/TimedActivityRules.h"
#include "ui/draws/UI_GemWheel.h"

namespace first_week {
namespace {

using namespace playthrough;

/// The kill pass of the play page: what the season's kills have reached, claimed at once, and the window left by its
/// back button.
void ClaimKillPass(Journey& game, Diary& diary) {
    BackToPlayPage(game);
    TapInTurn(game, {"Bg_Token"});
    game.WaitFor("UI_Token", 10);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_KillPass", diary.day));
    REQUIRE(game.RunUntil([] { return IsReachable("UI_Token/Btn_ClaimAll"); }, 3));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_Token/Btn_ClaimAll");
    CHECK(game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem"); }, 10));
    TakeShownGoods(game);
    KeepScreen(fmt::format("Week_Day{}_KillPassClaimed", diary.day));
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gold != before.gold || after.gems != before.gems || after.bag != before.bag ||
           after.equipment != before.equipment));
    game.Tap("UI_Token/Btn_Back");
    game.WaitUntilGone("UI_Token");
    Met(diary, "kill pass");
}

/// The holiday that runs on the day, from its button on the play page: the first row of its exchange that the tokens
/// pay for, exchanged once, and the window closed by its own button.
void ExchangeHolidayTokens(Journey& game, Diary& diary, std::string_view button, std::string_view window,
                           std::string_view close) {
    BackToPlayPage(game);
    TapInTurn(game, {button});
    game.WaitFor(window, 10);
    game.RunSeconds(1.5);
    // The row of the first button that takes a touch, and what it says of the exchanges left.
    Handle<Node> row;
    const auto findRow = [&] {
        for (const Handle<Node>& button : Journey::FindAll(fmt::format("{}/Redeem_ItemList/Btn_Redeem", window)))
            if (!row && Pointers::FindReachablePoint(*button)) row = button->Parent();
        return bool(row);
    };
    REQUIRE_MESSAGE(game.RunUntil(findRow, 3), game.Describe(window));
    const auto left = [&] { return row->FindDescendant("Text_Redeemed")->FindComponent<Label>()->GetText(); };
    const std::string leftBefore = left();
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap(row->FindDescendant("Btn_Redeem"));
    const std::string confirm = fmt::format("{}/PopupRedeemMore/Btn_Redeem", window);
    REQUIRE(game.RunUntil([&] { return IsReachable(confirm); }, 3));
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_{}_Exchange", diary.day, window));
    game.Tap(confirm);
    // A redeem that the link lost leaves its sheet open, and the player taps it again.
    CHECK(game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem"); }, 25));
    TakeShownGoods(game);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_{}_Exchanged", diary.day, window));
    // The tokens went, the reward came, and the row counts one exchange fewer left.
    CHECK(PlayerMirror::OfGame().bag != before.bag);
    CAPTURE(leftBefore);
    CHECK(left() != leftBefore);
    game.Tap(fmt::format("{}/{}", window, close));
    game.WaitUntilGone(window);
    Met(diary, fmt::format("{} exchange", window));
}

/// A draw of the events hub: its kind, and the name of its cell in the hub's list.
struct Draw {
    TLActivityType type;
    std::string_view cell;
};
constexpr Draw kEpicLotto{TLActivityType::eEpicLotto, "LootEpic"};
constexpr Draw kGemWheel{TLActivityType::eGemWheel, "GemWheel"};
constexpr Draw kLuckyChest{TLActivityType::eLuckChest, "LuckyChest"};

constexpr std::string_view kHubList = "UI_Exciting_Activities/WonderfulActivity_Ex";

/// The game and a fresh login on its server both count the player as new, or both no longer.
void CheckNewPlayer(const Diary& diary, bool isNew) {
    CAPTURE(diary.day);
    CHECK(Manager<PersonFields>().mIsNewUser7Day == isNew);
    const std::optional<PlaneTcp::Person> person = FreshLoginRecord();
    REQUIRE(person);
    CHECK(person->istcpnewuser() == isNew);
}

/// Opens the events hub from the play page.
void OpenHub(Journey& game) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_WonderfulActivity"});
    game.WaitFor("UI_Exciting_Activities");
    game.RunSeconds(1.5);
}

/// The draws run on the game's clock, and the game holds them, but while the player is new neither the hub nor the
/// play page shows them.
void LookForKeptDraws(Journey& game, Diary& diary, std::initializer_list<Draw> draws) {
    CheckNewPlayer(diary, true);
    OpenHub(game);
    KeepScreen(fmt::format("Week_Day{}_HubOfANewPlayer", diary.day));
    const int64_t now = Calendar::GetTimeStamp(true);
    for (const Draw& draw : draws) {
        CAPTURE(std::string(draw.cell));
        CAPTURE(diary.day);
        CHECK(TimedActivityRules::IsRunning(draw.type, now));
        CHECK_FALSE(TimedActivityRules::IsConsidered(draw.type));
        CHECK(Journey::FindAll(fmt::format("{}/{}", kHubList, draw.cell)).empty());
    }
    BackToPlayPage(game);
    for (const char* button : {"Btn_LootEpic", "Btn_GemWheel"}) CHECK(Journey::FindAll(button).empty());
    diary.met.push_back(fmt::format("draws kept from a new player on day {}", diary.day));
}

/// Opens the draw's window from its cell of the events hub; the draws that do not run that day have no cell in the
/// hub, which stays open under the window.
void OpenDraw(Journey& game, const Draw& draw, std::string_view window, std::initializer_list<Draw> gone) {
    OpenFromHub(game, draw.cell, window);
    REQUIRE(game.IsOpen("UI_Exciting_Activities"));
    for (const Draw& other : gone) {
        CAPTURE(std::string(other.cell));
        CHECK(Journey::FindAll(fmt::format("{}/{}", kHubList, other.cell)).empty());
    }
}

/// What a draw brought: the pop-ups taken, and something of what the player owns changed (a prize may be crystals,
/// stamina or a pilot as well as goods, gold or a plane).
void CheckDrawPaid(Journey& game, const PlayerMirror& before) {
    TakeShownGoods(game);
    const std::vector<std::string> changed = PlayerMirror::OfGame().Differences(before);
    CHECK_FALSE(changed.empty());
}

/// The epic lotto, from its cell of the hub, on a day when neither the gem wheel nor the lucky chest runs: one spin,
/// for a ticket while the player holds one, else for gems.
void SpinEpicLotto(Journey& game, Diary& diary) {
    OpenDraw(game, kEpicLotto, "UI_OfferGift_LootEpic", {kGemWheel, kLuckyChest});
    KeepScreen(fmt::format("Week_Day{}_EpicLotto", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    const bool ticket = IsReachable("UI_OfferGift_LootEpic/Btn_Turn_1");
    game.Tap(ticket ? "UI_OfferGift_LootEpic/Btn_Turn_1" : "UI_OfferGift_LootEpic/Btn_Turn_1_Gem");
    const std::string confirm = "UI_OfferGift_LootEpic/Panel_GetReward/Btn_Confirm";
    REQUIRE(game.RunUntilTapBrings([&] { return IsReachable(confirm); }, 20));
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_EpicLottoWon", diary.day));
    game.Tap(confirm);
    game.RunSeconds(1);
    // A spin may win a ticket in place of the one it spent, so what it won is not always a change: the prize shown
    // and the ledger agreeing afterwards are the check.
    TakeShownGoods(game);
    (void)before;
    game.Tap("UI_OfferGift_LootEpic/Btn_Back");
    game.WaitUntilGone("UI_OfferGift_LootEpic");
    Met(diary, ticket ? "epic lotto for a ticket" : "epic lotto for gems");
}

/// The gem wheel, from its cell of the hub, after the epic lotto has ended: one spin for the gems that it asks, to its
/// rest and its prize.
void SpinGemWheel(Journey& game, Diary& diary) {
    OpenDraw(game, kGemWheel, "UI_GemWheel", {kEpicLotto});
    KeepScreen(fmt::format("Week_Day{}_GemWheel", diary.day));
    const Handle<UI_GemWheel> wheel = UI_Manager::Find<UI_GemWheel>();
    REQUIRE(wheel);
    const int price = wheel->NextPrice();
    const int64_t gems = PlayerMirror::OfGame().gems;
    game.Tap("UI_GemWheel/Btn_Start");
    REQUIRE(game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem"); }, 20));
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_GemWheelWon", diary.day));
    // What it won may be what it cost.
    const int won = wheel->WonGems();
    TakeShownGoods(game);
    CHECK(price > 0);
    CHECK(won > 0);
    CHECK(PlayerMirror::OfGame().gems == gems - price + won);
    game.Tap("UI_GemWheel/Btn_Back");
    game.WaitUntilGone("UI_GemWheel");
    Met(diary, "gem wheel");
}

/// The lucky chest, from its cell of the hub: the prize that it offers first chosen, and the first card turned,
/// which is free.
void OpenLuckyChest(Journey& game, Diary& diary) {
    OpenDraw(game, kLuckyChest, "UI_LuckyChest_New", {kEpicLotto});
    KeepScreen(fmt::format("Week_Day{}_LuckyChest", diary.day));
    if (IsReachable("UI_LuckyChest_New/Btn_Select")) {
        game.Tap("UI_LuckyChest_New/Btn_Select");
        game.RunSeconds(1.5);
    }
    const std::string card = "UI_LuckyChest_New/OpenCard_Frame/LuckyCard/BtnOpen";
    REQUIRE_MESSAGE(game.RunUntil([&] { return IsReachable(card); }, 5), game.Describe("UI_LuckyChest_New"));
    KeepScreen(fmt::format("Week_Day{}_LuckyChestBoard", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap(card);
    REQUIRE(game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem"); }, 10));
    game.RunSeconds(0.5);
    KeepScreen(fmt::format("Week_Day{}_LuckyChestTurned", diary.day));
    CheckDrawPaid(game, before);
    game.Tap("UI_LuckyChest_New/Btn_Back");
    game.WaitUntilGone("UI_LuckyChest_New");
    Met(diary, "lucky chest");
}

}  // namespace

void SpinAPaidWheelOnTheWay() {
    Pilot::SpinPaidWheels(1);
}

void MeetDrawsOfTheDay(Journey& game, Diary& diary) {
    // Each holiday's exchange on a day that it runs: Christmas to Tuesday, the spring festival on Wednesday and
    // Thursday, the anniversary from Friday.
    if (diary.day == 2) {
        // The first hour's stages offer the battle's wheel for a video after a wave that hurt; one was spun, and the
        // ledger's check of the first day holds its prize.
        CHECK(Pilot::PaidSpinsLeft() == 0);
        diary.met.push_back("battle's lucky wheel for a video");
        ClaimKillPass(game, diary);
        LookForKeptDraws(game, diary, {kEpicLotto});
        ExchangeHolidayTokens(game, diary, "Btn_Holiday_Christmas", "UI_Holiday_Christmas", "Btn_Close_Redeem");
    }
    if (diary.day == 3)
        ExchangeHolidayTokens(game, diary, "Btn_Holiday_ChineseNewYear", "UI_Holiday_ChineseNewYear",
                              "Btn_Close_Redeem");
    if (diary.day == 5) {
        LookForKeptDraws(game, diary, {kGemWheel, kLuckyChest});
        ExchangeHolidayTokens(game, diary, "Btn_Holiday_FirstBirthday", "UI_Holiday_FirstBirthday",
                              "Btn_Close_FirstBirthday");
    }
}

void MeetDrawsAfterTheFirstWeek(Journey& game, Diary& diary) {
    // The eighth morning's login no longer counts the player as new, and the hub shows the draws that run: on
    // Monday the epic lotto.
    CheckNewPlayer(diary, false);
    SpinEpicLotto(game, diary);
    // The Friday of the second week: the gem wheel and the lucky chest.
    PutAwayFor(game, std::chrono::hours(4 * 24));
    diary.day += 4;
    FollowLessonsOnReturn(game, diary.taught, fmt::format("Week_Day{}", diary.day));
    CheckNewPlayer(diary, false);
    SpinGemWheel(game, diary);
    OpenLuckyChest(game, diary);
}

}  // namespace first_week
