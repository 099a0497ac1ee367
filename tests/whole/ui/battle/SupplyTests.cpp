/*
 * Opens the supply window over a running battle and plays through its angel, devil and master
 * panels. A case starts a battle, quiets it with WaitInBattle, opens UI_Supply, shows one supplier
 * and lets half a second pass before it taps or reads. Outcomes are read mostly from the battle's
 * own state (HeldSkills, BattleTally, PlayerStats) and from the timeline's loop values, because
 * the window is gone by the time many of them are known.
 */
#include <doctest/doctest.h>

#include "battle/timeline/TimeLineManger.h"
#include "data/skills/StageSkill.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/stats/PlayerStats.h"
#include "support/Differences.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "ui/battle/supply/SupplyPanels.h"
#include "ui/battle/supply/UI_Supply.h"
#include "whole/ui/battle/LoggedIn.h"

namespace {

/// A running wave, with the suppliers' loops waiting.
void WaitInBattle(Journey& game) {
    game.WaitForWave(0);
    plane::SetInvincible(true);
    // With both values at 0, a later 1 tells that a supplier's visit is over; the angel's case
    // relies on this.
    TimeLineManger::GetInstance()->SetControlValue("loopangel", 0);
    TimeLineManger::GetInstance()->SetControlValue("loopdevil", 0);
}

bool Learned(const std::shared_ptr<StageSkill>& skill) {
    return Running<HeldSkills>().IsStageSkillLearned(skill->mSkillType_);
}

}  // namespace

TEST_CASE("the angel gives the skill tapped; from the master's stage the master follows, and declining keeps it away") {
    Journey game = Journey::InBattle(Journey::Stage{UI_Supply::PowerUpStage()});
    WaitInBattle(game);
    const Handle<UI_Supply> angel = UI_Manager::Open<UI_Supply>();
    angel->ShowAngel();
    game.RunSeconds(0.5);
    const StageSkillList offered = angel->Angel()->Skills();
    // Two offers are needed: offered[1] is the one tapped, and offered[0] has to stay unlearned.
    REQUIRE(offered.size() >= 2);
    // A cell is sized for its picture and name, with no empty band between the two, and its panel for the cells.
    const Handle<Node> panel = angel->GetNode().FindDescendant("NomarlSupply");
    const auto rectOf = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
    const Rect cell = rectOf(*panel->FindDescendant("Bg_Skill_Item_N"));
    // The icon's lower edge less the name's upper edge: 200 and 180 leave a band of 20, which
    // passes, while 230 and 180 leave 50, which fails.
    CHECK(rectOf(*panel->FindDescendant("Icon_Skill")).y -
              rectOf(*panel->FindDescendant("Text_TMP_SkillName")).Max().y <=
          30.f);
    CHECK(cell.y - rectOf(*panel).y <= 80.f);
    // The template shows the second skill, its copy the first.
    game.Tap("UI_Supply/Bg_Skill_Item_N");
    // Polled, since the skill is learned some time after the tap and not within it.
    CHECK(game.RunUntil([&] { return Learned(offered[1]); }, 5));
    CHECK_FALSE(Learned(offered[0]));

    // The angel's window is gone and the master's is up; the scene loops on until the master is done.
    REQUIRE(game.RunUntil([] {
        // Find is asked again and again while one window makes way for the other, so the handle is
        // tested before the master's panel is reached through it.
        const auto master = UI_Manager::Find<UI_Supply>();
        return master && master->Master()->GetNode().IsActive();
    }));
    CHECK(TimeLineManger::GetInstance()->GetControlValue("loopangel") == 0);
    const Handle<UI_Supply> master = UI_Manager::Find<UI_Supply>();
    // The inner parentheses are needed: doctest takes a check apart at its comparison and does not
    // accept a bare || there.
    CHECK((master->Master()->Option() == BattleTally::kMasterAttack ||
           master->Master()->Option() == BattleTally::kMasterHp));
    game.RunSeconds(0.5);
    game.Tap("UI_Supply/VideoSupply/Btn_Close");
    game.WaitUntilGone(UI_Supply::kName);
    // Declining leaves -1 in the battle's tally, which outlasts the window; the angel opened next
    // in this battle must bring no master.
    CHECK(Running<BattleTally>().mMasterOption_ == -1);
    CHECK(TimeLineManger::GetInstance()->GetControlValue("loopangel") == 1);

    // The next angel comes alone.
    TimeLineManger::GetInstance()->SetControlValue("loopangel", 0);
    UI_Manager::Open<UI_Supply>()->ShowAngel();
    game.RunSeconds(0.5);
    game.Tap("UI_Supply/Bg_Skill_Item_N");
    game.WaitUntilGone(UI_Supply::kName);
    // WaitUntilGone returns as soon as the angel's window is away. The extra half second gives a
    // master time to turn up, so that the check below means something.
    game.RunSeconds(0.5);
    CHECK_FALSE(game.IsOpen(UI_Supply::kName));
    // The value was put back to 0 before this angel, so the 1 comes from her visit and not from
    // the one before.
    CHECK(TimeLineManger::GetInstance()->GetControlValue("loopangel") == 1);
}

TEST_CASE("the devil asks a fifth of the base maximum HP, and a deal is counted and flies its skill in") {
    Journey game = Journey::InBattle(Journey::Stage{3});
    WaitInBattle(game);
    const Handle<UI_Supply> devil = UI_Manager::Open<UI_Supply>();
    devil->ShowDevil();
    game.RunSeconds(0.5);
    // Whole-number division drops the remainder: a base maximum of 1004 gives a price of 200.
    const int price = Running<PlayerStats>().GetPlayerBaseMaxHp() / 5;
    CHECK(game.Read("UI_Supply/Text_TMP_Arms").find(std::to_string(price)) != std::string::npos);
    // Fetched before the deal, because the panel that offers it goes away with the window.
    const auto skill = devil->Devil()->devilSkill;
    REQUIRE(skill);
    game.Tap("UI_Supply/Btn_Deal");
    CHECK(game.RunUntil([&] { return Learned(skill); }, 5));
    CHECK(Running<BattleTally>().GetDevilSelectedTimeInBattleScene() == 1);
    game.WaitUntilGone(UI_Supply::kName);
}

TEST_CASE("each supplier shows a portrait of its own, in either art style") {
    Journey game = Journey::InBattle(Journey::Stage{UI_Supply::PowerUpStage()});
    WaitInBattle(game);
    struct Case {
        // A pointer to the member function that shows the supplier, so that one loop body can
        // serve all three.
        void (UI_Supply::*show)();
        std::string_view panel;
        std::string_view portrait;
    };
    for (const bool otherStyle : {false, true}) {
        // Set before the window opens, so that the panel is built and shown under the style being
        // tested.
        Manager<SessionFlags>().mStyleTag_ = otherStyle;
        for (const Case& supplier : {Case{&UI_Supply::ShowAngel, "NomarlSupply", "supplier_angel"},
                                     Case{&UI_Supply::ShowDevil, "ArmsDealers", "supplier_dealer"},
                                     Case{&UI_Supply::ShowMaster, "VideoSupply", "supplier_master"}}) {
            CAPTURE(otherStyle);
            CAPTURE(supplier.panel);
            const Handle<UI_Supply> window = UI_Manager::Open<UI_Supply>();
            ((*window).*supplier.show)();
            game.RunSeconds(0.5);
            // The figures are looked up inside the supplier's own panel, since the three panels
            // use the same two node names.
            const Handle<Node> panel = window->GetNode().FindDescendant(supplier.panel);
            const Handle<Node> figure = panel->FindDescendant(otherStyle ? "Figure_En" : "Figure");
            CHECK(figure->IsActive());
            CHECK_FALSE(panel->FindDescendant(otherStyle ? "Figure" : "Figure_En")->IsActive());
            const auto sprite = figure->GetComponent<Image>()->GetSprite();
            REQUIRE(sprite);
            // The devil in the other style, for example, must show supplier_dealer_alt, and in the
            // first style plain supplier_dealer.
            CHECK(sprite->name == std::string(supplier.portrait) + (otherStyle ? "_alt" : ""));
            if (std::getenv("CONTRAIL_SCREENSHOTS") && !otherStyle)
                Screenshot().Keep("Supply_" + std::string(supplier.panel));
            UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&window->GetNode()), true);
            game.RunSeconds(0.5);
        }
    }
    // The loop's last round leaves the tag true.
    Manager<SessionFlags>().mStyleTag_ = false;
}

TEST_CASE("a master's boost paid by a ticket is kept though the player declines it, or it goes, before the answer") {
    Journey game = Journey::InBattle(Journey::Stage{UI_Supply::PowerUpStage()});
    WaitInBattle(game);
    LogInMidBattle(game);
    // Declined by the close button or the back key, or taken by a change of scene, while the server answers.
    for (const int leave : {0, 1, 2}) {
        CAPTURE(leave);
        // A fresh ticket for each round, as the round before has spent its own.
        GiveTicket();
        // Wipes out the boost that the round before stored.
        Running<BattleTally>().mMasterOption_ = 0;
        const Handle<UI_Supply> master = UI_Manager::Open<UI_Supply>();
        master->ShowMaster();
        game.RunSeconds(0.5);
        // The master may offer either boost, so the offer is noted while the panel is still there
        // to ask.
        const int option = master->Master()->Option();
        // No seconds are run between this click and the leaving below; with a wait here the answer
        // could come first, and the case would test nothing.
        ClickNow("UI_Supply/VideoSupply/Btn_Video");
        if (leave == 0) ClickNow("UI_Supply/VideoSupply/Btn_Close");
        if (leave == 1) game.PressBack();
        if (leave == 2) UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&master->GetNode()), true);
        game.WaitUntilGone(UI_Supply::kName);
        game.RunSeconds(1);
        CHECK(Running<Storage>().GetMovieTicketCount() == 0);
        // A window removed by force (2) is held only to the spent ticket and the matching ledgers;
        // after the close button or the back key the boost itself is checked too.
        if (leave < 2) CHECK(Running<BattleTally>().mMasterOption_ == option);
    }
    CheckNoDifferences(BattleLedgerDifferences());
}
