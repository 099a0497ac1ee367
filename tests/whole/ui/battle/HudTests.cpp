/*
 * Drives the battle HUD through a running game and reads the results back from its nodes. All
 * cases but the pilot's skill one build WithHud, which starts a battle and waits until the HUD is
 * ready. They then send string messages through UI_Manager::Refresh or call the HUD directly, let
 * frames or seconds pass, and check components found by name. The figures behind the HUD live in
 * shared state reached through Running and Manager, so cases set or note the ones they depend on
 * before they act. Frame counts are exact where an animation's length is under test.
 */
#include <doctest/doctest.h>

#include "battle/player/health/PlayerHpbar.h"
#include "chat/PvpMatch.h"
#include "data/skills/PilotSkill.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/assets/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/WorldText.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleTally.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/player/Journey.h"
#include "ui/battle/UI_SelectSkill.h"
#include "ui/battle/hud/UI_InGame.h"

namespace {

/// A battle on stage 0 whose HUD has finished its start-up.
struct WithHud {
    WithHud() : game(Journey::InBattle(Journey::Stage{0})) {
        // The window is tested for before it is asked whether it has finished, since Find may
        // still give nothing while the battle loads. The handle below is taken only once both
        // hold.
        REQUIRE(game.RunUntil([] { return UI_InGame::Find() && UI_InGame::Find()->IsInitFinished(); }));
        // Cases may run for many seconds, and enemy fire must not end the battle under them.
        plane::SetInvincible(true);
        hud = UI_InGame::Find();
    }

    // Declared before hud, so the battle is started first and is destroyed after the handle to its
    // window.
    Journey game;
    Handle<UI_InGame> hud;
};

}  // namespace

TEST_CASE("the pause button answers only after the battle's first 2.8 s") {
    WithHud battle;
    CHECK(UI_InGame::IsExist());
    const Handle<Button> pause = battle.hud->GetNode().FindDescendant("BtnPause")->GetComponent<Button>();
    CHECK_FALSE(pause->IsInteractable());
    CHECK_FALSE(Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_);
    // The samples at 2.5 s and 3.0 s stand on either side of the 2.8 s mark, so the button may
    // neither open early nor stay shut for long.
    battle.game.RunSeconds(2.5);
    CHECK_FALSE(pause->IsInteractable());
    battle.game.RunSeconds(0.5);
    CHECK(pause->IsInteractable());
    CHECK(Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_);
    // The loading window has to be gone before the tap, and WaitFor then allows the pause window
    // whatever frames it needs to open.
    battle.game.WaitUntilGone("UI_LoadingSpine");
    battle.game.Tap("UI_InGame/BtnPause");
    battle.game.WaitFor("UI_Pause");
}

TEST_CASE("each gem fills the next slot of the level bar, and a full bar is no target") {
    WithHud battle;
    BattleLevel& level = Running<BattleLevel>();
    // With no experience the next free slot is the first one, so the node found here is the one
    // that the gem below must fill.
    level.mPlayerExpInBattleScene_ = 0;
    const Handle<Node> first = battle.hud->GetCurExpTransform();
    REQUIRE(first);
    CHECK(first->GetComponent<Bg_ExpItemSAComponent>());
    UI_Manager::Refresh("UpdateBattleUI_ExpStatusChanged", "Add");
    battle.game.Step();
    CHECK(first->GetComponent<Bg_ExpItemSAComponent>()->IsShow());
    // At kMaxExpCount no slot is left, so the lookup gives an empty handle, while the bar's icon
    // can still be found.
    level.mPlayerExpInBattleScene_ = UI_InGame::kMaxExpCount;
    CHECK_FALSE(battle.hud->GetCurExpTransform());
    CHECK(battle.hud->GetExpIconTransform()->Name() == "Icon_Exp");
}

TEST_CASE("the level bar that a wave's reward faded out comes back at the next wave's last kill") {
    WithHud battle;
    const auto bar = battle.hud->GetNode().FindDescendant("LevelExp_ItemList")->GetComponent<CanvasGroup>();
    for (const std::string status : {"Show", "Hide", "Show"}) {
        UI_Manager::Refresh("UpdateBattleUI_ExpStatusChanged", status);
        battle.game.RunSeconds(0.5);
        CAPTURE(status);
        CHECK(bar->GetNode().IsActive());
        // The comparison is exact, so a fade has to end on 0 or 1 and not merely near it. The node
        // stays active even when hidden; only its alpha goes.
        CHECK(bar->Alpha() == (status == "Show" ? 1.f : 0.f));
    }
}

TEST_CASE("the level bar shows a new level a second after the gem that brings it, in a frame that shapes no text") {
    WithHud battle;
    BattleLevel& level = Running<BattleLevel>();
    const Handle<Text> label = battle.hud->GetNode().FindDescendant("Text_TMP_Lvel")->GetComponent<Text>();
    // A wave's last kill shows the bar; the label is drawn from then on.
    UI_Manager::Refresh("UpdateBattleUI_ExpStatusChanged", "Show");
    battle.game.Step();
    REQUIRE(label->IsRunning());
    // Sends one gem a frame until the level rises by one, then requires the label to keep its old
    // text for 0.9 s. After that it goes on by single frames, at most 12, to catch the very frame
    // in which the text changes. The limits on both loops turn a level or label that never moves
    // into a failed check instead of an endless run.
    const auto gainLevel = [&] {
        const int reached = level.mPlayerLevelInBattleScene_ + 1;
        for (int gem = 0; gem < 50 && level.mPlayerLevelInBattleScene_ < reached; ++gem) {
            UI_Manager::Refresh("UpdateBattleUI_ExpStatusChanged", "Add");
            battle.game.Step();
        }
        REQUIRE(level.mPlayerLevelInBattleScene_ == reached);
        const std::string before = label->GetText();
        battle.game.RunSeconds(0.9);
        CHECK(label->GetText() == before);
        for (int frame = 0; frame < 12 && label->GetText() == before; ++frame) {
            // Taken anew before each step, so an equal count after the step that changes the text
            // shows that the new text had been shaped earlier.
            const int shaped = Use<FontLibrary>().ShapedCount();
            battle.game.Step();
            if (label->GetText() != before) CHECK(Use<FontLibrary>().ShapedCount() == shaped);
        }
        // Only the tail is compared, so whatever the label writes before the number does not
        // matter.
        CHECK(label->GetText().ends_with(std::to_string(reached)));
    };
    // The first from the battle's start; the next from the skill choice that the level before it brought.
    gainLevel();
    // Handed over by address, so it is a named local that lives until the case ends, past the
    // removal of the window.
    const std::vector<int> kept{3, 1, 2};
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SelectSkill::kName);
    const Handle<UI_SelectSkill> choice = window->GetComponent<UI_SelectSkill>();
    choice->setLvDataIndex(0, &kept);
    // It readies the level a few frames after it opens, long before a skill can be taken.
    for (int frame = 0; frame < 60 && !choice->IsReadyAhead(); ++frame) battle.game.Step();
    REQUIRE(choice->IsReadyAhead());
    // The window goes before any skill is taken, so the second gainLevel checks that what it
    // readied outlasts it.
    UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    battle.game.Step();
    gainLevel();
}

TEST_CASE("the boss's trailing bar catches up in 30 frames, and the same share again leaves it alone") {
    WithHud battle;
    const Handle<UI_InGame> hud = battle.hud;
    // Starting from a full bar gives the trail a distance to cover when the share drops to 0.4.
    hud->SetBossBloodPercent(1.f, true);
    UI_Manager::Refresh("UpdateBattleUI_BoosHP", "0.4");
    const auto trail = [&] {
        return hud->GetNode().FindDescendant("BossHP_FillAre2")->GetComponent<Slider>()->Value();
    };
    // After 29 frames the trail must still be above 0.4 and the 30th must bring it there, so a
    // faster and a slower animation both fail.
    battle.game.Step(29);
    CHECK(trail() > 0.4f);
    battle.game.Step();
    CHECK(trail() == doctest::Approx(0.4f));
    UI_Manager::Refresh("UpdateBattleUI_BoosHP", "0.4");
    // Text that is no number must not move the bar either; the five frames give a wrong move time
    // to show.
    UI_Manager::Refresh("UpdateBattleUI_BoosHP", "not a number");
    battle.game.Step(5);
    CHECK(trail() == doctest::Approx(0.4f));
}

TEST_CASE("a skill banner needs its name and description apart by a bar") {
    WithHud battle;
    UI_Manager::Refresh("GetSkillShow", "Missiles|Fires homing missiles");
    battle.game.Step();
    CHECK(battle.game.Read("UI_InGame/Skill_Name") == "Missiles");
    CHECK(battle.game.Read("UI_InGame/Skill_Desc") == "Fires homing missiles");
    // Stands before the message that causes the error, so the error is already expected when it is
    // logged. The refused message must leave the former name in place.
    const ExpectedError error("UI_InGame-ShowSelectSkillRlt_Err");
    UI_Manager::Refresh("GetSkillShow", "Lasers");
    CHECK(battle.game.Read("UI_InGame/Skill_Name") == "Missiles");
}

TEST_CASE("a timed state gets one icon, renewed rather than doubled, and a removed icon serves the next state") {
    WithHud battle;
    const Handle<UI_InGame> hud = battle.hud;
    // State 4 for 250 hundredths of a second.
    UI_Manager::Refresh("InGame_AddBattleState", std::to_string(4 * 100000 + 250));
    battle.game.Step();
    // The message packs the state and its time into one number: 4 * 100000 + 250 is 400250, whose
    // hundred thousands give state 4 and whose rest gives 250 hundredths, or 2.5 s. ePilotSkill3
    // is the state that 4 stands for.
    const auto icon = hud->BattleStateIcon(BattleStateType::ePilotSkill3);
    REQUIRE(icon);
    CHECK(icon->OriginTime() == doctest::Approx(2.5f));
    // The renewal with 100 hundredths sets the time left to 1 s but leaves the origin at 2.5 s, on
    // the same icon.
    UI_Manager::Refresh("InGame_AddBattleState", std::to_string(4 * 100000 + 100));
    CHECK(hud->BattleStateIcon(BattleStateType::ePilotSkill3) == icon);
    CHECK(icon->LeftTime() == doctest::Approx(1.f));
    CHECK(icon->OriginTime() == doctest::Approx(2.5f));

    UI_Manager::Refresh("InGame_RemoveBattleState", "4");
    CHECK_FALSE(hud->BattleStateIcon(BattleStateType::ePilotSkill3));
    CHECK_FALSE(icon->GetNode().IsActiveSelf());
    // State 9 was not added in this case, so there is no icon to remove. The one freed from state
    // 4 must still be there for state 12.
    UI_Manager::Refresh("InGame_RemoveBattleState", "9");
    UI_Manager::Refresh("InGame_AddBattleState", std::to_string(12 * 100000 + 300));
    CHECK(hud->BattleStateIcon(BattleStateType::eInvincible) == icon);
}

TEST_CASE("the pilot's skill is ready at its cost in whole units, and its cover empties over 15 frames") {
    Journey game = Journey::InBattle(Journey::Stage{5, 5});
    REQUIRE(game.RunUntil([] { return UI_InGame::Find() && UI_InGame::Find()->IsInitFinished(); }));
    const Handle<UI_InGame> hud = UI_InGame::Find();
    const auto skill = hud->CurrentPilotSkill();
    REQUIRE(skill);
    Manager<CurrentBattle>().SetPilotSkillMode(PilotSkillMode::eStayScreen);
    const auto cover = hud->GetNode().FindDescendant("Pilot_Skill_CD")->GetComponent<Image>();
    const auto ready = hud->GetNode().FindDescendant("Img_pilotSkillReady");
    // A reference into the running tally, so it follows what the messages change. It counts tenths
    // of a unit, which makes cost * 10 a full charge.
    int& energy = Running<BattleTally>().mPilotSkillEnergyInBattle_;
    const int cost = skill->mCostEnergy_;

    energy = 0;
    // One tenth short of full. With a cost of 20, say, 199 tenths are 19.9 units, and the cover
    // comes to rest at 1 - 19.9 / 20 = 0.005. Sixteen frames take it past the end of its 15-frame
    // run.
    UI_Manager::Refresh("UI_InGame_ModeStay_AddPilotSkillEnergy", std::to_string(cost * 10 - 1));
    game.Step(16);
    CHECK_FALSE(ready->IsActiveSelf());
    CHECK(cover->FillAmount() == doctest::Approx(1.f - (cost - 0.1f) / cost));

    UI_Manager::Refresh("UI_InGame_ModeStay_AddPilotSkillEnergy", "1");
    // The ready signs are checked without a step, so they must change within the message itself.
    // The cover takes its time: above 0 after 14 frames and exactly 0 after the next.
    CHECK(ready->IsActiveSelf());
    CHECK(hud->GetNode().FindDescendant("FX_nengliang")->IsActiveSelf());
    game.Step(14);
    CHECK(cover->FillAmount() > 0.f);
    game.Step();
    CHECK(cover->FillAmount() == 0.f);
    // Less than a tenth is no energy.
    UI_Manager::Refresh("UI_InGame_ModeStay_AddPilotSkillEnergy", "0");
    CHECK(energy == cost * 10);

    // A press and a release on the button fire it, and spend its energy at once.
    UI_Manager::Refresh("UI_InGame_Active_SkillBtn", "Active");
    UI_Manager::Refresh("PlayPilotSkill_ModeStay", "TouchEnter");
    // The press alone leaves the energy whole; the spending belongs to the release.
    CHECK(energy == cost * 10);
    UI_Manager::Refresh("PlayPilotSkill_ModeStay", "");
    CHECK(energy == 0);
    CHECK_FALSE(ready->IsActiveSelf());
}

TEST_CASE(
    "without the game server, a duel's stake comes back once, in gold or gems by its kind, and no stake gives "
    "nothing") {
    WithHud battle;
    // With the server, the server gives it back (tests/faults/DuelBrokerFaultTests.cpp).
    SessionFlags::IsUseTcp = false;
    struct Case {
        PvpFriendlyType stake;
        int gold, gems;
    };
    for (const Case& entry : {Case{PvpFriendlyType::eNormal, 0, 0}, Case{PvpFriendlyType::eCoin1000, 1000, 0},
                              Case{PvpFriendlyType::eCoin5000, 5000, 0}, Case{PvpFriendlyType::eCoin10000, 10000, 0},
                              Case{PvpFriendlyType::eDiamond100, 0, 100}}) {
        CAPTURE(static_cast<int>(entry.stake));
        const Wallet& wallet = Running<Wallet>();
        // Read afresh for each entry, because the wallet keeps the earlier refunds: once the 1000
        // and 5000 stakes are back it stands 6000 above its start.
        const int gold = wallet.GoldCount(), gems = wallet.DiamondCount();
        PvpMatch::mPvpFriendlyType_ = entry.stake;
        // The second call must pay nothing, so the 1000 stake adds 1000 and not 2000, and the
        // stake reads eNormal afterwards.
        battle.hud->BackPvpCost();
        battle.hud->BackPvpCost();
        CHECK(wallet.GoldCount() - gold == entry.gold);
        CHECK(wallet.DiamondCount() - gems == entry.gems);
        CHECK(*PvpMatch::mPvpFriendlyType_ == PvpFriendlyType::eNormal);
    }
}

TEST_CASE("the plane's hit points read whole against either edge of the screen") {
    WithHud battle;
    battle.game.RunSeconds(3);
    const Handle<Camera> camera = Camera::Main();
    REQUIRE(camera);
    const Handle<PlayerHpbar> bar = Scenes::FindAll<PlayerHpbar>().at(0);
    const float width = camera->PixelSize().x;
    // Each target lies one pixel inside the screen, so the finger stays on it. The plane's place
    // is read again on each pass, since the first drag has moved it.
    for (const float edge : {width - 1.f, 1.f}) {
        const Vec2 plane = camera->WorldToScreen(plane::GetNode()->Position());
        battle.game.Drag(plane, {edge, plane.y}, 0.5);
        battle.game.RunSeconds(1);
        const Node& number = bar->mHpText->GetNode();
        // Half the number's width in world units. With 100 pixels to the unit, a width of 80 and a
        // scale of 1, that is 0.4. Both ends are then measured from the node's position, which is
        // taken as the middle of the text.
        const float half = bar->mHpText->PreferredWidth() / Sprite::kDefaultPixelsPerUnit * number.WorldScale().x / 2;
        const float left = camera->WorldToScreen(number.Position() - kRight * half).x;
        const float right = camera->WorldToScreen(number.Position() + kRight * half).x;
        CAPTURE(edge);
        CHECK(left >= 0.f);
        CHECK(right <= width);
        Screenshot().Keep(edge > 1.f ? "HitPointsAtRightEdge" : "HitPointsAtLeftEdge");
    }
}

TEST_CASE("a finger that slides along the battle's counters or a duel card's texts still steers the plane") {
    WithHud battle;
    battle.game.RunSeconds(3);
    const Handle<Node> root(&battle.hud->GetNode());
    // The duel cards show in a duel only; here they stand where a duel has them.
    root->FindDescendant("Pvp")->SetActive(true);
    // Lets frames pass after the cards are switched on, before their rectangles are read.
    battle.game.RunSeconds(0.1);
    for (const std::string_view name : {"Text_TMP_Coin", "Text_PlayerId_1p", "Text_PlayerId_2p", "Text_TMP_Wave_2p"}) {
        CAPTURE(name);
        const Rect rect = Named<UiRect>(root, name).ScreenRect();
        const float y = rect.y + rect.height / 2;
        const Vec3 before = plane::GetNode()->Position();
        // Both ends lie 4 pixels inside the text's own rectangle at mid-height, so the finger
        // starts on the text and stays on it.
        battle.game.Drag({rect.x + 4, y}, {rect.x + rect.width - 4, y}, 0.5);
        battle.game.RunSeconds(0.2);
        CHECK(plane::GetNode()->Position().x > before.x + 0.1f);
        // Sliding back gives the plane room on its right for the next name; four slides the same
        // way could leave it against the edge, where it no longer moves.
        battle.game.Drag({rect.x + rect.width - 4, y}, {rect.x + 4, y}, 0.5);
        battle.game.RunSeconds(0.2);
    }
}

TEST_CASE("the wave counter carries the wave's own sign, not the lightning that stands for stamina or a skill") {
    WithHud battle;
    const Handle<Node> root(&battle.hud->GetNode());
    const auto icon = root->FindDescendant("Icon_Wave")->GetComponent<Image>();
    REQUIRE(icon);
    REQUIRE(icon->GetSprite());
    for (const std::string_view other : {"Icons/Glyphs[Energy]", "Icons/Glyphs[Skill]"}) {
        CAPTURE(other);
        CHECK(icon->GetSprite() != Sprite::FindByKey(other));
    }
    // The sprite was required above to be set, so this cannot hold merely because the key finds
    // nothing.
    CHECK(icon->GetSprite() == Sprite::FindByKey("Icons/Glyphs[Wave]"));
}
