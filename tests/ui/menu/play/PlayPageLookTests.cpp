/*
 * Keeps pictures of the play page, its stage selector, its unfolded menu and a feature's
 * announcement. Each case starts from a fresh fixture, brings the page into the wanted state, lets
 * it run for a while and then takes the picture under a fixed name.
 */
#include <doctest/doctest.h>

#include "game/state/PlayerProgress.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/PersonFields.h"
#include "protocol/common/BattlePasses.pb.h"
#include "support/Screenshot.h"
#include "ui/menu/play/PlayPageFixture.h"
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"

TEST_CASE("look: the play page as a player who has flown the first battle meets it") {
    PlayPageFixture menu;
    menu.OpenPage();
    menu.game.RunSeconds(2);
    Screenshot().Keep("PlayPage");
    // The selector comes up through a tap, so the case waits for its window before letting it
    // settle.
    menu.game.Tap("Stage");
    menu.game.WaitFor("UI_SelectStage");
    menu.game.RunSeconds(1);
    Screenshot().Keep("SelectStage");
}

TEST_CASE("look: the play page of a player at stage 6 in a pass season") {
    PlayPageFixture menu;
    // The frontier counts from 0, so 5 is stage 6. It is written after the fixture's relaunch and
    // before the page opens.
    Running<PlayerProgress>().mAchieveStage_ = 5;
    Running<SeasonPass>().mBattlePassConfig = std::make_shared<BattlePassConfig>();
    Running<SeasonPass>().mPassKillCount_ = 130;
    // The first-pay gift, which pops up once a run past the first stage, has been seen in this run.
    Manager<PersonFields>().IsHaveShowSpecialKAC = true;
    menu.OpenPage(true);
    menu.game.RunSeconds(2);
    Screenshot().Keep("PlayPageLater");
    menu.game.Tap("Btn_Unfold");
    menu.game.RunSeconds(1);
    Screenshot().Keep("PlayPageMenu");
}

TEST_CASE("look: a feature's announcement over the play page") {
    PlayPageFixture menu;
    menu.OpenPage();
    // Opened directly over the page, without playing up to the stage that would bring it.
    UI_Main_SkillEquip_Unlock::Open(UnlockMenuModule::EEndless);
    menu.game.RunSeconds(0.5);
    Screenshot().Keep("UnlockEndless");
}
