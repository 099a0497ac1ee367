/*
 * Fires the pilot's skill from the HUD by sending its refresh messages, then checks the cut-in by
 * its panel, the time scale and a pixel in the middle of the screen.
 */
#include <doctest/doctest.h>

#include "data/skills/PilotSkill.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/battle/BattleTally.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "ui/battle/hud/UI_InGame.h"

TEST_CASE("a pilot's skill holds the battle while the pilot's cut-in plays, and goes off when it ends") {
    Journey game = Journey::InBattle(Journey::Stage{5, 5});
    game.WaitForWave(0);
    game.RunSeconds(2);
    const Handle<UI_InGame> hud = UI_InGame::Find();
    const auto skill = hud->CurrentPilotSkill();
    REQUIRE(skill);
    Manager<CurrentBattle>().SetPilotSkillMode(PilotSkillMode::eStayScreen);
    const Handle<Node> panel = hud->GetNode().FindDescendant("Panel_PilotSpine");
    const Handle<Node> portrait = hud->GetNode().FindDescendant("Portrait");
    REQUIRE(portrait);
    const Screenshot before;

    // Ten times the cost, so energy cannot be what holds the skill back. The messages then follow
    // in order: energy, button, touch and the empty message after it.
    Running<BattleTally>().mPilotSkillEnergyInBattle_ = skill->mCostEnergy_ * 10;
    UI_Manager::Refresh("UI_InGame_ModeStay_AddPilotSkillEnergy", "0");
    UI_Manager::Refresh("UI_InGame_Active_SkillBtn", "Active");
    UI_Manager::Refresh("PlayPilotSkill_ModeStay", "TouchEnter");
    UI_Manager::Refresh("PlayPilotSkill_ModeStay", "");
    CHECK(panel->IsActiveSelf());

    game.RunSeconds(0.6);
    CHECK(panel->IsActiveSelf());
    // Nearly stopped is enough; the scale need not be exactly zero.
    CHECK(engine::Time::Scale() < 0.05f);
    const Screenshot during;
    during.Keep("pilot-cut-in");
    // The band and the portrait cover the middle of the screen.
    const Vec2 middle{360.f, 640.f};
    CHECK(during.At(middle) != before.At(middle));

    game.RunSeconds(1.0);
    // By now 1.6 seconds have run since the skill was set off.
    CHECK_FALSE(panel->IsActiveSelf());
}
