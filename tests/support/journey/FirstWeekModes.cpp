#include "support/journey/FirstWeekModes.h"

#include <doctest/doctest.h>

#include "engine/ui/pointer/Pointers.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/TrialField.h"
#include "support/KeepScreen.h"
#include "support/LogWatch.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/FirstWeek.h"
#include "support/journey/FirstWeekShop.h"
#include "support/journey/Playthrough.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

namespace first_week {
namespace {

using namespace playthrough;

/// A mode's battle, flown so to its end and back to the menu.
void FlyAs(Journey& game, const std::string& shot, Flown flown) {
    if (flown == Flown::eCarefully) return FlyBattleByTouchToItsEnd(game, shot);
    FlyBattleToItsEnd(game, shot, flown == Flown::ePerfectly);
}

/// A mode's window, from its cell among the events of the hub, dragging the cells up to those below its first rows.
void OpenFromEvents(Journey& game, std::string_view cell, std::string_view window) {
    TapHubCell(game, cell);
    // A mode whose content is not on the device yet asks to fetch it first.
    const auto isOpen = [&] {
        if (IsReachable("UI_Tips_StartGame_Download/Btn_Confirm")) game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
        return game.IsOpen(window);
    };
    REQUIRE(game.RunUntil(isOpen, 600));
    game.RunSeconds(1.5);
}

/// The mode's window that the menu brings back after its battle, looked at once its pictures have come.
void SeeAgain(Journey& game, std::string_view window, const std::string& shot, double settle) {
    const bool back = game.RunUntil([&] { return game.IsOpen(window); }, 30);
    game.RunSeconds(settle);
    KeepScreen(shot);
    CAPTURE(std::string(window));
    CHECK(back);
}

/// Taps the first of the buttons that takes a touch.
void TapFirstReachable(Journey& game, std::initializer_list<std::string_view> buttons) {
    const auto reached = [&] {
        for (const std::string_view button : buttons)
            if (IsReachable(button)) return true;
        return false;
    };
    REQUIRE(game.RunUntil(reached, 5));
    for (const std::string_view button : buttons) {
        if (!IsReachable(button)) continue;
        game.Tap(button);
        return;
    }
}

/// A fight that ends when the last plane is down, flown as a player who dodges and fires does, until the settlement
/// leads back to the menu; the boss's coins come with the damage done.
void FlyByHand(Journey& game, const std::string& shot) {
    const auto isStarted = [&] {
        if (IsReachable("UI_Tips_StartGame_Download/Btn_Confirm")) game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
        return InScene("Scene_Game");
    };
    // A start whose request the link lost starts nothing: the player taps it again.
    REQUIRE(game.RunUntilTapBrings(isStarted, 120));
    Pilot pilot(game);
    pilot.AnswerByTouch(true);
    const auto isOver = [&] {
        TapLessonCards(game, shot);
        game.FollowLesson();
        // Each plane down is a plane fewer; the player does not pay to fly on.
        if (game.IsOpen("UI_Revive")) game.LiftFinger();
        return game.IsOpen("UI_GameOver");
    };
    const bool over = pilot.FlyUntil(isOver, 900);
    if (!over) KeepScreen(shot + "_Stuck");
    INFO(DescribeBattle(game));
    REQUIRE(over);
    game.LiftFinger();
    LeaveSettlement(game, shot);
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
}

}  // namespace

/// The ball game of the week's pass, from its cell of the hub: a plane chosen, a game flown to its end, and the score
/// that it brought to the pass.
void PlayBall(Journey& game, Diary& diary, Flown flown) {
    OpenFromEvents(game, "BattingMaster", "UI_BattingMaster");
    KeepScreen(fmt::format("Week_Day{}_Ball", diary.day));
    const int score = Manager<HitBallPass>().mHB_MainScore_;
    TapFirstReachable(game, {"UI_BattingMaster/Btn_Energy_Start", "UI_BattingMaster/Btn_StartGame"});
    game.WaitFor("UI_BattingMaster_SelectPlane", 10);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_BallPlane", diary.day));
    game.Tap("UI_BattingMaster_SelectPlane/Btn_Select");
    // The game's end is reported once; when that report goes unanswered, the game keeps the pass as it was until the
    // next login brings the server's.
    const LogWatch unreported("RespEndHitBallGame>]  Failed");
    FlyAs(game, fmt::format("Week_Day{}_BallGame", diary.day), flown);
    // The menu brings the ball window back, with the pass's score risen.
    SeeAgain(game, "UI_BattingMaster", fmt::format("Week_Day{}_BallScored", diary.day), 1);
    // The report's answer may come after the window, over a slow link.
    const auto answered = [&] { return Manager<HitBallPass>().mHB_MainScore_ > score || unreported.Count() > 0; };
    CHECK(game.RunUntil(answered, 30));
    if (unreported.Count() == 0) {
        CHECK(Manager<HitBallPass>().mHB_MainScore_ > score);
    } else {
        CHECK(Manager<HitBallPass>().mHB_MainScore_ == score);
    }
    BackToPlayPage(game);
    Met(diary, "ball game");
}

namespace {

/// The world boss, from its tile of the daily activities: a fight flown to its end, the coins that its damage drops
/// taken, and the damage shown as the player's best when the boss's window is opened again.
void FightWorldBoss(Journey& game, Diary& diary) {
    REQUIRE(EnterActivity(game, "ActivityMap_WorldBoss", "UI_WorldBoss", {}));
    const PlayerMirror before = PlayerMirror::OfGame();
    TapFirstReachable(game, {"UI_WorldBoss/Btn_Energy_Start", "UI_WorldBoss/Btn_StartGame"});
    FlyByHand(game, fmt::format("Week_Day{}_WorldBossFight", diary.day));
    // The menu brings back the activities, the boss and its board, which the player leaves for the boss's window.
    const bool board = game.RunUntil([&] { return game.IsOpen("UI_Ranking"); }, 20);
    game.RunSeconds(1.5);
    KeepScreen(fmt::format("Week_Day{}_WorldBossBoard", diary.day));
    CHECK(board);
    if (board) {
        game.PressBack();
        game.WaitUntilGone("UI_Ranking");
    }
    REQUIRE(game.IsOpen("UI_WorldBoss"));
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_WorldBossRecord", diary.day));
    CHECK(game.Read("UI_WorldBoss/Text_TotalDamage_Num") != "-");
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.bag != before.bag || after.gold != before.gold));
    BackToPlayPage(game);
    Met(diary, "world boss");
}

/// The ladder's button of the duels' menu: it takes the tap and opens nothing, since no ladder match is offered.
void LookAtLadder(Journey& game, Diary& diary) {
    REQUIRE(EnterActivity(game, "ActivityMap_PVP", "UI_PvpMenu", {}));
    const std::vector<std::string> before = game.OpenWindows();
    REQUIRE(IsReachable("UI_PvpMenu/Btn_1v1"));
    game.Tap("UI_PvpMenu/Btn_1v1");
    game.RunSeconds(1);
    CHECK(game.OpenWindows() == before);
    BackToPlayPage(game);
    diary.met.emplace_back("ladder button");
}

/// The honour road of the tasks' path: the awards of the campaign's stages that the player has reached, claimed at
/// once, and the goods they bring taken.
void ClaimHonourRoad(Journey& game, Diary& diary) {
    BackToPlayPage(game);
    TapInTurn(game, {"Btn_Task"});
    game.WaitFor("UI_Task_Popup");
    game.RunSeconds(1);
    game.Tap("UI_Task_Popup/Toggle_Achievement");
    game.RunSeconds(0.5);
    game.Tap("UI_Task_Popup/Btn_OpenAchievement");
    game.WaitFor("UI_Task_Achievement");
    game.RunSeconds(1.5);
    KeepScreen(fmt::format("Week_Day{}_HonourRoad", diary.day));
    const PlayerMirror before = PlayerMirror::OfGame();
    REQUIRE(IsReachable("UI_Task_Achievement/Btn_ClaimAll"));
    game.Tap("UI_Task_Achievement/Btn_ClaimAll");
    const bool shown = game.RunUntilTapBrings([&] { return game.IsOpen("UI_GotItem"); }, 10);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_HonourRoadClaimed", diary.day));
    CHECK(shown);
    TakeShownGoods(game);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gems != before.gems || after.gold != before.gold || after.bag != before.bag ||
           after.equipment != before.equipment));
    CHECK_FALSE(IsReachable("UI_Task_Achievement/Btn_ClaimAll"));
    BackToPlayPage(game);
    Met(diary, "honour road");
}

}  // namespace

/// The expedition, from its cell of the hub: the difficulty that it offers first, and the battle of the start of its
/// map, flown to its end; the map then opens the cells beyond it.
void GoOnExpedition(Journey& game, Diary& diary, Flown flown) {
    OpenFromEvents(game, "Expedition", "UI_Expedition_Difficulty");
    KeepScreen(fmt::format("Week_Day{}_ExpeditionDifficulty", diary.day));
    game.Tap("UI_Expedition_Difficulty/Btn_Enter");
    game.WaitFor("UI_Expedition_Main", 20);
    // The cells fade in once their pictures have come.
    game.RunSeconds(8);
    KeepScreen(fmt::format("Week_Day{}_ExpeditionMap", diary.day));
    REQUIRE(game.RunUntil([] { return IsReachable("UI_Expedition_Main/item[2-9]/SrcType"); }, 10));
    game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
    game.WaitFor("UI_Expedition_Start", 10);
    game.RunSeconds(0.5);
    const PlayerMirror before = PlayerMirror::OfGame();
    game.Tap("UI_Expedition_Start/Btn_StartGame");
    FlyAs(game, fmt::format("Week_Day{}_Expedition", diary.day), flown);
    SeeAgain(game, "UI_Expedition_Main", fmt::format("Week_Day{}_ExpeditionOn", diary.day), 3);
    const PlayerMirror after = PlayerMirror::OfGame();
    CHECK((after.gold != before.gold || after.bag != before.bag));
    BackToPlayPage(game);
    Met(diary, "expedition");
}

/// The proving ground, the honour road of the menu's path, from its cell of the hub: the level that it has reached,
/// started with gems, flown to its end, and its best score kept.
void ProveOnGround(Journey& game, Diary& diary, Flown flown) {
    OpenFromEvents(game, "ProvingGround", "UI_ProvingGround_Main");
    KeepScreen(fmt::format("Week_Day{}_ProvingGround", diary.day));
    const int level = Manager<TrialField>().TrialFieldCurrentPassLevelNum();
    game.Tap(fmt::format("UI_ProvingGround_Main/item_{}/Btn_Click", level + 1));
    game.WaitFor("UI_ProvingGround_LevelInfo", 10);
    game.RunSeconds(1);
    KeepScreen(fmt::format("Week_Day{}_ProvingLevel", diary.day));
    TapFirstReachable(game,
                      {"UI_ProvingGround_LevelInfo/Btn_Tickets_Start", "UI_ProvingGround_LevelInfo/Btn_GemStart"});
    FlyAs(game, fmt::format("Week_Day{}_Proving", diary.day), flown);
    CHECK(Manager<TrialField>().GetTrialFieldLevelTallScoreByLevelNum(level) > 0);
    SeeAgain(game, "UI_ProvingGround_Main", fmt::format("Week_Day{}_ProvingScored", diary.day), 1.5);
    BackToPlayPage(game);
    Met(diary, "proving ground");
}

void FlyModesOfTheDay(Journey& game, Diary& diary) {
    if (diary.day == 2) PlayBall(game, diary);
    if (diary.day == 3) ClaimHonourRoad(game, diary);
    if (diary.day == 5) {
        FightWorldBoss(game, diary);
        LookAtLadder(game, diary);
    }
    if (diary.day == 8) {
        GoOnExpedition(game, diary);
        ProveOnGround(game, diary);
    }
}

}  // namespace first_week
