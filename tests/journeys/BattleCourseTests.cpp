/*
 * Drives whole battles through the flow between waves: supplies, boss warnings, shops, deaths, the
 * settlement and the timelines. Most cases use Course, which swaps the windows the flow waits for
 * with empty ones, ends waves by hand and notes the wave counter at which each window came up.
 * Cases that need the real windows or the plain start use Journey directly. Stage rows, flags and
 * counters are changed on the shared managers once the battle exists and before the step that
 * reads them. The wave counter and the wave index are different numbers and are checked
 * separately.
 */
#include <doctest/doctest.h>

#include "battle/enemies/Enemy.h"
#include "battle/field/DropExp.h"
#include "battle/timeline/TimeLineManger.h"
#include "battle/waves/WaveController.h"
#include "data/skills/StageSkillType.h"
#include "data/stages/StageData.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/PlayerDeath.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/PlayerSettings.h"
#include "game/state/battle/HeldSkills.h"
#include "support/player/Journey.h"
#include "tables/Activity.h"

namespace {

constexpr int kThirtyWaves = 2;
constexpr int kDefendStage = 4;
constexpr int kBossStage = 7;

using Counters = std::vector<int>;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

/// A battle whose waves the test ends by itself. Empty windows stand in for those that the flow waits for, and the
/// wave counters at which each opened are noted.
class Course : public Journey {
public:
    explicit Course(std::function<void()> choose) {
        for (const char* name :
             {"UI_BossWarning", "UI_Supply", "UI_GameOver", "UI_Revive", "UI_LuckyWheel", "UI_InGame_Shop_Exp"}) {
            AddFile(fmt::format("Windows/Battle/{}.xml", name),
                    fmt::format(R"(<Node name="{}"><Canvas/></Node>)", name));
        }
        Begin({.chooseBattle = std::move(choose)});
        REQUIRE(RunUntil([] { return Manager<SavedBattle>().mBattleDataInitTag_; }));
    }
    // The furthest stage is set before the stage is chosen, and both happen inside the callback,
    // when the game's state exists. The two numbers are captured by value, as the callback
    // outlives this argument list.
    Course(int stage, int reached)
        : Course([=] {
              Running<PlayerProgress>().mAchieveStage_ = reached;
              Battle().SetCurrentStageIndex(stage);
          }) {}

    /// Closes each window as it comes, until a wave runs or the battle is settled.
    void PlayOn() {
        // The settlement is looked for first and left open, so that callers can see that the
        // battle is over. Any other window is noted and closed before the fight status is read.
        const auto isThere = [this] {
            if (IsOpen("UI_GameOver")) return true;
            for (const std::string& window : OpenWindows()) Dismiss(window);
            return Battle().FightStatus == PlayerFightStatus::eFighting;
        };
        REQUIRE(RunUntil(isThere, 60));
    }
    /// Takes the wave away, so that its enemies neither hit the plane nor end it a second time.
    static void EndWave() {
        // The wave may have gone already, so it is destroyed only if it is still there. It goes at
        // once and not at the end of the frame, so that nothing of it is left when the next wave's
        // logic runs.
        if (const auto wave = Battle().mCurrentWaveController_) wave->GetNode().DestroyNow();
        Manager<WaveProgress>().DoNextWaveLogic();
    }
    // PlayOn runs before the first test and after each ended wave, so the loop stops either in a
    // running wave or at the settlement. A counter beyond the stage's last wave therefore plays
    // the battle to its end.
    void PlayUntilCounter(int counter) {
        for (PlayOn(); Battle().mCurrentWave_ < counter && !IsOpen("UI_GameOver"); PlayOn()) EndWave();
    }
    void Dismiss(const std::string& window) {
        // The counter is noted before the window goes, since closing it lets the flow move on.
        // Both loop controls are released whichever window it is, so that an angel's or devil's
        // scene that loops while its window is open can finish.
        opened[window].push_back(Battle().mCurrentWave_);
        for (const char* control : {"loopangel", "loopdevil"})
            TimeLineManger::GetInstance()->SetControlValue(control, 1);
        UI_Manager::GetInstance()->RemoveWindowByName(window);
    }

    std::map<std::string, Counters> opened;
};

}  // namespace

TEST_CASE("the game starts with the first wave of the first stage") {
    Journey game;
    game.Begin();
    game.WaitForWave(0);
    CHECK(Battle().GetCurrentWaveIndex() == 0);
    CHECK(Battle().mCurrentStageIndex_ == 0);
    CHECK(Battle().GetGameState() == GameState::ePlaying);
    CHECK(Battle().TimeInBattle() > 3.f);
}

TEST_CASE("thirty waves without a hit bring three angels, two devils and three bosses, and open the next stage") {
    Course game(kThirtyWaves, kThirtyWaves);
    // The counter stops at 32, so 100 is never reached and the loop ends at the settlement.
    game.PlayUntilCounter(100);
    // The angels come at 6, 16 and 26. The devils come at 12 and 22, each right after a boss wave,
    // and the third boss at 31 is followed by the settlement instead.
    CHECK(game.opened["UI_Supply"] == Counters{6, 12, 16, 22, 26});
    CHECK(game.opened["UI_BossWarning"] == Counters{11, 21, 31});
    CHECK(Battle().mCurrentWave_ == 32);
    CHECK(Battle().FightStatus == PlayerFightStatus::eFightEnd);
    CHECK_FALSE(Battle().IsLevelDefeat);

    Manager<BattleResult>().BeforeBackMainMenuCallback();
    CHECK(Manager<BattleResult>().IsUnluckStage);
    CHECK(Running<PlayerProgress>().mAchieveStage_ == kThirtyWaves + 1);
    CHECK(Battle().mCurrentStageIndex_ == kThirtyWaves + 1);
}

TEST_CASE(
    "the furthest stage, fought unhit, has its angels, devils and boss warnings where the run without fights has") {
    Course game(kThirtyWaves, kThirtyWaves);
    REQUIRE(Battle().WaveCount() == 30);
    // RunUntil asks this again and again, so it also does the player's work: it closes windows,
    // keeps the plane unhurt and shoots down enemies. The settlement is not closed, because it is
    // what ends the run.
    const auto isWon = [&] {
        for (const std::string& window : game.OpenWindows()) {
            if (window != "UI_GameOver") game.Dismiss(window);
        }
        // Safe, and quick to shoot down whatever has come well onto the screen. Gems come to the plane by themselves.
        Manager<TutorialFlags>().mGetDropExpTeachTag_ = Running<PlayerSettings>().mIsAutoPickupTag_ = true;
        plane::SetInvincible(true);
        for (const Handle<Enemy>& enemy : Scenes::FindAll<Enemy>()) {
            const Vec2 at = enemy->GetNode().Position();
            // Ships beyond the side edges, below the screen or still above 5.2 are spared, so they
            // fly in as they would in a real fight.
            if (std::abs(at.x) < Battle().mMaxRightScreenX_ && at.y > Battle().mMinScreenY_ && at.y < 5.2f) {
                enemy->SetHp(0);
            }
        }
        // The settlement opens once the plane has flown off.
        return game.IsOpen("UI_GameOver");
    };
    REQUIRE(game.RunUntil(isWon, 1500));
    CHECK(game.opened["UI_Supply"] == Counters{6, 12, 16, 22, 26});
    CHECK(game.opened["UI_BossWarning"] == Counters{11, 21, 31});
    CHECK(Battle().mCurrentWave_ == 32);
    // An entry in this map would turn a devil into a wheel, as the next case shows, so the
    // counters above hold only for an unhurt plane.
    CHECK(Battle().mPlayerDmgStatisMap_.empty());
    CHECK(Battle().FightStatus == PlayerFightStatus::eFightEnd);
    CHECK_FALSE(Battle().IsLevelDefeat);
}

TEST_CASE("a hit in the boss wave brings the shop and a wheel in place of the devil") {
    Course game(kThirtyWaves, kThirtyWaves);
    game.PlayUntilCounter(11);
    // Row 9 is given a shop, and damage is noted under counter 11, the boss wave's. Both are read
    // when that wave ends, so shop and wheel open at 12, where the unhurt run had its devil.
    Battle().WaveRow(9)->mLinkShopExpIndex_ = 0;
    Battle().mPlayerDmgStatisMap_[11] = 1.f;
    game.PlayUntilCounter(12);
    CHECK(game.opened["UI_Supply"] == Counters{6});
    CHECK(game.opened["UI_InGame_Shop_Exp"] == Counters{12});
    CHECK(game.opened["UI_LuckyWheel"] == Counters{12});
    CHECK(Battle().GetGameState() == GameState::ePlaying);
}

TEST_CASE("the angel waits for its window, and does not bring back a battle that was quit") {
    Course game(0, 0);
    // Even with skipping switched on, the flow must not pass the angel while its window is open.
    // After ten seconds time still runs at four times its speed and the counter still reads 6.
    Running<PlayerSettings>().mAutoSkipAngleEvil_ = true;
    game.PlayUntilCounter(5);
    game.EndWave();
    game.WaitFor("UI_Supply");
    game.RunSeconds(10);
    CHECK(Time::Scale() == 4.f);
    CHECK(Battle().mCurrentWave_ == 6);

    // The battle is quit before the window closes. The angel's end may then set time back to
    // normal, but must not put the state back to playing or start a wave.
    Battle().SetGameState(GameState::eEndPlay);
    game.Dismiss("UI_Supply");
    game.RunSeconds(10);
    CHECK(Time::Scale() == 1.f);
    CHECK(Battle().GetGameState() == GameState::eEndPlay);
    CHECK(Battle().FightStatus == PlayerFightStatus::eFree);
}

TEST_CASE("an angel's visit waits for the player's choice, and takes the place of a wave") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    // Setting the counter to 5 saves playing the first waves, since the angel comes when the wave
    // at 5 ends.
    Battle().mCurrentWave_ = 5;
    Course::EndWave();
    game.WaitFor("UI_Supply/Bg_Skill_Item_N", 20);
    // Nothing is tapped for three seconds, so a visit that went on by itself would show in the
    // counter.
    game.RunSeconds(3);
    CHECK(Battle().mCurrentWave_ == 6);
    game.Tap("UI_Supply/Bg_Skill_Item_N");
    game.WaitForWave(5);
    CHECK(Battle().GetCurrentWaveIndex() == 5);
}

TEST_CASE("a defend wave is played as often as its row says") {
    Course game(kDefendStage, 0);
    // The row is changed before the first wave is made. Three plays are steps 0, 1 and 2: the
    // first two ends raise the step and the fight goes on, while the third sets it back to 0 and
    // frees the flow for the next wave.
    Battle().WaveRow(0)->mSecondStepWaveCount_ = 3;
    game.PlayOn();
    for (const int step : {1, 2}) {
        game.EndWave();
        CHECK(Battle().mCurrentWaveSecondStep_ == step);
        CHECK(Battle().FightStatus == PlayerFightStatus::eFighting);
    }
    game.EndWave();
    CHECK(Battle().mCurrentWaveSecondStep_ == 0);
    CHECK(Battle().FightStatus == PlayerFightStatus::eFree);
}

TEST_CASE("a defend wave played three times drops its experience only after the third, when it is shot down") {
    Course game(kDefendStage, 0);
    Battle().WaveRow(0)->mSecondStepWaveCount_ = 3;
    Manager<TutorialFlags>().mGetDropExpTeachTag_ = true;
    std::vector<size_t> gems;
    for (int step = 0; step < 3; ++step) {
        CAPTURE(step);
        game.PlayOn();
        REQUIRE(Battle().mCurrentWaveSecondStep_ == step);
        const int counter = Battle().mCurrentWave_;
        // The peak over all looks is kept, because gems that have been picked up are gone by the
        // last one.
        size_t most = 0;
        // Shot down as each comes onto the screen, so that the last death ends the wave.
        const auto isCleared = [&] {
            plane::SetInvincible(true);
            for (const Handle<Enemy>& enemy : Scenes::FindAll<Enemy>()) {
                if (enemy->GetNode().Position().y < 5.2f) enemy->SetHp(0);
            }
            most = std::max(most, Scenes::FindAll<DropExp>().size());
            // After the first and second play only the step moves on. After the third it falls
            // back from 2 to 0 and the flow leaves the wave, so a change in either number ends the
            // wait.
            return Battle().mCurrentWaveSecondStep_ != step || Battle().mCurrentWave_ != counter;
        };
        REQUIRE(game.RunUntil(isCleared, 120));
        gems.push_back(most);
    }
    CHECK(gems[0] == 0);
    CHECK(gems[1] == 0);
    CHECK(gems[2] > 0);
}

TEST_CASE("a boss stage warns before every wave") {
    Course game(kBossStage, 0);
    game.PlayUntilCounter(4);
    // The very first wave, at counter 2, already has its warning, unlike the thirty-wave stage,
    // where the first comes at 11.
    CHECK(game.opened["UI_BossWarning"] == Counters{2, 3, 4});
}

TEST_CASE("the first battle plays its intro, and goes on as stage 0 from its fifth wave") {
    Journey game = Journey::InBattle(Journey::FirstBattle{});
    game.WaitFor("FirstIntro");
    CHECK_FALSE(Battle().IsClickResponse);
    // The first four waves, indices 0 to 3, belong to the intro's own mode. The index runs on to 4
    // when the mode changes, so stage 0 is joined in its fifth wave and not begun afresh.
    for (int wave = 0; wave < 4; ++wave) {
        game.WaitForWave(wave);
        CHECK(Battle().IsMode(GameModeType::eFirstPlayMode));
        Course::EndWave();
    }
    game.WaitForWave(4);
    CHECK(Battle().GetCurrentWaveIndex() == 4);
    CHECK(Battle().IsMode(GameModeType::eNormalMode));
    CHECK(Battle().IsClickResponse);
}

TEST_CASE("a half start begins in the middle, and a resumed battle at its saved wave") {
    // doctest runs the case once for each subcase, and the lambda turns the one that was entered
    // into a flag for the callback below.
    const bool resumed = [] {
        SUBCASE("half start") {
            return false;
        }
        SUBCASE("resumed") {
            return true;
        }
        return false;
    }();
    Course game([resumed] {
        Battle().SetCurrentStageIndex(1);
        Battle().mStageHalfStartTag = !resumed;
        Battle().mResumeGameTag = resumed;
        // A resumed battle takes the saved counter 7 as index 6. The half start is given the same
        // 7 but ignores it and begins at index 10.
        Battle().mCurrentWave_ = 7;
    });
    game.PlayOn();
    CHECK(Battle().GetCurrentWaveIndex() == (resumed ? 6 : 10));
}

TEST_CASE("a plane's own skill choice holds the battle until it is made") {
    Course game(0, 0);
    game.RunSeconds(1);
    // The key alone is enough to ask for the choice, so its value can be null. It is added one
    // second in, while the plane is still entering and no wave has been made.
    Running<HeldSkills>().mAllGettedStageSkillDic_[StageSkillType::ePlane_SelectSkill] = nullptr;
    game.WaitFor("UI_SelectSkill");
    // Nobody chooses for five seconds, and the battle must still be held at the end of them.
    game.RunSeconds(5);
    CHECK(Battle().GetGameState() == GameState::ePlayingNotControl);
    Running<HeldSkills>().mAllGettedStageSkillDic_.clear();
    game.PlayOn();
    CHECK(Manager<SavedBattle>().mSelectedPlaneSkillRandSkillTag_);
    CHECK(Battle().GetGameState() == GameState::ePlaying);
}

TEST_CASE("a battle that is quit during the entry makes no wave") {
    Course game(0, 0);
    game.RunSeconds(1);
    Battle().SetGameState(GameState::eEndPlay);
    game.RunSeconds(10);
    // The counter keeps its starting value of 1, although ten seconds are ample for the entry to
    // end and a wave to follow.
    CHECK(Battle().mCurrentWave_ == 1);
}

TEST_CASE("the first death offers a revive, and the second ends the battle") {
    Course game(0, 0);
    game.PlayOn();
    Manager<PlayerDeath>().ShowPlayerDeadEffect();
    CHECK(Battle().GetGameState() == GameState::ePlayingNotControl);
    game.WaitFor("UI_Revive");
    game.Dismiss("UI_Revive");
    Manager<PlayerDeath>().Revived();
    CHECK(Battle().GetGameState() == GameState::ePlaying);

    Manager<PlayerDeath>().ShowPlayerDeadEffect();
    game.WaitFor("UI_GameOver");
    // The one revive is used up, so the second death leads straight to the settlement.
    CHECK_FALSE(game.IsOpen("UI_Revive"));
    CHECK(Battle().IsLevelDefeat);
}

TEST_CASE("a death after the battle was left neither holds it nor keeps its loading from the menu") {
    Course game(0, 0);
    game.PlayOn();
    // As the end's continue leaves it: the curtain falls while the battle still runs below.
    Battle().SetGameState(GameState::eEndPlay);
    Manager<PlayerDeath>().ShowPlayerDeadEffect();
    game.RunSeconds(2);
    // In a battle still being played, a death changes the state to ePlayingNotControl. Here the
    // quit has to win, or the battle would be held again.
    CHECK(Battle().GetGameState() == GameState::eEndPlay);
    CHECK_FALSE(game.IsOpen("UI_Revive"));
    (void)Scenes::LoadAsync("Scene_Loading");
    CHECK(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 30));
}

TEST_CASE("a boss rush offers no revive") {
    Course game([] { Battle().SetCurrentActivityModeType(tables::Activity::row::BossRush, true); });
    Manager<PlayerDeath>().ShowPlayerDeadEffect();
    game.WaitFor("UI_GameOver");
    CHECK_FALSE(game.IsOpen("UI_Revive"));
}

TEST_CASE("the world boss's end settles the battle, unless the battle was left before it came") {
    for (const bool left : {false, true}) {
        CAPTURE(left);
        // The course is made inside the loop, so each pass has a battle of its own and the first
        // settlement cannot be taken for the second.
        Course game([] { Battle().SetCurrentActivityModeType(tables::Activity::row::WorldBoss, true); });
        game.PlayOn();
        Manager<WorldBossRun>().WorldBossGameOver(1.f);
        // Quit and settled before the end's wait is over, as the settlement's continue leaves it.
        if (left) Battle().SetGameState(GameState::eEndPlay);
        // WorldBossGameOver settles the battle only after a wait, and these ten seconds outlast
        // it. The state at the end of that wait decides whether the window opens.
        game.RunSeconds(10);
        CHECK(game.IsOpen("UI_GameOver") == !left);
    }
}

TEST_CASE("every timeline that the flow waits for reports its end") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    Battle().SetGameState(GameState::eEndPlay);
    TimelinePlayers& timelines = Manager<TimelinePlayers>();
    // The devil is played twice to show that a timeline can be run again after it has ended. The
    // tag is cleared before each play, so that the end of the one before is not taken for this
    // one's.
    for (const std::string name : {"Devil", "Devil", "PlayerEnterAttack"}) {
        CAPTURE(name);
        timelines.mTLOverTag = false;
        timelines.PlayTimeLine(name);
        // The devil's scene loops until its window has gone.
        const auto over = [&] {
            UI_Manager::GetInstance()->RemoveWindowByName("UI_Supply");
            return timelines.mTLOverTag;
        };
        CHECK(game.RunUntil(over));
        game.RunSeconds(1);
    }
    CHECK(timelines.mHLMapMoveTag);

    Time::SetScale(0.f);
    timelines.CreateAndPlayTimeLine("Transformation");
    CHECK(game.RunUntil([&] { return timelines.mTLOverTag; }));
}
