#include <doctest/doctest.h>

#include <set>

#include "battle/player/Player.h"
#include "data/skills/TalentType.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Talents.h"
#include "game/state/battle/HeldSkills.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/battle/UI_SelectSkill.h"

namespace {

/// Long enough for a lesson's step to settle on its control, and for the one before to let go.
constexpr double kStepSeconds = 0.8;

std::string Tutoring() {
    const auto& running = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
    return running ? running->Name : std::string();
}

bool InScene(std::string_view name) {
    return Scenes::CurrentName() == name;
}

/// Flies a battle by touch, reading its dialogs and following its steering lesson, until the settlement shows, and
/// taps on from there.
void FlyToSettlement(Journey& game, const char* shot) {
    Pilot pilot(game);
    bool shown = false;
    const bool settled = pilot.FlyUntil(
        [&] {
            if (!shown && game.IsOpen("UI_Tutorial_Control")) {
                game.RunSeconds(1);
                Screenshot().Keep(std::string(shot) + "_Steering");
                shown = true;
            }
            // The merchant between waves is sent on, as a player who buys nothing does.
            if (const auto shop = UI_Manager::Find<UI_InGame_Shop_Exp>(); shop && shop->Panel_Shop_Exp) {
                const Handle<Button> leave = shop->Panel_Shop_Exp->Btn_Close.Get();
                if (leave && leave->GetNode().IsActive() && leave->IsInteractable())
                    game.Tap("UI_InGame_Shop_Exp/Btn_Close");
            }
            return game.FollowLesson(), game.IsOpen("UI_GameOver");
        },
        400);
    if (!settled) Screenshot().Keep(std::string(shot) + "_Stuck");
    INFO("open windows: ", Join(game.OpenWindows(), ", "), "; wave ", Manager<CurrentBattle>().GetCurrentWaveIndex());
    REQUIRE(settled);
    game.RunSeconds(3);
    Screenshot().Keep(std::string(shot) + "_Settlement");
    // A rank-up shows its reward on the way, and a tap anywhere takes it.
    const auto isLeft = [&] {
        if (game.IsOpen("UI_LevelUp_Reward")) {
            game.RunSeconds(1);
            Screenshot().Keep(std::string(shot) + "_RankUp");
            game.Tap("UI_LevelUp_Reward/Panel");
        } else if (!Journey::FindAll("UI_GameOver/Btn_Ok").empty()) {
            game.RunSeconds(0.5);
            game.Tap("UI_GameOver/Btn_Ok");
        }
        return !InScene("Scene_Game");
    };
    REQUIRE(game.RunUntil(isLeft, 30));
}

/// Taps the controls that a lesson cuts out, in turn, as a player who follows the hand does.
void FollowTutorial(Journey& game, std::string_view name, std::initializer_list<std::string_view> controls) {
    // A new stage is announced first, and waits for its button.
    const auto isStarted = [&] {
        if (!Journey::FindAll("UI_StageUnlocked/Btn_Close").empty()) {
            game.RunSeconds(1);
            Screenshot().Keep(fmt::format("{}_StageUnlocked", name));
            game.Tap("UI_StageUnlocked/Btn_Close");
        }
        return Tutoring() == name;
    };
    const bool started = game.RunUntil(isStarted, 30);
    if (!started) Screenshot().Keep(fmt::format("{}_NotStarted", name));
    INFO("open windows: ", Join(game.OpenWindows(), ", "), "; tutoring: ", Tutoring());
    REQUIRE(started);
    for (const std::string_view control : controls) {
        CAPTURE(std::string(control));
        game.RunSeconds(kStepSeconds);
        // Won goods fly into their counters first.
        game.WaitUntilGone("UI_CollectItem", 20);
        // A lesson may point at what a window lent it under a name, such as the first cell of a list.
        const Handle<Node> lent = UI_TutorManager::GetInstance()->GetAssignTransform(std::string(control));
        if (!lent) game.WaitFor(control);
        game.RunSeconds(kStepSeconds);
        Screenshot().Keep(fmt::format("{}_{}", name, control));
        if (lent) {
            const std::optional<Vec2> point = Pointers::FindReachablePoint(*lent);
            REQUIRE(point);
            game.TapAt(*point);
        } else {
            game.Tap(control);
        }
    }
    REQUIRE(game.RunUntil([&] { return Tutoring() != name; }, 10));
}

/// Taps each control in turn once it is there, as a player waits for a window's animation.
void TapInTurn(Journey& game, std::initializer_list<std::string_view> controls) {
    for (const std::string_view control : controls) {
        CAPTURE(std::string(control));
        game.WaitFor(control);
        game.RunSeconds(kStepSeconds);
        game.Tap(control);
    }
}

/// A new player's road by taps: the first battle, the first talent, the second stage, the first chest and the first
/// piece worn.
void LearnFirstLessons(Journey& game) {
    game.Begin();
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    FlyToSettlement(game, "FirstBattle");

    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    const int frontier = PlayerMirror::OfGame().stage;
    FollowTutorial(game, "Afk", {"Icon4", "Btn_Upgrade", "Btn_TalentClose"});
    CHECK(PlayerMirror::OfGame().talents.size() == 1);
    FollowTutorial(game, "Afk_To_Battle", {"Icon3"});
    // The novice tasks are announced on the way; the start button's hand waits beneath.
    game.WaitFor("UI_Main_SkillEquip_Unlock");
    game.WaitUntilGone("UI_Main_SkillEquip_Unlock");
    Screenshot().Keep("StartButtonHand");
    game.Tap("Btn_StartGame");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    FlyToSettlement(game, "Stage1");

    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    CHECK(PlayerMirror::OfGame().stage == frontier + 1);
    const PlayerMirror beforeChest = PlayerMirror::OfGame();
    FollowTutorial(game, "OpenBox", {"Icon1", "Btn_Free_O"});
    FollowTutorial(game, "Equip", {"Btn_Back", "Icon2", "First", "Btn_Equip"});
    game.RunSeconds(3);
    Screenshot().Keep("Equipped");
    // The chest's piece may take the place of the starter's, or a slot of its own.
    CHECK(PlayerMirror::OfGame().worn != beforeChest.worn);
}

std::vector<int> Offered() {
    std::vector<int> skills;
    if (const auto choice = UI_Manager::Find<UI_SelectSkill>()) {
        for (const auto& skill : choice->GoalSkills()) skills.push_back(static_cast<int>(skill->mSkillType_));
    }
    return skills;
}

bool IsChoiceReady() {
    const auto choice = UI_Manager::Find<UI_SelectSkill>();
    return choice && !choice->IsRolling() && choice->GoalSkills().size() == 3;
}

}  // namespace

TEST_CASE(
    "a new player, by taps alone, flies the first battle, learns the talents, the chests and the equipment, and "
    "after a restart is taught none of it again") {
    Journey game;
    LearnFirstLessons(game);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");

    game.Relaunch();
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    std::set<std::string> taught;
    (void)game.RunUntil([&] { return taught.insert(Tutoring()), false; }, 15);
    taught.erase("");
    CHECK(taught.empty());
    Screenshot().Keep("AfterRestart");
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}

TEST_CASE(
    "killed during the opening skill choice, the game offers to resume, and the battle goes on with the same "
    "skills and hit points for no more stamina") {
    Journey game;
    LearnFirstLessons(game);
    // The second talent is the choice of a skill at each battle's start.
    TapInTurn(game, {"Icon4", "Btn_Upgrade", "Btn_TalentClose"});
    REQUIRE(Running<Talents>().GetTalentChangeVal(TalentType::eSelectSkill) > 0);
    TapInTurn(game, {"Icon3", "Btn_StartGame"});
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    REQUIRE(game.RunUntil(IsChoiceReady, 30));
    game.RunSeconds(1);
    Screenshot().Keep("OpeningChoice");
    const std::vector<int> offered = Offered();
    const auto held = Running<HeldSkills>().GetAllGettedStageSkillTypeList();
    const int hp = Player::Current()->GetHp();
    const int64_t stamina = PlayerMirror::OfGame().stamina;

    game.RelaunchAfterKill();
    game.WaitFor("UI_ResumeGame", 60);
    game.RunSeconds(1);
    Screenshot().Keep("ResumeOffer");
    game.Tap("UI_ResumeGame/Btn_Confirm");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    REQUIRE(game.RunUntil(IsChoiceReady, 30));
    game.RunSeconds(1);
    Screenshot().Keep("ResumedChoice");
    CHECK(Offered() == offered);
    CHECK(Running<HeldSkills>().GetAllGettedStageSkillTypeList() == held);
    CHECK(Player::Current()->GetHp() == hp);
    CHECK(PlayerMirror::OfGame().stamina == stamina);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}
