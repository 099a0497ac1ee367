#include "support/journey/FirstWeek.h"

#include <doctest/doctest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/LocalServer.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/pointer/Pointers.h"
#include "support/KeepScreen.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeekDraws.h"
#include "support/journey/FirstWeekHome.h"
#include "support/journey/FirstWeekModes.h"
#include "support/journey/FirstWeekShop.h"
#include "support/journey/FirstWeekStore.h"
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

/// With CONTRAIL_FIRST_WEEK_LOOK set, prints where the ledger and the game disagree after a step of the day.
void Trace(const Diary& diary, std::string_view step) {
    if (std::getenv("CONTRAIL_FIRST_WEEK_LOOK"))
        std::cout << "day " << diary.day << ", " << step << ": " << Join(CheckLedgerMirrorsGame(), "; ") << std::endl;
}

/// Closes the window by its own button, as a player does, or by the back key where it has none in reach.
void Close(Journey& game, std::string_view window) {
    for (const char* button : {"Btn_Close", "Btn_Back", "Btn_Return", "Btn_Equip_Close"}) {
        const std::string name = fmt::format("{}/{}", window, button);
        if (!Journey::FindAll(name).empty()) {
            // What opens over the window by itself is put away on the way.
            try {
                game.Tap(name);
            } catch (const JourneyError&) {
                KeepScreen(fmt::format("Week_Covered_{}", window));
                throw;
            }
            break;
        }
    }
    if (!game.RunUntil([&] { return !game.IsOpen(window); }, 2)) game.PressBack();
    game.WaitUntilGone(window);
}

/// What a goods pop-up shows is taken, and its flight to the counters is waited for.
void TakeGoods(Journey& game) {
    for (int tap = 0; tap < 10; ++tap) {
        const auto isShown = [&] {
            return game.IsOpen("UI_GotItem") || IsReachable("UI_SelfSelectRewards/Btn_Confirm") ||
                   IsReachable("Panel_ChooseEquip/Btn_Choose");
        };
        if (!game.RunUntil(isShown, 1.5)) break;
        game.RunSeconds(0.5);
        // A card that lets the player choose an epic piece is spent on the first one that it offers.
        if (IsReachable("UI_SelfSelectRewards/Btn_Confirm")) {
            KeepScreen("Week_SelfSelect");
            game.Tap("UI_SelfSelectRewards/Btn_Confirm");
        } else if (IsReachable("Panel_ChooseEquip/Btn_Choose")) {
            KeepScreen("Week_ChooseEpic");
            game.Tap("Panel_ChooseEquip/Btn_Choose");
        } else {
            game.Tap("UI_GotItem/Btn_Close");
        }
        game.RunSeconds(0.5);
    }
    game.WaitUntilGone("UI_CollectItem", 20);
}

/// Closes what is open over the menu, the last opened first, as a player goes back to the play page; a battle's end
/// leads back to the windows that started it.
void BackToMenu(Journey& game) {
    for (int close = 0; close < 6; ++close) {
        const std::vector<std::string> open = game.OpenWindows();
        if (open.empty() || open.back() == "UI_MainMenu") return;
        Close(game, open.back());
        game.RunSeconds(0.5);
    }
}

/// Opens the window from the menu's button.
void Enter(Journey& game, std::string_view button, std::string_view window) {
    // What the menu brings back by itself settles first, and the curtain of a return from battle rises.
    game.RunSeconds(1);
    game.WaitUntilGone("UI_LoadingSpine", 30);
    if (!game.OpenWindows().empty() && game.OpenWindows().back() == window) return;
    BackToMenu(game);
    TapInTurn(game, {button});
    // A window that asks the server first stays shut when its request fails: the player taps again.
    for (int again = 0; again < 2; ++again) {
        AwaitAnswer(game);
        if (game.IsOpen(window) || game.OpenWindows().empty() || game.OpenWindows().back() != "UI_MainMenu") break;
        TapInTurn(game, {button});
    }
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
        game.Tap(chests[index]);
        // A chest whose request the link lost opens nothing, and the player taps it again.
        (void)game.RunUntilTapBrings([&] { return game.OpenWindows() != before; }, 5);
        AwaitAnswer(game);
        if (game.IsOpen("UI_GotItem") || IsReachable("Panel_ChooseEquip/Btn_Choose")) {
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

/// The timed boxes that battles have put into the play page's slots: each ready one opened, and the next locked one
/// set unlocking, until none is left or the one unlocking would take longer than a player waits.
void OpenBoxSlots(Journey& game, Diary& diary) {
    bool opened = false;
    for (int round = 0; round < 12; ++round) {
        bool acted = false;
        for (int slot = 0; slot < 4; ++slot) {
            const std::string name = fmt::format("Slot{}", slot);
            if (!IsReachable(name)) continue;
            game.Tap(name);
            // A ready box opens once the server has said what it holds, which a slow link puts off.
            AwaitAnswer(game);
            if (game.IsOpen("UI_OpenTimeLimitBox")) {
                // Its goods come one a tap once the server has answered, which a slow link puts off: the player
                // taps on for as long as a player waits, not for a count of taps.
                for (double waited = 0.;
                     waited < 30. && !game.IsOpen("UI_GotItem") && game.IsOpen("UI_OpenTimeLimitBox"); waited += 1.5) {
                    game.RunSeconds(1.5);
                    if (IsReachable("UI_OpenTimeLimitBox/Panel")) game.Tap("UI_OpenTimeLimitBox/Panel");
                }
                TakeGoods(game);
                acted = opened = true;
            } else if (game.IsOpen("UI_UnlockChest")) {
                if (IsReachable("Chest_Unlock/Btn_Unlock")) {
                    game.Tap("Chest_Unlock/Btn_Unlock");
                    acted = true;
                } else {
                    // Its background takes the tap that leaves it; it has no button of its own for that.
                    game.Tap("UI_UnlockChest/Panel");
                }
                game.WaitUntilGone("UI_UnlockChest");
            }
        }
        if (!acted) break;
        // A supply box unlocks in a few seconds.
        game.RunSeconds(6);
    }
    if (opened && std::ranges::count(diary.met, "timed boxes") == 0) diary.met.push_back("timed boxes");
}

/// The tasks of the day that are done, and the chests of their bar that the points reach.
void ClaimTasks(Journey& game, Diary& diary) {
    Enter(game, "Btn_Task", "UI_Task_Popup");
    KeepScreen(fmt::format("Week_Day{}_Tasks", diary.day));
    const int claimed = ClaimEach(game, "UI_Task_Popup");
    CAPTURE(diary.day);
    CHECK(claimed > 0);
    // On the first Monday the epic lotto and the new player's board both run: the fourth chest pays a lottery ticket.
    CHECK(OpenChests(game, "UI_Task_Popup", "ChestRoot/BtnBox") > 0);
    KeepScreen(fmt::format("Week_Day{}_TasksClaimed", diary.day));
    Close(game, "UI_Task_Popup");
    diary.met.push_back("tasks");
}

/// The first week's window: the day's tasks that are done, and its chests.
void ClaimNoviceWeek(Journey& game, Diary& diary) {
    Enter(game, "Btn_Novice7Days", "UI_Novice7Days");
    KeepScreen(fmt::format("Week_Day{}_Novice", diary.day));
    for (int group = 0; group < 4; ++group) {
        game.Tap(fmt::format("UI_Novice7Days/Toggle_Group{}", group));
        game.RunSeconds(0.5);
        ClaimEach(game, "UI_Novice7Days/TaskContent");
    }
    (void)OpenChests(game, "UI_Novice7Days", "ChestRoot/BtnBox");
    KeepScreen(fmt::format("Week_Day{}_NoviceClaimed", diary.day));
    Close(game, "UI_Novice7Days");
    diary.met.push_back("seven-day event");
}

/// What the base has gathered while the player was away.
void ClaimIdleReward(Journey& game, Diary& diary) {
    Enter(game, "Btn_TimeReward", "UI_TimeReward");
    KeepScreen(fmt::format("Week_Day{}_IdleReward", diary.day));
    const int64_t gold = PlayerMirror::OfGame().gold;
    CAPTURE(diary.day);
    // The window goes at the tap, and the goods fly in once the server has answered: a claim that the link lost
    // brings nothing, and the player opens the window again.
    for (int claim = 0; claim < 3; ++claim) {
        if (claim > 0) Enter(game, "Btn_TimeReward", "UI_TimeReward");
        game.Tap("UI_TimeReward/Btn_Claim");
        if (game.RunUntil([&] { return PlayerMirror::OfGame().gold > gold; }, 30)) break;
    }
    TakeGoods(game);
    if (game.IsOpen("UI_TimeReward")) Close(game, "UI_TimeReward");
    CHECK(PlayerMirror::OfGame().gold > gold);
    diary.met.push_back("idle reward");
}

/// The world room of the chat, from the strip on the play page: a line typed and sent, and seen in the room.
void ChatInWorld(Journey& game, Diary& diary) {
    TapInTurn(game, {"Bg_Chat_Minimized"});
    game.WaitFor("UI_Chat_Channel", 20);
    // A line goes out only once the chat is linked to the broker and has joined the room, which its own threads
    // bring about in their own time, however few frames that is on a busy machine: the player waits for the room.
    REQUIRE(game.RunUntilAnswered(Journey::ChatRoomStands));
    game.RunSeconds(2);
    const std::string line = fmt::format("Day {} over the canyons", diary.met.size());
    game.Tap("UI_Chat_Channel/InputField_Chat");
    game.Type(line);
    game.Tap("UI_Chat_Channel/Btn_Send");
    const double sent = Time::RealNow();
    // The room shows it as a line of its own, once the broker has sent it back.
    const auto shown = [&] {
        const std::string room = game.Describe("UI_Chat_Channel");
        return room.find("\"" + line + "\"") != std::string::npos && room.find("Player") != std::string::npos;
    };
    const bool seen = game.RunUntilAnswered(shown);
    // The broker's own thread sends the line back after however many frames the machine lets pass, so the player
    // reads the room until a set time after sending: the rest of the week then starts on the same frame in every run.
    constexpr double kReadingSeconds = 3;
    if (seen) game.RunSeconds(std::max(0., sent + kReadingSeconds - Time::RealNow()));
    KeepScreen("Week_Chat");
    CHECK(seen);
    Close(game, "UI_Chat_Channel");
    diary.met.push_back("world chat");
}

/// The mail of the first day, from the menu's fold: everything in it claimed at once.
void ClaimMail(Journey& game, Diary& diary) {
    TapInTurn(game, {"Btn_Unfold", "Btn_Mail"});
    game.WaitFor("UI_Mail");
    game.RunSeconds(1);
    KeepScreen("Week_Mail");
    if (IsReachable("UI_Mail/Btn_ClaimAll")) {
        game.Tap("UI_Mail/Btn_ClaimAll");
        game.RunSeconds(1);
        TakeGoods(game);
        diary.met.push_back("mail");
    }
    Close(game, "UI_Mail");
}

/// For the developer of a day: with CONTRAIL_FIRST_WEEK_PROBE set to "day N", opens each button of the play page that
/// takes a touch, prints what it opens, and closes it again.
void Probe(Journey& game, std::string_view day) {
    const char* probed = std::getenv("CONTRAIL_FIRST_WEEK_PROBE");
    if (!probed || day != probed) return;
    std::vector<std::string> buttons;
    for (const Handle<Node>& node : Journey::FindAll("Page_Play")) {
        std::string all = game.Describe(node->Name());
        for (const std::string& line : Split(all, '\n')) {
            const size_t at = line.find("Btn_");
            if (at == std::string::npos) continue;
            const std::string name = line.substr(at, line.find(' ', at) - at);
            if (name != "Btn_StartGame" && IsReachable(name) && std::ranges::count(buttons, name) == 0)
                buttons.push_back(name);
        }
    }
    std::cout << "######## " << day << ": " << Join(buttons, ", ") << "\n";
    for (const std::string& button : buttons) {
        const std::vector<std::string> before = game.OpenWindows();
        try {
            game.Tap(button);
            game.RunSeconds(2);
            std::cout << "#### " << button << " opens " << Join(game.OpenWindows(), ", ") << "\n";
            for (const std::string& window : game.OpenWindows())
                if (window != "UI_MainMenu") std::cout << game.Describe(window);
            for (int back = 0; back < 4 && game.OpenWindows() != before; ++back) {
                Close(game, game.OpenWindows().back());
                game.RunSeconds(1);
            }
        } catch (const JourneyError& error) {
            std::cout << "#### " << button << " fails: " << error.what() << "\n";
        }
    }
}

}  // namespace

/// A mode of the daily activities, from its tile, to the start of its battle; false when its window offers no way in
/// that takes a touch.
bool EnterActivity(Journey& game, std::string_view tile, std::string_view window,
                   std::initializer_list<std::string_view> start) {
    Enter(game, "Btn_DailyActivities", "UI_Daily_Activities");
    const std::string tileName = fmt::format("UI_Daily_Activities/{}", tile);
    // A window whose request the link lost closes again, and the player taps its tile once more.
    for (int entry = 0; entry < 3; ++entry) {
        game.Tap(tileName);
        // An activity whose content is not on the device yet asks to fetch it first.
        const auto isOpen = [&] {
            if (IsReachable("UI_Tips_StartGame_Download/Btn_Confirm"))
                game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
            return game.IsOpen(window);
        };
        REQUIRE(game.RunUntil(isOpen, 600));
        game.RunSeconds(1.5);
        KeepScreen(fmt::format("Week_{}", window));
        bool ready = true;
        bool first = true;
        for (const std::string_view step : start) {
            const auto isReady = [&] { return IsReachable(step); };
            // The mode's own window may give way to the next one on the way in.
            const auto isReadyOrGone = [&] { return isReady() || (first && !game.IsOpen(window)); };
            if (!game.RunUntil(isReadyOrGone, 30) || !isReady()) {
                ready = false;
                break;
            }
            game.Tap(step);
            game.RunSeconds(1);
            first = false;
        }
        if (ready) return true;
        if (game.IsOpen(window) || !game.RunUntil([&] { return IsReachable(tileName); }, 5)) break;
    }
    KeepScreen(fmt::format("Week_{}_NoWayIn", window));
    return false;
}

namespace {

/// An endless run, flown until the plane is shot down.
void FlyEndless(Journey& game, Diary& diary) {
    REQUIRE(EnterActivity(game, "ActivityMap_Endless", "UI_Endless_Main", {"UI_Endless_Main/Btn_StartGame"}));
    FlyBattleToItsEnd(game, "Week_Endless", false);
    diary.met.push_back("endless");
}

/// The first level of the illegal zone, flown to its end.
void FlyIllegalZone(Journey& game, Diary& diary) {
    REQUIRE(EnterActivity(game, "ActivityMap_IllegalZone", "UI_IllegalZone_Main",
                          {"UI_IllegalZone_Main/Level_1", "UI_IllegalZone_Ready/Btn_Activity_Start"}));
    FlyBattleToItsEnd(game, "Week_IllegalZone", true);
    diary.met.push_back("illegal zone");
}

/// An activity of the ready screen, from its tile: the boss rush, the gold raid or the chase, flown to its end.
void FlyReadyActivity(Journey& game, Diary& diary, std::string_view tile, std::string_view feature) {
    REQUIRE(EnterActivity(game, tile, "UI_Activity_Ready", {"UI_Activity_Ready/Btn_Activity_Start"}));
    FlyBattleToItsEnd(game, fmt::format("Week_{}", tile), true);
    diary.met.emplace_back(feature);
}

/// A friendly duel for gold, started quickly: with no other player waiting, the game's robot takes the other side
/// after a while, or the player backs out and tries again.
void DuelTheRobot(Journey& game, Diary& diary) {
    REQUIRE(EnterActivity(game, "ActivityMap_PVP", "UI_PvpMenu", {"UI_PvpMenu/Btn_Friendly_Match"}));
    bool started = false;
    for (int attempt = 0; attempt < 6 && !started; ++attempt) {
        // The lowest stake, and then how to find the rival; back from a wait, the choice is still open.
        game.WaitFor("UI_PvpFriendlyMatch/Btn_GoldGame1");
        game.RunSeconds(0.5);
        if (!IsReachable("UI_PvpFriendlyMatch/Btn_QuickStart")) game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
        game.WaitFor("UI_PvpFriendlyMatch/Btn_QuickStart");
        game.RunSeconds(0.5);
        game.Tap("UI_PvpFriendlyMatch/Btn_QuickStart");
        game.WaitFor("UI_PvpMatch", 20);
        if (attempt == 0) KeepScreen("Week_DuelWaiting");
        const auto isDecided = [&] { return InScene("Scene_Game") || IsReachable("UI_PvpMatch/Btn_Back"); };
        REQUIRE(game.RunUntil(isDecided, 120));
        started = InScene("Scene_Game") || game.RunUntil([] { return InScene("Scene_Game"); }, 20);
        if (!started && IsReachable("UI_PvpMatch/Btn_Back")) {
            game.Tap("UI_PvpMatch/Btn_Back");
            game.WaitUntilGone("UI_PvpMatch");
        }
    }
    REQUIRE(started);
    FlyBattleToItsEnd(game, "Week_Duel", true);
    diary.met.push_back("duel");
}

/// The festivals of the week, each with its button on the play page while it runs. They come in their season of the
/// year, which a week of March is not, so the server runs them as its operator would for a week of tests: the winter
/// festival on Monday and Tuesday, the lantern festival on Wednesday and Thursday, the anniversary from Friday to
/// Sunday.
struct Holiday {
    std::string_view row, button, window;
    int firstDay, lastDay;
};
constexpr Holiday kHolidays[] = {{"Christmas", "Btn_Holiday_Christmas", "UI_Holiday_Christmas", 1, 2},
                                 {"SpringFestival", "Btn_Holiday_ChineseNewYear", "UI_Holiday_ChineseNewYear", 3, 4},
                                 {"Anniversary", "Btn_Holiday_FirstBirthday", "UI_Holiday_FirstBirthday", 5, 7}};

/// After each launch of the first week, before the game logs in, the server runs the festival of the day to the end
/// of its last day: a festival started by hand lasts only as long as the server that the launch starts.
void RunHolidaysOfTheWeek(Journey& game) {
    constexpr int64_t kDayMillis = 86'400'000;
    auto firstDay = std::make_shared<int64_t>(0);
    game.AfterEachLaunch([firstDay] {
        const Handle<Node> node = Scenes::Find("LocalServer");
        if (!node) return;
        backend::Backend& server = node->GetComponent<LocalServer>()->Server();
        const int64_t now = server.Now();
        const int64_t today = now - now % kDayMillis;
        if (*firstDay == 0) *firstDay = today;
        const int64_t day = (today - *firstDay) / kDayMillis + 1;
        for (const Holiday& holiday : kHolidays) {
            if (day >= holiday.firstDay && day <= holiday.lastDay)
                server.StartEventNow(holiday.row, *firstDay + holiday.lastDay * kDayMillis - now);
        }
    });
}

/// The one festival of the day is opened and looked at; those that do not run have no button.
void LookAtHolidays(Journey& game, Diary& diary) {
    BackToMenu(game);
    for (const Holiday& holiday : kHolidays) {
        CAPTURE(std::string(holiday.button));
        CAPTURE(diary.day);
        const bool runs = diary.day >= holiday.firstDay && diary.day <= holiday.lastDay;
        CHECK(!Journey::FindAll(holiday.button).empty() == runs);
        if (!runs) continue;
        Enter(game, holiday.button, holiday.window);
        KeepScreen(fmt::format("Week_Day{}_{}", diary.day, holiday.window));
        Close(game, holiday.window);
        diary.met.push_back(fmt::format("{} on day {}", holiday.window, diary.day));
    }
}

/// The first pack that the play page offers, bought through the store's sheet.
void BuyFirstPack(Journey& game, Diary& diary) {
    Enter(game, "Btn_FirstPayment", "UI_OfferGift_SpecialGift_Comet_Old");
    KeepScreen("Week_FirstPack");
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_OfferGift_SpecialGift_Comet_Old/Btn_Buy");
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    game.Tap("UI_PretendStore/Btn_Confirm");
    const auto isDelivered = [&] { return game.IsOpen("UI_GotItem") || game.IsOpen("UI_GetNewPlane"); };
    REQUIRE(AwaitDelivery(game, isDelivered));
    for (int tap = 0; tap < 6 && game.IsOpen("UI_GetNewPlane"); ++tap) {
        game.RunSeconds(1.5);
        if (IsReachable("UI_GetNewPlane/Btn_Close")) game.Tap("UI_GetNewPlane/Btn_Close");
    }
    TakeGoods(game);
    BackToMenu(game);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gems > before.gems || after.planes != before.planes || after.bag != before.bag));
    diary.met.push_back("first pack");
}

/// The sign-in of the week after the first, on its tab of the events hub: today's cell of the board, claimed.
void SignIn(Journey& game, Diary& diary) {
    game.RunSeconds(3);
    BackToMenu(game);
    Enter(game, "Btn_DailyReward", "UI_Exciting_Activities");
    game.WaitFor("UI_Exciting_Activities/Btn_Today");
    game.RunSeconds(1);
    KeepScreen("Week_SignIn");
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_Exciting_Activities/Btn_Today");
    game.RunSeconds(1);
    TakeGoods(game);
    KeepScreen("Week_SignedIn");
    BackToMenu(game);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gems != before.gems || after.bag != before.bag || after.gold != before.gold ||
           after.equipment != before.equipment));
    diary.met.push_back("sign-in");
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
    RunHolidaysOfTheWeek(game);
    FirstHour(game, diary);
    Look(game, "after the first hour");
    ClaimTasks(game, diary);
    ClaimNoviceWeek(game, diary);
    ClaimIdleReward(game, diary);
    ClaimMail(game, diary);
    ChatInWorld(game, diary);
    LookAtHolidays(game, diary);
    BuyFirstPack(game, diary);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}

void NextDay(Journey& game, Diary& diary) {
    PutAwayFor(game, std::chrono::hours(24));
    FollowLessonsOnReturn(game, diary.taught, fmt::format("Week_Day{}", ++diary.day));
}

void DailyRound(Journey& game, Diary& diary, int stages) {
    Trace(diary, "morning");
    for (int stage = 0; stage < stages; ++stage) {
        OpenBoxSlots(game, diary);
        Trace(diary, "boxes");
        const std::string shot = fmt::format("Week_Day{}_Stage{}", diary.day, PlayerMirror::OfGame().stage);
        FlyStageAtSpeed(game, shot);
        FollowLessonsOnReturn(game, diary.taught, shot);
        Trace(diary, shot);
    }
    ClaimTasks(game, diary);
    Trace(diary, "tasks");
    ClaimNoviceWeek(game, diary);
    Trace(diary, "first week's window");
    ClaimIdleReward(game, diary);
    Trace(diary, "idle reward");
    Probe(game, fmt::format("day {}", diary.day));
}

std::vector<std::string> Play(Journey& game, Diary& diary) {
    SpinAPaidWheelOnTheWay();
    FirstDay(game, diary);
    Probe(game, "day 1");
    for (int day = 2; day <= 7; ++day) {
        NextDay(game, diary);
        DailyRound(game, diary, 2);
        if (day == 2) {
            FlyEndless(game, diary);
            FlyIllegalZone(game, diary);
        }
        if (day == 3) {
            FlyReadyActivity(game, diary, "ActivityMap_BossRush", "boss rush");
            FlyReadyActivity(game, diary, "ActivityMap_Destroy", "gold raid");
            FlyReadyActivity(game, diary, "ActivityMap_Chase", "chase");
        }
        if (day == 3 || day == 4) UseDraws(game, diary);
        MeetDrawsOfTheDay(game, diary);
        BuyStorePacks(game, diary);
        if (day == 5) DuelTheRobot(game, diary);
        if (day == 6) LayOutAndRaid(game, diary);
        if (day == 7) DefendAndProduce(game, diary);
        FlyModesOfTheDay(game, diary);
        LookAtHolidays(game, diary);
        if (const char* probed = std::getenv("CONTRAIL_FIRST_WEEK_PROBE");
            probed && fmt::format("tiles {}", day) == probed) {
            for (const char* tile :
                 {"ActivityMap_BossRush", "ActivityMap_Destroy", "ActivityMap_PVP", "ActivityMap_Chase"}) {
                Enter(game, "Btn_DailyActivities", "UI_Daily_Activities");
                try {
                    game.Tap(fmt::format("UI_Daily_Activities/{}", tile));
                    game.RunSeconds(2);
                    std::cout << "#### " << tile << " opens " << Join(game.OpenWindows(), ", ") << "\n";
                    std::cout << game.Describe(game.OpenWindows().back());
                } catch (const JourneyError& error) {
                    std::cout << "#### " << tile << " fails: " << error.what() << "\n";
                }
                BackToMenu(game);
            }
        }
        CAPTURE(diary.day);
        CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    }
    // The eighth morning: the first week is over, and the sign-in of every week takes its place.
    NextDay(game, diary);
    SignIn(game, diary);
    MeetDrawsAfterTheFirstWeek(game, diary);
    FlyModesOfTheDay(game, diary);
    return CheckLedgerMirrorsGame();
}

}  // namespace first_week
