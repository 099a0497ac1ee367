#include <doctest/doctest.h>

#include <algorithm>
#include <set>

#include "battle/player/Player.h"
#include "data/profile/PlayerInfo.h"
#include "data/rules/TalentType.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Talents.h"
#include "game/state/battle/HeldSkills.h"
#include "support/KeepScreen.h"
#include "support/client/LedgerCheck.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"
#include "ui/battle/UI_InGame_Shop_Exp.h"
#include "ui/battle/UI_SelectSkill.h"
#include "ui/menu/profile/UI_PlayerInfo.h"

#include "support/journey/Playthrough.h"

using namespace playthrough;

namespace {

struct OwnTotals {
    int64_t seconds = 0;
    int kills = 0;
};

/// Opens the player's own card from the top bar, and reads the play time and the kills that it shows.
OwnTotals ReadOwnTotals(Journey& game, std::string_view shot) {
    game.Tap("Bg_Player");
    game.WaitFor("UI_PlayerInfo/Text_KillEnemy_Num");
    game.RunSeconds(1);
    KeepScreen(shot);
    const auto card = UI_Manager::Find<UI_PlayerInfo>();
    REQUIRE((card && card->Record()));
    const OwnTotals shown{card->Record()->mGameTime_, std::stoi(game.Read("Text_KillEnemy_Num"))};
    CHECK(game.Read("Text_PlayTime_Num") == UI_PlayerInfo::GetTimeStr(shown.seconds));
    game.PressBack();
    game.WaitUntilGone("UI_PlayerInfo");
    return shown;
}

/// Kills the game in mid-battle, starts it again, and takes its offer to go on with the battle.
void ResumeAfterKill(Journey& game, std::string_view shot) {
    game.RelaunchAfterKill();
    game.WaitFor("UI_ResumeGame", 60);
    game.RunSeconds(1);
    KeepScreen(shot);
    game.Tap("UI_ResumeGame/Btn_Confirm");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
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
    "after a restart is taught none of it again, and has lost none of the play time and kills on the card") {
    Journey game;
    LearnFirstLessons(game);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    const OwnTotals before = ReadOwnTotals(game, "CardBeforeRestart");
    CHECK(before.seconds >= 60);
    CHECK(before.kills > 0);

    game.Relaunch();
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    std::set<std::string> taught;
    (void)game.RunUntil([&] { return taught.insert(Tutoring()), false; }, 15);
    taught.erase("");
    CHECK(taught.empty());
    KeepScreen("AfterRestart");
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    const OwnTotals after = ReadOwnTotals(game, "CardAfterRestart");
    CHECK(after.seconds >= before.seconds);
    CHECK(after.kills == before.kills);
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
    KeepScreen("OpeningChoice");
    const std::vector<int> offered = Offered();
    const auto held = Running<HeldSkills>().GetAllGettedStageSkillTypeList();
    const int hp = Player::Current()->GetHp();
    const int64_t stamina = PlayerMirror::OfGame().stamina;

    ResumeAfterKill(game, "ResumeOffer");
    REQUIRE(game.RunUntil(IsChoiceReady, 30));
    game.RunSeconds(1);
    KeepScreen("ResumedChoice");
    CHECK(Offered() == offered);
    CHECK(Running<HeldSkills>().GetAllGettedStageSkillTypeList() == held);
    CHECK(Player::Current()->GetHp() == hp);
    CHECK(PlayerMirror::OfGame().stamina == stamina);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}

TEST_CASE("the first hour of a new player, by taps alone") {
    Journey game;
    LearnFirstLessons(game);
    std::set<std::string> taught = {"Afk", "Afk_To_Battle", "OpenBox", "Equip"};
    CHECK(PlayerMirror::OfGame().stage == 2);

    // Short of gems for a revive, the player buys a pack, and spends some of it on chests.
    FollowLessonsOnReturn(game, taught, "Menu_BeforeStage2");
    LearnTalents(game, "Menu_BeforeStage2");
    BuyGemsInShop(game);
    BuyChestsUntilTriple(game);
    KeepScreen("Menu_BeforeStage2");
    // The first death of a new player is met by a plane that a lesson lends.
    FlyStage(game, "Stage2", true);

    // The menu comes back in German, and with it the weapon's lesson.
    FollowLessonsOnReturn(game, taught, "Menu_BeforeStage3");
    ChangeLanguage(game);
    FollowLessonsOnReturn(game, taught, "Menu_German");
    // A stage lost is flown again, as a player does.
    for (int flight = 0, last = 0; flight < 4 && PlayerMirror::OfGame().stage < 5; ++flight) {
        const int stage = PlayerMirror::OfGame().stage;
        CAPTURE(stage);
        const std::string shot = fmt::format("Stage{}{}", stage, stage == std::exchange(last, stage) ? "_Again" : "");
        LearnTalents(game, "Menu_Before" + shot);
        KeepScreen("Menu_Before" + shot);
        FlyStage(game, shot);
        FollowLessonsOnReturn(game, taught, "Menu_After" + shot);
    }
    CHECK(PlayerMirror::OfGame().stage == 5);
    CHECK(Join(std::vector(taught.begin(), taught.end()), ", ") ==
          "Afk, Afk_To_Battle, Equip, EquipLv, OpenBox, Tap_DailyActivities, Tap_Merge");

    // The next day, the stamina has come back and the day's rewards wait.
    PutAwayFor(game, std::chrono::hours(24));
    KeepScreen("NextDay");
    FollowLessonsOnReturn(game, taught, "NextDay");
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");

    // Killed in mid-battle, the game offers to go on where it stopped.
    StartStage(game, "MidBattle");
    Pilot pilot(game);
    pilot.AnswerByTouch(true);
    (void)pilot.FlyUntil([&] { return TapLessonCards(game, "MidBattle"), game.FollowLesson(), false; }, 20);
    KeepScreen("MidBattle");
    const int wave = Manager<CurrentBattle>().GetCurrentWaveIndex();
    ResumeAfterKill(game, "MidBattle_ResumeOffer");
    // The lessons given before the kill are not given again.
    bool lessonAgain = false;
    const auto isBack = [&] {
        lessonAgain =
            lessonAgain || game.IsOpen("UI_Tutorial_Co_Pilot_Skills") || game.IsOpen("UI_Tutorial_PilotSkills");
        TapLessonCards(game, "MidBattle_Resumed");
        return game.FollowLesson(), Manager<CurrentBattle>().GetCurrentWaveIndex() >= wave;
    };
    const bool back = pilot.FlyUntil(isBack, 30);
    INFO(DescribeBattle(game));
    REQUIRE(back);
    KeepScreen("MidBattle_Resumed");
    CHECK_FALSE(lessonAgain);
    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
    // Shot down, the player takes the revive that the game offers; the plane that a lesson lends came once, before.
    CHECK(FlyToSettlement(game, "Resumed", true));
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    game.RunSeconds(10);
    KeepScreen("End");

    CHECK(Join(CheckLedgerMirrorsGame(), "; ") == "");
}
