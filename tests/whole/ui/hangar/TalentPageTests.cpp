/*
 * Plays a talent purchase from the tap to the settled gold, with good, refused, late and lost
 * answers, then the lesson that teaches it, then the page's own look. A purchase has two halves:
 * the server answers with its pick while a flag in HangarRequests marks the request as under way,
 * and the game takes the price only once the roulette has closed. Tests therefore wait for the
 * flag, the close button and the window's end before they read the wallet. Many finish by
 * comparing the ledgers, so that a right figure on screen cannot hide a wrong one behind it.
 */
#include <doctest/doctest.h>

#include <algorithm>

#include "app/LocalServer.h"
#include "data/skills/TalentSkill.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/session/GuidePops.h"
#include "game/session/HangarRequests.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/sync/Tips.h"
#include "net/NetHost.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/ServedRequests.h"
#include "support/player/HarmedTrips.h"
#include "ui/hangar/Page_TalentSAComponent.h"
#include "ui/hangar/TalentLook.h"
#include "ui/hangar/UI_TalentUpgraded.h"
#include "ui/menu/MenuQueries.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/play/StageSAComponent.h"
#include "ui/menu/play/UI_SelectStage.h"
#include "whole/ui/hangar/InHangar.h"

TEST_CASE_FIXTURE(InHangar,
                  "a talent level bought: the roulette lands on the server's pick, then the price goes once") {
    const Handle<Page_TalentSAComponent> page = Open<Page_TalentSAComponent>("Page_Talent", UILayer::kCommon);
    const int gold = Running<Wallet>().GoldCount();
    // Read before the tap, because the upgrade step belongs to the state that the purchase
    // changes.
    const int price = Running<Talents>().GetTalentUpgradeData()->mCostGold_;
    REQUIRE(gold >= price);

    game.Tap("Page_Talent/Btn_Upgrade");
    game.WaitFor(UI_TalentUpgraded::kName);
    const auto roulette = UI_Manager::Find<UI_TalentUpgraded>();
    // The flag drops once the answer has been dealt with, so the result is only read after it. Ten
    // seconds is the limit; running out fails the test here rather than at a puzzling check
    // further down.
    REQUIRE(game.RunUntil([&] { return !Manager<HangarRequests>().mTanlentOnReqTag; }, 10));
    game.WaitFor("UI_TalentUpgraded/Btn_TalentClose");
    CHECK(roulette->SpinCount() == 11);
    // The result is a talent type as a number, and -1 means none. Page and roulette must agree on
    // it, and the level checked below is looked up by the same number.
    const int picked = page->ResultIndex();
    REQUIRE(picked >= 0);
    REQUIRE(roulette->Landed());
    CHECK(static_cast<int>(roulette->Landed()->mType_) == picked);
    // Nothing is taken while the roulette is open.
    CHECK(Running<Wallet>().GoldCount() == gold);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("TalentRoulette");

    game.Tap("UI_TalentUpgraded/Btn_TalentClose");
    game.WaitUntilGone(UI_TalentUpgraded::kName);
    // The price is taken after the window has gone, not in the same moment, so the wallet needs
    // this time before it is read.
    game.RunSeconds(1.5);
    CHECK(Running<Wallet>().GoldCount() == gold - price);
    CHECK(Running<Talents>().GetTalentSkillByKey(static_cast<TalentType>(picked))->mLv_ == 1);
    CHECK(page->Btn_Upgrade->IsInteractable());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("TalentPage");

    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(InHangar,
                  "the roulette names what its two figures measure: the talent's detail at the level reached") {
    // Attack at its first level, fire rate in percent at its third, HP at its last.
    for (const auto [type, level] : {std::pair{TalentType::eRiseAttack, 0}, std::pair{TalentType::eRiseSpeed, 2},
                                     std::pair{TalentType::eRiseLife, 9}}) {
        const auto talent = Running<Talents>().GetTalentSkillByKey(type);
        REQUIRE(talent);
        // Holds the level before the one announced: with 2 set here, the roulette must show the
        // detail at level 3.
        talent->mLv_ = level;
        // These two lines stand in for a served answer: no request under way, and the pick already
        // known. Both must be set before the window is created, so that it lands on the chosen
        // type without a server.
        Manager<HangarRequests>().mTanlentOnReqTag = false;
        Manager<HangarRequests>().mTalentRandResult = static_cast<int>(type);
        REQUIRE(UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_TalentUpgraded::kName));
        game.WaitFor("UI_TalentUpgraded/Btn_TalentClose");
        const std::string stat = game.Read("UI_TalentUpgraded/Text_Stat");
        const std::string after = game.Read("UI_TalentUpgraded/Text_After");
        CAPTURE(stat);
        CAPTURE(after);
        // The texts are read by path, so a roulette left from the round before could be read by
        // mistake; exactly one may exist.
        REQUIRE(game.FindAll("Text_Stat").size() == 1);
        CHECK(stat == talent_look::DetailText(*talent, level + 1));
        // "Attack +15" over "0 ▶ 15"; "Fire rate +3%" over "2% ▶ 3%".
        CHECK(stat.find(after) != std::string::npos);
        // Containing the figure is not enough: a bare "15" would pass the line above, but it would
        // not say what it measures.
        CHECK(stat != after);
        game.Tap("UI_TalentUpgraded/Btn_TalentClose");
        game.WaitUntilGone(UI_TalentUpgraded::kName);
        talent->mLv_ = 0;
    }
}

TEST_CASE_FIXTURE(InHangar, "a refused talent level: the roulette spins, closes itself and nothing is taken") {
    const Handle<Page_TalentSAComponent> page = Open<Page_TalentSAComponent>("Page_Talent", UILayer::kCommon);
    // The server holds less gold than the game believes.
    OnServer([](backend::Ledger& ledger) {
        // Leaves 10 on the server whatever the balance was: of 700 it spends 690. The game's
        // wallet is not told, so the button still takes the tap and the refusal has to come from
        // the server.
        ledger.Spend(backend::Holding::eGold, 0, ledger.Balance(backend::Holding::eGold, 0) - 10);
    });
    const int gold = Running<Wallet>().GoldCount();
    // Declared before the tap, so that the error is already expected when the refusal logs it.
    ExpectedError refused("Not enough gold");
    game.Tap("Page_Talent/Btn_Upgrade");
    game.WaitFor(UI_TalentUpgraded::kName);
    const auto roulette = UI_Manager::Find<UI_TalentUpgraded>();
    game.WaitUntilGone(UI_TalentUpgraded::kName);
    // The handle was taken while the window stood open and turns false only when its object is
    // gone, so this shows that the roulette was destroyed and not merely hidden.
    CHECK_FALSE(roulette);
    CHECK(page->ResultIndex() == -1);
    game.RunSeconds(1);
    CHECK(Running<Wallet>().GoldCount() == gold);
    for (const auto& [type, talent] : Running<Talents>().GetAllTalentData()) CHECK(talent->mLv_ == 0);
    CHECK(page->Btn_Upgrade->IsInteractable());
}

TEST_CASE_FIXTURE(InHangar,
                  "a talent level whose answer never comes after the server booked it: the game takes the "
                  "server's gold and talents once the link is back") {
    FaultyLink link;
    // Put in place before the page opens, so that the purchase already travels over this link.
    StandBehind(link);
    const Handle<Page_TalentSAComponent> page = Open<Page_TalentSAComponent>("Page_Talent", UILayer::kCommon);
    const int gold = Running<Wallet>().GoldCount();
    const int price = Running<Talents>().GetTalentUpgradeData()->mCostGold_;
    REQUIRE(gold >= price);
    // Counts from here on. Exactly one served upgrade is required later: none would mean that the
    // server never booked it, and two that the game bought again when the link came back.
    const ServedRequests upgrades(PlaneTcp::UpgradeTalent);
    SUBCASE("the answer is dropped") {
        // The count of requests so far serves as the index of the next one: after five requests,
        // index 5 is the sixth. No other request may slip in between this line and the tap.
        link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests);
        game.Tap("Page_Talent/Btn_Upgrade");
        // Must outlast the request's time-out; with a shorter wait the game would still be waiting
        // for its answer and nothing would have to be recovered.
        game.RunSeconds(21);
        // Without this the case could pass on an undisturbed purchase.
        REQUIRE(link.Counts().struck);
    }
    SUBCASE("the answer comes after the time-out, from a server that stalled") {
        // The server is held before the tap and released only after the time-out, so it books a
        // purchase on which the game has already given up.
        Server()->SetEnabled(false);
        game.Tap("Page_Talent/Btn_Upgrade");
        game.RunSeconds(21);
        Server()->SetEnabled(true);
    }
    game.WaitUntilGone("UI_Tips_Network_Error", 30);
    game.RunSeconds(3);
    REQUIRE(upgrades.Count() == 1);
    // Before, the game kept its 700 gold and no talent until the next login, against 500 and a talent on the server.
    CHECK(Running<Wallet>().GoldCount() == gold - price);
    // The server picks the talent, so the test cannot name it. A new player's levels are all 0,
    // and a sum of 1 therefore means one level in one talent.
    int learnt = 0;
    for (const auto& [type, talent] : Running<Talents>().GetAllTalentData()) learnt += talent->mLv_;
    CHECK(learnt == 1);
    CHECK(page->Btn_Upgrade->IsInteractable());
    CheckNoDifferences(LedgerDifferences());
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE_FIXTURE(InHangar,
                  "an answer lost while the talent roulette spins takes the server's holdings only after "
                  "its close, so that the price goes once") {
    Open<Page_TalentSAComponent>("Page_Talent", UILayer::kCommon);
    const int gold = Running<Wallet>().GoldCount();
    const int price = Running<Talents>().GetTalentUpgradeData()->mCostGold_;
    game.Tap("Page_Talent/Btn_Upgrade");
    game.WaitFor(UI_TalentUpgraded::kName);
    REQUIRE(game.RunUntil([&] { return !Manager<HangarRequests>().mTanlentOnReqTag; }, 10));
    // Some other request's answer was lost just now: the server has taken the price already, the roulette not yet.
    const ServedRequests fetches(PlaneTcp::LoginStepTwo);
    // Reports a lost answer by hand. The purchase itself was answered properly, so the only
    // question left is when the game fetches the server's holdings.
    NetHost::Current().OnReplyLost();
    game.WaitFor("UI_TalentUpgraded/Btn_TalentClose");
    game.RunSeconds(1);
    // The server's gold is already reduced. Taking it over now and then closing the roulette would
    // charge twice: with 700 gold and a price of 200, the wallet would go to 500 and then to 300.
    CHECK(fetches.Count() == 0);
    game.Tap("UI_TalentUpgraded/Btn_TalentClose");
    game.WaitUntilGone(UI_TalentUpgraded::kName);
    // The fetch is put off, not dropped: it has to follow the close within five seconds, and once
    // only.
    REQUIRE(game.RunUntil([&] { return fetches.Count() == 1; }, 5));
    game.RunSeconds(1);
    CHECK(Running<Wallet>().GoldCount() == gold - price);
    CheckNoDifferences(LedgerDifferences());
}

/// The menu's first talent lesson begun, as the menu runs it on the first quiet visit; the pop-ups of a new player's
/// first day come first here.
struct TalentLesson : InHangar {
    // Waits for the menu, starts the lesson and returns only when it is running, so each test
    // begins in the middle of it. A wait that runs out fails the test before its body starts.
    TalentLesson() {
        REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu"); }, 10));
        Manager<GuidePops>().RunTutorAFK();
        REQUIRE(game.RunUntil([] { return UI_TutorManager::GetInstance()->IsTutoring(); }, 10));
    }
};

TEST_CASE_FIXTURE(TalentLesson, "the first talent lesson leads to the talent page and buys the first level by taps") {
    const int gold = Running<Wallet>().GoldCount();
    const int price = Running<Talents>().GetTalentUpgradeData()->mCostGold_;
    // Inside the lesson the page is reached through the menu's tab, so its button is found under
    // UI_MainMenu here and not under Page_Talent.
    game.Tap("UI_MainMenu/Icon4");
    game.RunSeconds(1);
    game.Tap("UI_MainMenu/Btn_Upgrade");
    game.WaitFor("UI_TalentUpgraded/Btn_TalentClose");
    game.Tap("UI_TalentUpgraded/Btn_TalentClose");
    game.WaitUntilGone(UI_TalentUpgraded::kName);
    // Closing the roulette is the lesson's last touch, and the lesson may need a moment after it
    // to end.
    REQUIRE(game.RunUntil([] { return !UI_TutorManager::GetInstance()->IsTutoring(); }, 10));
    CHECK(Running<Wallet>().GoldCount() == gold - price);
    int learnt = 0;
    for (const auto& [type, talent] : Running<Talents>().GetAllTalentData()) learnt += talent->mLv_;
    CHECK(learnt == 1);
    game.RunSeconds(1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MenuTalentPage");
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(TalentLesson,
                  "the first talent lesson lets the menu go when its roulette closes itself on a refusal") {
    game.Tap("UI_MainMenu/Icon4");
    game.RunSeconds(1);
    // The server holds less gold than the game believes, and refuses at once.
    OnServer([](backend::Ledger& ledger) {
        ledger.Spend(backend::Holding::eGold, 0, ledger.Balance(backend::Holding::eGold, 0) - 10);
    });
    ExpectedError refused("Not enough gold");
    game.Tap("UI_MainMenu/Btn_Upgrade");
    game.WaitFor(UI_TalentUpgraded::kName);
    // The lesson's last touch has marked the roulette's close button, which never shows.
    game.RunSeconds(1);
    // Makes sure that the lesson is still on while the roulette spins; otherwise its end below
    // would prove nothing about the roulette closing itself.
    REQUIRE(UI_TutorManager::GetInstance()->IsTutoring());
    game.WaitUntilGone(UI_TalentUpgraded::kName);
    game.RunSeconds(1);
    // Before, the dimming stayed over the menu with its cut-out over nothing, and the back key was off.
    CHECK_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
    // The state and the dimming are separate: the lesson may count as over while its layer still
    // covers the menu, so both are checked.
    CHECK_FALSE(UI_TutorManager::GetInstance()->Layer()->GetNode().IsActiveSelf());
    game.Tap("UI_MainMenu/Icon3");
    // The tap proves that input really reaches the menu again, since only a tab change can bring
    // the play page's index.
    CHECK(game.RunUntil([] { return UI_Manager::Find<UI_MainMenu>()->LastMenuIndex() == UI_MainMenu::kPlayPage; }, 3));
}

TEST_CASE_FIXTURE(TalentLesson,
                  "the first talent lesson waits for its roulette while the server's answer is on its way") {
    const int gold = Running<Wallet>().GoldCount();
    const int price = Running<Talents>().GetTalentUpgradeData()->mCostGold_;
    game.Tap("UI_MainMenu/Icon4");
    game.RunSeconds(1);
    // The roulette opens only with the server's answer, which is held back.
    const Handle<LocalServer> server = Scenes::Find("LocalServer")->GetComponent<LocalServer>();
    server->SetEnabled(false);
    game.Tap("UI_MainMenu/Btn_Upgrade");
    game.RunSeconds(2);
    CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(UI_TalentUpgraded::kName));
    // Before, the lesson ended here, before its last touch.
    CHECK(UI_TutorManager::GetInstance()->IsTutoring());
    // doctest runs the case from its start for each SUBCASE, so both branches begin with the
    // server still held and the price unpaid.
    SUBCASE("the answer comes late, and the lesson ends at the roulette's close") {
        server->SetEnabled(true);
        game.WaitFor("UI_TalentUpgraded/Btn_TalentClose");
        REQUIRE(UI_TutorManager::GetInstance()->IsTutoring());
        game.Tap("UI_TalentUpgraded/Btn_TalentClose");
        game.WaitUntilGone(UI_TalentUpgraded::kName);
        REQUIRE(game.RunUntil([] { return !UI_TutorManager::GetInstance()->IsTutoring(); }, 10));
        CHECK(Running<Wallet>().GoldCount() == gold - price);
        game.RunSeconds(1);
        CheckNoDifferences(LedgerDifferences());
    }
    SUBCASE("no answer comes, and the lesson ends with the request's time-out") {
        // With the 2 seconds above, 22 have passed since the tap, which is beyond the time-out. No
        // roulette ever opened, so the lesson cannot wait for its close and has to end by itself.
        game.RunSeconds(20);
        CHECK_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
        CHECK_FALSE(UI_TutorManager::GetInstance()->Layer()->GetNode().IsActiveSelf());
        server->SetEnabled(true);
        // The error window must be out of the way before the menu's tab is tapped.
        game.WaitUntilGone("UI_Tips_Network_Error", 30);
        game.Tap("UI_MainMenu/Icon3");
        CHECK(game.RunUntil([] { return UI_Manager::Find<UI_MainMenu>()->LastMenuIndex() == UI_MainMenu::kPlayPage; },
                            3));
        harmed_trips::ForgiveLinkErrors();
    }
}

TEST_CASE_FIXTURE(InHangar, "the first talent lesson does not start over the stage choice, which covers its tab") {
    REQUIRE(game.RunUntil([] { return UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu"); }, 10));
    game.RunSeconds(1);
    REQUIRE(menu::WindowCount() == 1);
    // Marks the lesson as not yet taught, so that the refusal below comes from the open stage
    // choice and not from a lesson already given.
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = false;
    const auto mainMenu = UI_Manager::Find<UI_MainMenu>();
    REQUIRE(mainMenu);
    const auto stages = mainMenu->GetNode().GetComponentInChildren<StageSAComponent>();
    REQUIRE(stages);
    stages->OpenSelector();
    game.Step(2);
    const Handle<UI_SelectStage> selector = *UI_SelectStage::mInstance_;
    REQUIRE(selector);

    // The menu's check after its announcements, with the stage choice open.
    CHECK_FALSE(mainMenu->PiggBankCallShowAFK(menu::WindowCount()));
    game.RunSeconds(1);
    CHECK_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
    game.Tap("UI_SelectStage/Btn_Back");
    game.WaitUntilGone("UI_SelectStage");

    // Once the menu is alone again, the lesson starts and its tab takes the tap.
    if (!UI_TutorManager::GetInstance()->IsTutoring()) CHECK(mainMenu->PiggBankCallShowAFK(menu::WindowCount()));
    REQUIRE(game.RunUntil([] { return UI_TutorManager::GetInstance()->IsTutoring(); }, 10));
    game.Tap("UI_MainMenu/Icon4");
    // The buy button appears only if the tap got through to the tab, so this also shows that the
    // lesson's layer leaves the tab free.
    game.WaitFor("UI_MainMenu/Btn_Upgrade");
    CHECK(UI_TutorManager::GetInstance()->IsTutoring());
}

TEST_CASE_FIXTURE(InHangar,
                  "the buy button gives way to the rank it needs, or to the end of the ladder, and turns red "
                  "when the gold falls short") {
    const Handle<Page_TalentSAComponent> page = Open<Page_TalentSAComponent>("Page_Talent", UILayer::kCommon);
    // This is the game's own step, not a copy for the test: limits written to it below reach the
    // page, and the real one has to be put back before the gold is tried.
    const auto step = Running<Talents>().GetTalentUpgradeData();
    const int limit = step->mLvLimit_;
    struct Case {
        int lvLimit;
        bool button, needsRank, allDone;
    };
    const int rank = Running<PlayerProgress>().mRankLevel_;
    // With the step's own limit the button shows. At rank 1, the second case asks for 3 and the
    // rank notice takes the button's place. A limit two past the top talent level must read as the
    // end of the ladder and not as a missing rank, so the flags also fix which message wins.
    for (const Case c : {Case{limit, true, false, false}, Case{rank + 2, false, true, false},
                         Case{Running<Talents>().mMaxTalentLevel_ + 2, false, false, true}}) {
        CAPTURE(c.lvLimit);
        step->mLvLimit_ = c.lvLimit;
        // A changed limit is not noticed by itself; the page has to be asked to look again.
        page->CheckUpgrade();
        CHECK(page->Btn_Upgrade->GetNode().IsActiveSelf() == c.button);
        CHECK(page->NotUpgrade->IsActiveSelf() == c.needsRank);
        CHECK(page->Text_MaxLevel->IsActiveSelf() == c.allDone);
    }
    step->mLvLimit_ = limit;
    page->CheckUpgrade();
    CHECK(page->Text_Price->GetNode().IsActiveSelf());
    // One gold short is the tightest case: at a price of 200 the wallet gets 199, so a comparison
    // that is off by one would show.
    Running<Wallet>().SetGoldValue(step->mCostGold_ - 1);
    UI_Manager::Refresh();
    CHECK_FALSE(page->Text_Price->GetNode().IsActiveSelf());
    CHECK(page->Text_Price_Red->GetNode().IsActiveSelf());
    CHECK_FALSE(page->Mark_Hint->IsActiveSelf());
}

TEST_CASE_FIXTURE(InHangar,
                  "a tap on a talent shows its description beside it, and a second tap meanwhile does nothing") {
    const Handle<Page_TalentSAComponent> page = Open<Page_TalentSAComponent>("Page_Talent", UILayer::kCommon);
    game.RunSeconds(0.5);
    const auto& cells = page->Cells();
    REQUIRE(cells.size() == 9);
    page->ShowTalentPopDes(0);
    CHECK(page->Talent_Desc_L->GetNode().IsActiveSelf());
    // The panel is moved under the tapped cell rather than placed at fixed coordinates, which is
    // what keeps it beside its talent.
    CHECK(page->Talent_Desc_L->GetNode().Parent() == Handle(&cells[0]->GetNode()));
    // An unlearnt talent tells how to learn it rather than what it does.
    CHECK(page->Talent_Desc_L->Text_Name->GetText() == Tips::GetShowText(48));
    // Comes at once after the first call and must be ignored. The same call after 0.35 seconds
    // works, swaps the left panel for the right one and leaves only one open.
    page->ShowTalentPopDes(1);
    CHECK_FALSE(page->Talent_Desc_R->GetNode().IsActiveSelf());
    game.RunSeconds(0.35);
    page->ShowTalentPopDes(1);
    CHECK(page->Talent_Desc_R->GetNode().IsActiveSelf());
    CHECK_FALSE(page->Talent_Desc_L->GetNode().IsActiveSelf());
    page->BackgroundClick();
    CHECK_FALSE(page->Talent_Desc_R->GetNode().IsActiveSelf());
}

TEST_CASE_FIXTURE(InHangar, "every talent's description lies on screen, above every other talent") {
    const Handle<Page_TalentSAComponent> page = Open<Page_TalentSAComponent>("Page_Talent", UILayer::kCommon);
    game.RunSeconds(0.5);
    REQUIRE(page->Cells().size() == 9);
    for (int talent = 0; talent < 9; ++talent) {
        CAPTURE(talent);
        page->ShowTalentPopDes(talent);
        // Must be longer than the time in which a further tap is ignored. If it were not, the next
        // round's call would do nothing and the old description would be measured again.
        game.RunSeconds(0.4);
        // Which of the two panels is used depends on the talent, so the active one is taken.
        const Handle<Talent_DescSAComponent> shown =
            page->Talent_Desc_L->GetNode().IsActiveSelf() ? page->Talent_Desc_L : page->Talent_Desc_R;
        const Rect panel = UiRect::Of(shown->GetNode()).ScreenRect();
        CHECK(IsInOrOn(Screen::kRect, panel.Min()));
        CHECK(IsInOrOn(Screen::kRect, panel.Max()));
        // A tap anywhere on it lands on the description, not on a talent that is drawn over it.
        for (const Vec2 at : {Vec2(0.1f, 0.1f), Vec2(0.9f, 0.1f), Vec2(0.1f, 0.9f), Vec2(0.9f, 0.9f)}) {
            // The point lies a tenth in from a corner: a panel at (100, 200) of size (300, 150) is
            // hit for (0.9, 0.1) at (370, 215).
            Handle<Node> hit = Pointers::HitTest(panel.Min() + panel.Size() * at);
            while (hit && hit != Handle(&shown->GetNode())) hit = hit->Parent();
            CHECK(hit);
        }
    }
}

TEST_CASE_FIXTURE(InHangar, "the talents' rows fill the page down to the line that says what Learn gives, over Learn") {
    const Handle<Page_TalentSAComponent> page = Open<Page_TalentSAComponent>("Page_Talent", UILayer::kCommon);
    game.RunSeconds(0.5);
    REQUIRE(page->Cells().size() == 9);
    const auto place = [&](std::string_view name) {
        const Handle<Node> node = page->GetNode().FindDescendant(name);
        REQUIRE(node);
        return UiRect::Of(*node).ScreenRect();
    };
    // y runs up the screen: the last row's cells, then the line, then the button, each close under the one before.
    float lowestCell = 1e9f;
    for (const auto& cell : page->Cells())
        lowestCell = std::min(lowestCell, UiRect::Of(cell->GetNode()).ScreenRect().y);
    const Rect hint = place("Text_LearnHint");
    const Rect learn = place("Btn_Upgrade");
    CHECK(lowestCell >= hint.Max().y);
    // Together with the line above, this holds the gap between 0 and 40: a lowest cell at 420 over
    // a line that ends at 400 leaves 20. A negative gap would be an overlap, a larger one an empty
    // band.
    CHECK(lowestCell - hint.Max().y <= 40.f);
    CHECK(hint.y >= learn.Max().y);
    CHECK(hint.y - learn.Max().y <= 40.f);
    const Handle<Node> line = page->GetNode().FindDescendant("Text_LearnHint");
    CHECK(line->IsActive());
    CHECK(line->GetComponent<Text>()->GetText() == Localizer::Get("Talent_LearnHint"));
}
