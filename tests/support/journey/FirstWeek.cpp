#include "support/journey/FirstWeek.h"

#include <doctest/doctest.h>

#include <cstdlib>
#include <iostream>

#include "engine/core/scene/Scenes.h"
#include "engine/ui/pointer/Pointers.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"

namespace first_week {
namespace {

using namespace playthrough;

/// Prints what a player sees of the menu: the open windows and the buttons that take a touch.
void Look(Journey& game, std::string_view where) {
    if (!std::getenv("CONTRAIL_FIRST_WEEK_LOOK")) return;
    std::cout << "== " << where << ": " << Join(game.OpenWindows(), ", ") << "\n";
    std::vector<std::string> buttons;
    for (const Handle<Node>& top : Scenes::Tops()) {
        (void)top;
    }
    std::cout << game.Describe("UI_MainMenu") << std::endl;
}

/// Closes the window by its own button, as a player does, or by the back key where it has none in reach.
void Close(Journey& game, std::string_view window) {
    for (const char* button : {"Btn_Close", "Btn_Back", "Btn_Return", "Btn_Equip_Close"}) {
        const std::string name = fmt::format("{}/{}", window, button);
        if (IsReachable(name)) {
            game.Tap(name);
            break;
        }
    }
    if (!game.RunUntil([&] { return !game.IsOpen(window); }, 2)) game.PressBack();
    game.WaitUntilGone(window);
}

/// What a goods pop-up shows is taken, and its flight to the counters is waited for.
void TakeGoods(Journey& game) {
    for (int tap = 0; tap < 10 && game.RunUntil([&] { return game.IsOpen("UI_GotItem"); }, 1.5); ++tap) {
        game.RunSeconds(0.5);
        game.Tap("UI_GotItem/Btn_Close");
        game.RunSeconds(0.5);
    }
    game.WaitUntilGone("UI_CollectItem", 20);
}

/// Opens the window from the menu's button.
void Enter(Journey& game, std::string_view button, std::string_view window) {
    TapInTurn(game, {button});
    game.WaitFor(window);
    game.RunSeconds(1);
}

/// Taps each claim button of the window that takes a touch, one at a time, taking what each brings; the number
/// claimed.
int ClaimEach(Journey& game, std::string_view window, std::string_view button = "Btn_Claim") {
    const std::string name = fmt::format("{}/{}", window, button);
    int claimed = 0;
    for (; claimed < 20; ++claimed) {
        const auto reachable = [&] {
            for (const Handle<Node>& node : Journey::FindAll(name))
                if (Pointers::FindReachablePoint(*node)) return true;
            return false;
        };
        if (!game.RunUntil(reachable, 1.5)) break;
        const PlayerMirror before = PlayerMirror::OfGame();
        game.Tap(name);
        game.RunSeconds(1);
        TakeGoods(game);
        // A claim that brought nothing the ledger keeps still counts: points of a task's bar.
        (void)before;
    }
    return claimed;
}

/// Taps each chest of a bar of points in turn: one that the points reach opens and pays, any other shows what it
/// holds, which is put away. The number that paid.
int OpenChests(Journey& game, std::string_view window, std::string_view chest) {
    int paid = 0;
    const size_t count = Journey::FindAll(fmt::format("{}/{}", window, chest)).size();
    for (size_t index = 0; index < count; ++index) {
        const auto chests = Journey::FindAll(fmt::format("{}/{}", window, chest));
        if (index >= chests.size()) break;
        const std::optional<Vec2> point = Pointers::FindReachablePoint(*chests[index]);
        if (!point) continue;
        const std::vector<std::string> before = game.OpenWindows();
        game.TapAt(*point);
        game.RunSeconds(1);
        if (game.IsOpen("UI_GotItem")) {
            TakeGoods(game);
            ++paid;
        }
        for (int put = 0; put < 3 && game.OpenWindows().size() > before.size(); ++put) {
            const std::string top = game.OpenWindows().back();
            if (top == "UI_CollectItem") break;
            Close(game, top);
        }
    }
    return paid;
}

/// The tasks of the day that are done, and the chests of their bar that the points reach.
void ClaimTasks(Journey& game, Diary& diary) {
    Enter(game, "Btn_Task", "UI_Task_Popup");
    Screenshot().Keep("Week_Tasks");
    const int claimed = ClaimEach(game, "UI_Task_Popup");
    CHECK(claimed > 0);
    // On the first Monday the epic lotto and the new player's board both run: the fourth chest pays a lottery ticket.
    CHECK(OpenChests(game, "UI_Task_Popup", "ChestRoot/BtnBox") > 0);
    Screenshot().Keep("Week_TasksClaimed");
    Close(game, "UI_Task_Popup");
    diary.met.push_back("tasks");
}

/// The first week's window: the day's tasks that are done, and its chests.
void ClaimNoviceWeek(Journey& game, Diary& diary) {
    Enter(game, "Btn_Novice7Days", "UI_Novice7Days");
    Screenshot().Keep("Week_Novice");
    for (int group = 0; group < 4; ++group) {
        game.Tap(fmt::format("UI_Novice7Days/Toggle_Group{}", group));
        game.RunSeconds(0.5);
        ClaimEach(game, "UI_Novice7Days/TaskContent");
    }
    (void)OpenChests(game, "UI_Novice7Days", "ChestRoot/BtnBox");
    Screenshot().Keep("Week_NoviceClaimed");
    Close(game, "UI_Novice7Days");
    diary.met.push_back("seven-day event");
}

/// What the base has gathered while the player was away.
void ClaimIdleReward(Journey& game, Diary& diary) {
    Enter(game, "Btn_TimeReward", "UI_TimeReward");
    Screenshot().Keep("Week_IdleReward");
    const int64_t gold = PlayerMirror::OfGame().gold;
    game.Tap("UI_TimeReward/Btn_Claim");
    game.RunSeconds(1);
    TakeGoods(game);
    if (game.IsOpen("UI_TimeReward")) Close(game, "UI_TimeReward");
    CHECK(PlayerMirror::OfGame().gold > gold);
    diary.met.push_back("idle reward");
}

/// The world room of the chat, from the strip on the play page: a line typed and sent, and seen in the room.
void ChatInWorld(Journey& game, Diary& diary) {
    TapInTurn(game, {"Bg_Chat_Minimized"});
    game.WaitFor("UI_Chat_Channel", 20);
    game.RunSeconds(2);
    const std::string line = fmt::format("Day {} over the canyons", diary.met.size());
    game.Tap("UI_Chat_Channel/InputField_Chat");
    game.Type(line);
    game.Tap("UI_Chat_Channel/Btn_Send");
    // The room shows it as a line of its own, once the broker has sent it back.
    const auto shown = [&] {
        const std::string room = game.Describe("UI_Chat_Channel");
        return room.find("\"" + line + "\"") != std::string::npos && room.find("Player") != std::string::npos;
    };
    const bool seen = game.RunUntil(shown, 20);
    Screenshot().Keep("Week_Chat");
    CHECK(seen);
    Close(game, "UI_Chat_Channel");
    diary.met.push_back("world chat");
}

/// The mail of the first day, from the menu's fold: everything in it claimed at once.
void ClaimMail(Journey& game, Diary& diary) {
    TapInTurn(game, {"Btn_Unfold", "Btn_Mail"});
    game.WaitFor("UI_Mail");
    game.RunSeconds(1);
    Screenshot().Keep("Week_Mail");
    if (IsReachable("UI_Mail/Btn_ClaimAll")) {
        game.Tap("UI_Mail/Btn_ClaimAll");
        game.RunSeconds(1);
        TakeGoods(game);
        diary.met.push_back("mail");
    }
    Close(game, "UI_Mail");
}

/// The first hour: the first battle, the first lessons, the shop's gems and chests, to the fifth stage.
void FirstHour(Journey& game, Diary& diary) {
    LearnFirstLessons(game);
    diary.taught = {"Afk", "Afk_To_Battle", "OpenBox", "Equip"};
    FollowLessonsOnReturn(game, diary.taught, "Week_BeforeStage2");
    LearnTalents(game, "Week_BeforeStage2");
    BuyGemsInShop(game);
    BuyChestsUntilTriple(game);
    FlyStage(game, "Week_Stage2", true);
    FollowLessonsOnReturn(game, diary.taught, "Week_AfterStage2");
    for (int flight = 0; flight < 6 && PlayerMirror::OfGame().stage < 5; ++flight) {
        const std::string shot = fmt::format("Week_Stage{}_{}", PlayerMirror::OfGame().stage, flight);
        LearnTalents(game, shot);
        FlyStage(game, shot);
        FollowLessonsOnReturn(game, diary.taught, shot);
    }
    REQUIRE(PlayerMirror::OfGame().stage >= 5);
    diary.met.push_back("campaign");
}

}  // namespace

void FirstDay(Journey& game, Diary& diary) {
    FirstHour(game, diary);
    Look(game, "after the first hour");
    ClaimTasks(game, diary);
    ClaimNoviceWeek(game, diary);
    ClaimIdleReward(game, diary);
    ClaimMail(game, diary);
    ChatInWorld(game, diary);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    if (std::getenv("CONTRAIL_FIRST_WEEK_PROBE")) {
        for (const char* button :
             {"Btn_Task", "Btn_DailyActivities", "Btn_WonderfulActivity", "Btn_Novice7Days", "Btn_TimeReward",
              "Btn_FormationCruise", "Btn_MopUp", "Btn_FirstPayment", "Btn_FighterPack", "Btn_DailyLimitedPack",
              "Btn_LevelUpFund", "Btn_Holiday_Christmas", "Btn_OfferGift_PiggyBank", "Btn_Unfold"}) {
            const std::vector<std::string> before = game.OpenWindows();
            try {
                game.Tap(button);
                game.RunSeconds(2);
                std::cout << "#### " << button << " opens " << Join(game.OpenWindows(), ", ") << "\n";
                for (const std::string& window : game.OpenWindows())
                    if (window != "UI_MainMenu") std::cout << game.Describe(window);
                if (std::string_view(button) == "Btn_Unfold") std::cout << game.Describe("UI_MainMenu");
                for (int back = 0; back < 4 && game.OpenWindows() != before; ++back) {
                    Close(game, game.OpenWindows().back());
                    game.RunSeconds(1);
                }
            } catch (const JourneyError& error) {
                std::cout << "#### " << button << " fails: " << error.what() << "\n";
            }
        }
    }
}

std::vector<std::string> Play(Journey& game, Diary& diary) {
    FirstDay(game, diary);
    return CheckLedgerMirrorsGame();
}

}  // namespace first_week
