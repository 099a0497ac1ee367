/*
 * Drives the ball activity's windows in a running game and compares what they show with the
 * client's state and, where runs or rewards are spent, with the server's stored record. Each test
 * builds a BallWindow, which waits for the season's config, lets the test arrange its state, and
 * only then opens the window. From there taps lead on to the plane choice, the pass, the store, a
 * battle or the hangar. Client state is read and written through Pass() and the other managers,
 * while BallWindow::OnServer() reads the server's side, so a score set on one side is not thereby
 * set on the other.
 */
#include <doctest/doctest.h>

#include "backend/core/Accounts.h"
#include "backend/ledger/Ledger.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/assets/Assets.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/HitBallPass.h"
#include "game/session/PlaneSelection.h"
#include "game/state/Wallet.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "ui/activities/passes/Bg_Reward_Item_BMEPSAComponent.h"
#include "ui/hangar/fleet/UI_SelectPlane.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/modes/ball/UI_BattingMaster.h"
#include "ui/modes/ball/UI_BattingMaster_EventPass.h"
#include "whole/ui/menu/play/LessonMeanwhile.h"
#include "whole/ui/modes/ActivityWindowFixture.h"
#include "whole/ui/shop/StoreSteps.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

HitBallPass& Pass() {
    return Manager<HitBallPass>();
}

/// The ball activity's window, opened as the events page opens it.
struct BallWindow : ActivityWindowFixture {
    // The order matters: `before` runs once the season's config is there, so it may call
    // Thresholds, and ahead of the page and the window, so both are made from the state it leaves.
    // State that must show as the window opens belongs in `before`, not after the constructor.
    explicit BallWindow(const std::function<void()>& before = {}) {
        // Thresholds dereferences this pointer, which can still be null just after the fixture
        // starts.
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mHitBallBattlePassConfig_ != nullptr; }, 10));
        if (before) before();
        page = OpenPage(true);
        // As the events page's cell opens it; a player as new as this one is shown another page of the hub first.
        GoTo_EventSAComponent::OpenBattingMaster();
        game.WaitFor("UI_BattingMaster");
        game.RunSeconds(1);
    }

    /// The ball's plane choice, opened from the activity's window, with a plane that the player lacks chosen in it.
    int ChooseLackedPlane() {
        game.Tap("UI_BattingMaster/Btn_StartGame");
        game.WaitFor("UI_BattingMaster_SelectPlane");
        game.RunSeconds(1);
        const auto choice = UI_Manager::Find<UI_BattingMaster_SelectPlane>();
        REQUIRE(choice);
        Handle<Btn_PlaneItem_BattingMasterSAComponent> lacked;
        // The loop does not stop at the first match, so the last lacked plane in cell order is the
        // one chosen. Empty cells and cells without a plane are passed over.
        for (const auto& cell : choice->Cells())
            if (cell && cell->Plane() && !cell->Plane()->mGotTag_) lacked = cell;
        REQUIRE(lacked);
        // Switching the cell's toggle on makes the choice without a tap on the cell itself; the
        // step after it lets the window swap its button to Btn_Get.
        lacked->SrcType->SetOn(true);
        game.Step();
        REQUIRE(Shown("UI_BattingMaster_SelectPlane", "Btn_Get"));
        return lacked->Plane()->mDataIndex_;
    }

    /// The pass's own thresholds, in place of the season's.
    static void Thresholds(std::initializer_list<int> scores) {
        // This is a copy, so the season's config in TimedOffers keeps its own thresholds. The
        // changed one reaches the pass through SyncHitBallActivityConfig at the end.
        HitBallBattlePassConfig config = *Running<TimedOffers>().mHitBallBattlePassConfig_;
        config.clear_rewardsscores();
        for (const int score : scores) config.add_rewardsscores(score);
        // Rewards pair with thresholds by index, so both tracks are cut to the number of
        // thresholds: with 100, 500 and 1000 at most three rewards stay on each. A list that is
        // already shorter is left as it is.
        while (config.normalrewardsgoods_size() > config.rewardsscores_size())
            config.mutable_normalrewardsgoods()->RemoveLast();
        while (config.specialrewardsgoods_size() > config.rewardsscores_size())
            config.mutable_specialrewardsgoods()->RemoveLast();
        Pass().SyncHitBallActivityConfig(config);
    }

    // Opens the store and loads the record anew at each call, and returns it by value. A result
    // kept from before an action does not follow later changes, so call it again to see them.
    static HitBallBattlePassData OnServer() {
        backend::Database db(ServerStore());
        return backend::Accounts::LoadRecord(db, PlayerOnServer(db)).hitballbattlepassdata();
    }
};

}  // namespace

TEST_CASE("the ball's plane choice locks the planes not owned and says which plane was flown, in the padlock's place") {
    // Plane 1 is marked as flown on the client alone, before the window is made; the loop below
    // expects the flown mark on that index.
    BallWindow ball([] { Pass().mHB_HadUsedPlaneID_ = {1}; });
    ball.game.Tap("UI_BattingMaster/Btn_StartGame");
    ball.game.WaitFor("UI_BattingMaster_SelectPlane");
    ball.game.RunSeconds(1);
    const auto choice = UI_Manager::Find<UI_BattingMaster_SelectPlane>();
    REQUIRE(choice);
    int lacked = 0;
    int flown = 0;
    for (const auto& cell : choice->Cells()) {
        // The inner parentheses make this a single bool, since doctest refuses to take apart an
        // expression with && in it.
        REQUIRE((cell && cell->Plane()));
        const bool owned = cell->Plane()->mGotTag_;
        const bool used = cell->Plane()->mDataIndex_ == 1;
        CAPTURE(cell->Plane()->mDataIndex_);
        // A used plane never shows the padlock, even if it is not owned, because the flown mark
        // stands in that place. Owned and unused planes show neither.
        CHECK(cell->GetNode().Find("Locked")->IsActive() == (!owned && !used));
        CHECK(cell->GetNode().Find("Icon_Death")->IsActive() == used);
        lacked += owned ? 0 : 1;
        flown += used ? 1 : 0;
    }
    // Without at least one lacked plane the loop could pass without having seen a padlock, and the
    // flown count shows that plane 1 was really among the cells.
    CHECK(lacked > 0);
    CHECK(flown == 1);
}

TEST_CASE(
    "the ball's page and its plane choice, as the gallery opens them, mark each bonus plane alike and in one order") {
    const GalleryEntry* entry = FindGalleryEntry("UI_BattingMaster");
    REQUIRE((entry && entry->before));
    // The gallery's own setup is passed on as `before`, so the window opens in the state that the
    // gallery shows.
    BallWindow ball(entry->before);
    // One bonus plane as either window presents it. The defaulted comparison lets two vectors be
    // compared whole, which checks the planes, their padlocks and their order at once.
    struct Bonus {
        int plane;
        bool padlocked;
        bool operator==(const Bonus&) const = default;
    };
    std::vector<Bonus> onPage;
    // The page's list is read before the plane choice is opened. Its padlock comes from the node
    // on screen, while the choice's list below takes ownership from the plane's data, so the final
    // comparison also holds the page's padlocks to real ownership.
    for (const auto& cell :
         UI_Manager::Find<UI_BattingMaster>()->GetNode().GetComponentsInChildren<SpecialFighterItemSAComponent>())
        onPage.push_back({cell->PlaneIndex(), cell->GetNode().Find("Locked")->IsActive()});
    ball.game.Tap("UI_BattingMaster/Btn_StartGame");
    ball.game.WaitFor("UI_BattingMaster_SelectPlane");
    ball.game.RunSeconds(1);
    std::vector<Bonus> inChoice;
    for (const auto& cell : UI_Manager::Find<UI_BattingMaster_SelectPlane>()
                                ->GetNode()
                                .GetComponentsInChildren<Btn_PlaneItem_BattingMasterSAComponent>()) {
        REQUIRE(cell->Plane());
        const bool flown = cell->GetNode().Find("Icon_Death")->IsActive();
        CAPTURE(cell->Plane()->mDataIndex_);
        // Only a plane of the player's own can have flown.
        CHECK((!flown || cell->Plane()->mGotTag_));
        if (cell->GetNode().Find("Icon_Sp")->IsActive())
            inChoice.push_back({cell->Plane()->mDataIndex_, !cell->Plane()->mGotTag_});
    }
    // Two empty lists would be equal too, so the count is checked first.
    CHECK(onPage.size() == 3);
    CHECK(onPage == inChoice);
}

TEST_CASE("the ball window shows the pass's score and level, the runs left and the day's bonus planes") {
    // 700 lies exactly on a threshold, so this also covers the edge: a score equal to a threshold
    // has reached it.
    BallWindow menu([] { Pass().mHB_MainScore_ = 700; });
    // The season's thresholds 100, 250, 450, 700 and 1000 on: four are reached, and 1000 is next.
    CHECK(menu.game.Read("UI_BattingMaster/Text_TMP_TokenNum") == "700/1,000");
    // The level is one more than the thresholds reached: four reached gives 5.
    CHECK(menu.game.Read("UI_BattingMaster/Text_TMP_Token_Level_Num") == "5");
    CHECK(menu.game.Read("UI_BattingMaster/Text_BattingMaster_PlayNum") == "Runs: 3/3");
    CHECK(menu.Shown("UI_BattingMaster", "Btn_StartGame"));
    CHECK_FALSE(menu.Shown("UI_BattingMaster", "End"));
    // The server's three bonus planes, the last of its list in the template and the others after it.
    const auto bonus = Pass().mHB_BonusPlaneIDs_;
    REQUIRE(bonus.size() == 3);
    CHECK(Journey::FindAll("SpecialFighterItem").size() == 3);
}

TEST_CASE("the ball pass shows the level reached, what is still needed and its bar, full past the last threshold") {
    // One score with what the pass window should show for it, against thresholds 100, 500 and
    // 1000. 700 has reached two, so the level is 3, 1000 - 700 = 300 is needed and the bar stands
    // at 700 / 1000. 50 has reached none: level 1 and 50 / 100. 1500 is past the last: level 4,
    // nothing needed, and the bar stops at 1 instead of going beyond it.
    struct Case {
        int score;
        int level;
        std::string needed;
        float bar;
    };
    // The bar is the score against the next threshold, as the ball's own window has it.
    for (const Case& row :
         {Case{700, 3, "300 points to the next level", 0.7f}, Case{50, 1, "50 points to the next level", 0.5f},
          Case{1500, 4, "0 points to the next level", 1.f}}) {
        CAPTURE(row.score);
        // Each row gets a fixture of its own, as thresholds and score have to be in place before
        // the window opens.
        BallWindow menu([&] {
            BallWindow::Thresholds({100, 500, 1000});
            Pass().mHB_MainScore_ = row.score;
        });
        menu.game.Tap("UI_BattingMaster/Bg_Token");
        menu.game.WaitFor("UI_BattingMaster_EventPass");
        menu.game.RunSeconds(1);
        CHECK(menu.game.Read("UI_BattingMaster_EventPass/Text_TMP_Level") == std::to_string(row.level));
        CHECK(menu.game.Read("UI_BattingMaster_EventPass/Text_TMP_ScoreTips") == row.needed);
        const auto bar = Journey::FindAll("EventPass_Level_FillArea").front()->GetComponent<Slider>();
        CHECK(bar->Value() == doctest::Approx(row.bar));
        // The index counts rewards from 0, while the level is one above the number reached, hence
        // the 2: level 3 gives index 1, the reward at 500, and level 1 gives -1, with nothing to
        // claim.
        CHECK(*Bg_Reward_Item_BMEPSAComponent::sCurCanClaimbRewardIndex_ == row.level - 2);
        // A row is open up to the level that the window shows, and locked past it.
        for (const Handle<Node>& label : Journey::FindAll("UI_BattingMaster_EventPass/Text_TMP_Token_Level_Pre")) {
            if (!label->IsActive()) continue;
            const auto cell = label->GetComponentInParent<Bg_Reward_Item_BMEPSAComponent>();
            const int numbered = std::stoi(label->GetComponent<Text>()->GetText());
            CAPTURE(numbered);
            CHECK(cell->LockMask_Free->IsActiveSelf() == (numbered > row.level));
        }
        // The list is three rows and their two gaps high, so the row it centres on stands between two whole ones.
        const Node& rows = *Journey::FindAll("UI_BattingMaster_EventPass/Reward_ItemList").front()->Find("Scroller");
        // Dividing one on-screen height by another cancels the canvas scale, so the check holds at
        // any resolution: (600 + 16) / 200 = 3.08 rows.
        const float rowHeight = rows.Find("Row")->GetComponent<UiRect>()->ScreenRect().height;
        CHECK(rows.GetComponent<UiRect>()->ScreenRect().height / rowHeight ==
              doctest::Approx((3 * 200 + 2 * 8) / 200.f));
    }
}

TEST_CASE("every pass marks a reached reward not yet claimed with the season pass's red dot") {
    BallWindow menu([] {
        BallWindow::Thresholds({100, 500, 1000});
        Pass().mHB_MainScore_ = 700;
    });
    menu.game.Tap("UI_BattingMaster/Bg_Token");
    menu.game.WaitFor("UI_BattingMaster_EventPass");
    menu.game.RunSeconds(1);
    // The season pass's prefab is only loaded, not opened as a window, to serve as the pattern for
    // the marks of the other passes.
    const Handle<Node> season = Assets::LoadPrefab("Windows/Pass/UI_Token");
    REQUIRE(season);
    // Two marks count as alike when both sprite and size agree; position is left out, since it
    // differs by layout.
    const auto lookOf = [](const Node& mark) {
        return std::pair{mark.GetComponent<Image>()->GetSprite(), mark.GetComponent<UiRect>()->Size()};
    };
    const auto dot = lookOf(*season->FindDescendant("Img_Canlaim_Free"));
    // A missing sprite here would match any other missing sprite, and the comparisons below would
    // prove nothing.
    REQUIRE(dot.first);
    int waiting = 0;
    for (const Handle<Node>& label : Journey::FindAll("UI_BattingMaster_EventPass/Text_TMP_Token_Level_Pre")) {
        if (!label->IsActive()) continue;
        const auto cell = label->GetComponentInParent<Bg_Reward_Item_BMEPSAComponent>();
        const int numbered = std::stoi(label->GetComponent<Text>()->GetText());
        CAPTURE(numbered);
        // 700 has reached 100 and 500, which makes level 3, so rows numbered up to 3 should carry
        // the mark.
        const bool reached = numbered <= 3;
        CHECK(cell->Img_Canlaim_Free->IsActive() == reached);
        if (!reached) continue;
        ++waiting;
        CHECK(lookOf(*cell->Img_Canlaim_Free) == dot);
    }
    // Two thresholds are reached, so fewer than two marks would mean that rows were left out of
    // the comparison.
    CHECK(waiting >= 2);
    // The base's pass draws its marks so too, on both tracks.
    const Handle<Node> home = Assets::LoadPrefab("Homeland/Pass/Bg_Reward_Item_Home");
    REQUIRE(home);
    for (const char* mark : {"Img_Canlaim_Free", "CanClaim_Token"}) {
        CAPTURE(mark);
        CHECK(lookOf(*home->FindDescendant(mark)) == dot);
    }
}

TEST_CASE(
    "a ball pass level claimed just before its window goes and a menu lesson begins shows its goods after the lesson") {
    BallWindow menu;
    // Past every threshold, here and on the server.
    constexpr int kScore = 1'000'000;
    {
        // The score is written into the stored record by loading it, changing one field and saving
        // it whole, which keeps the rest of the player's data. The block closes this database
        // handle before the game goes on.
        backend::Database db(ServerStore());
        const std::string uuid = PlayerOnServer(db);
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        record.mutable_hitballbattlepassdata()->set_mainscore_(kScore);
        backend::Accounts::SaveRecord(db, uuid, record);
    }
    Pass().mHB_MainScore_ = kScore;
    menu.game.Tap("UI_BattingMaster/Bg_Token");
    menu.game.WaitFor("UI_BattingMaster_EventPass");
    menu.game.RunSeconds(1);
    const auto cells = Journey::FindAll("UI_BattingMaster_EventPass/Reward_Free");
    REQUIRE_FALSE(cells.empty());
    // The claim is handed over as a function, so that the helper decides when the tap falls in
    // relation to the window's going and the lesson's start.
    CheckGotItemsWaitForLessonBegunMeanwhile(menu.game, [&] { menu.game.Tap(cells.front()); });
    CHECK(BallWindow::OnServer().normalrewardindexes_().size() == 1);
    CHECK(Pass().mHB_BP_NormalGettedRewardIndexex_.size() == 1);
    CHECK(CheckLedgerMirrorsGame().empty());
}

TEST_CASE("the highest reached level with something left to claim is the one the pass scrolls to") {
    BallWindow menu([] {
        BallWindow::Thresholds({100, 500, 1000});
        Pass().mHB_MainScore_ = 700;
    });
    // With 700 points, rewards 0 and 1 are reached and 2 is not. Both free ones are taken, and of
    // the paid track only 0, so row 1 still has something to claim. Once the paid 1 is taken as
    // well, nothing reached is left and the answer is -1, although row 2 is still unclaimed.
    Pass().mHB_BP_NormalGettedRewardIndexex_ = {0, 1};
    Pass().mHB_HadPaySpecialReward_ = true;
    Pass().mHB_BP_SpecialGettedRewardIndexex_ = {0};
    CHECK(UI_BattingMaster_EventPass::TargetRow() == 1);
    Pass().mHB_BP_SpecialGettedRewardIndexex_ = {0, 1};
    CHECK(UI_BattingMaster_EventPass::TargetRow() == -1);
}

TEST_CASE("buying the ball pass's track in the store opens it on the server and shows the holder's mark") {
    BallWindow menu;
    menu.game.Tap("UI_BattingMaster/Bg_Token");
    menu.game.WaitFor("UI_BattingMaster_EventPass");
    menu.game.RunSeconds(1);
    // The state before the purchase is checked on screen and on the server, so that the checks
    // after it show a change and not something that was there all along.
    CHECK(menu.Shown("UI_BattingMaster_EventPass", "Btn_BuyToken"));
    CHECK_FALSE(menu.Shown("UI_BattingMaster_EventPass", "Text_TMP_Holder"));
    CHECK_FALSE(BallWindow::OnServer().hadpayspecialreward_());
    BuyThroughStore(menu.game, "UI_BattingMaster_EventPass/Btn_BuyToken");
    REQUIRE(menu.game.RunUntil([&] { return menu.Shown("UI_BattingMaster_EventPass", "Text_TMP_Holder"); }, 20));
    CHECK_FALSE(menu.Shown("UI_BattingMaster_EventPass", "Btn_BuyToken"));
    CHECK(Pass().mHB_HadPaySpecialReward_);
    CHECK(BallWindow::OnServer().hadpayspecialreward_());
}

TEST_CASE("a ball run starts from the plane choice once, is flown to its end, and the server counts its score") {
    BallWindow menu;
    menu.game.Tap("UI_BattingMaster/Btn_StartGame");
    menu.game.WaitFor("UI_BattingMaster_SelectPlane");
    menu.game.RunSeconds(1);
    // The first plane is chosen at once.
    REQUIRE(menu.Shown("UI_BattingMaster_SelectPlane", "Btn_Select"));
    // Read before the tap, to be compared with the plane that the server books for the run.
    const int plane = Manager<PlaneSelection>().mHB_CurSelectedPlaneIndex_;
    // The button's point is taken while the window is still untouched, so the second tap lands on
    // the same spot whatever the first has done to the window.
    const auto select = Pointers::FindReachablePoint(
        *UI_Manager::GetInstance()->GetWindow("UI_BattingMaster_SelectPlane")->FindDescendant("Btn_Select"));
    REQUIRE(select);
    menu.game.Tap("UI_BattingMaster_SelectPlane/Btn_Select");
    menu.game.TapAt(*select);
    REQUIRE(menu.game.RunUntil([&] { return menu.CurtainOpen(); }, 5));
    CHECK(Manager<CurrentBattle>().mActivityModeType_ == UI_BattingMaster::kBallActivity);
    const HitBallBattlePassData server = BallWindow::OnServer();
    // Two taps must cost one run: 3 becomes 2, and a second start would have left 1. The single
    // used plane below says the same.
    CHECK(server.enteractivityvaildtimes_() == 2);
    REQUIRE(server.hadusedplanesid_().size() == 1);
    CHECK(server.hadusedplanesid_(0) == plane);
    CHECK(Pass().mHB_EnterBallActivityVaildTimes_ == 2);
    REQUIRE(menu.game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));

    // Flown to its end; the settlement's score goes to the pass on the server.
    Pilot pilot(menu.game);
    // The comma runs FollowLesson at each poll and drops its result, so lessons that come up are
    // followed during the flight; only the game-over window ends the wait.
    REQUIRE(pilot.FlyUntil([&] { return menu.game.FollowLesson(), menu.game.IsOpen("UI_GameOver"); }, 900));
    // The score is read only after the server's count of open runs is back at 0; read earlier, it
    // could be the one from before the settlement.
    REQUIRE(menu.game.RunUntil([] { return CounterOnServer("hitball.open") == 0; }, 30));
    const int counted = BallWindow::OnServer().mainscore_();
    CHECK(counted > 0);
    // The reply's pass is the game's from then on, with no later refresh needed.
    CHECK(menu.game.RunUntil([&] { return Pass().mHB_MainScore_ == counted; }, 2));
}

TEST_CASE(
    "a ball run asked for while another battle's hand-over is under way takes no run and no stamina, and the "
    "battle on its way is flown") {
    BallWindow menu;
    menu.game.Tap("UI_BattingMaster/Btn_StartGame");
    menu.game.WaitFor("UI_BattingMaster_SelectPlane");
    menu.game.RunSeconds(1);
    REQUIRE(menu.Shown("UI_BattingMaster_SelectPlane", "Btn_Select"));
    const auto select = Pointers::FindReachablePoint(
        *UI_Manager::GetInstance()->GetWindow("UI_BattingMaster_SelectPlane")->FindDescendant("Btn_Select"));
    REQUIRE(select);
    // Runs and stamina are noted before the hand-over begins, and the closing checks compare
    // against these and not against fixed numbers.
    const int runs = BallWindow::OnServer().enteractivityvaildtimes_();
    const int stamina = Running<Wallet>().mStamina_;
    // A campaign stage's start waits for its curtain, as one tapped a moment before would.
    playthrough::BeginCampaignHandOver(menu.game);
    menu.game.Tap("UI_BattingMaster_SelectPlane/Btn_Select");
    menu.game.TapAt(*select);
    playthrough::CheckCampaignFlown(menu.game);
    CHECK(BallWindow::OnServer().enteractivityvaildtimes_() == runs);
    CHECK(Running<Wallet>().mStamina_ == stamina);
}

TEST_CASE("with energy on, a ball run whose stamina fell short while its plane choice was open takes no run") {
    BallWindow menu([] { Manager<CurrentBattle>().mIsUseEnergy_ = true; });
    REQUIRE(menu.Shown("UI_BattingMaster", "Btn_Energy_Start"));
    // Enough for a run's 5, so that the plane choice opens; the shortage is made only afterwards,
    // while it is open.
    Running<Wallet>().mStamina_ = 20;
    menu.game.Tap("UI_BattingMaster/Btn_Energy_Start");
    menu.game.WaitFor("UI_BattingMaster_SelectPlane");
    menu.game.RunSeconds(1);
    REQUIRE(menu.Shown("UI_BattingMaster_SelectPlane", "Btn_Select"));
    const auto select = Pointers::FindReachablePoint(
        *UI_Manager::GetInstance()->GetWindow("UI_BattingMaster_SelectPlane")->FindDescendant("Btn_Select"));
    REQUIRE(select);
    const int runs = BallWindow::OnServer().enteractivityvaildtimes_();
    // Spent elsewhere, or brought down to the server's count, below the run's 5.
    Running<Wallet>().mStamina_ = 4;
    menu.game.Tap("UI_BattingMaster_SelectPlane/Btn_Select");
    menu.game.TapAt(*select);
    menu.game.RunSeconds(1);
    // The refusal has to be told to the player, and neither side may have booked anything: no run,
    // no used plane, no curtain.
    CHECK(menu.Tipped(29));
    CHECK(BallWindow::OnServer().enteractivityvaildtimes_() == runs);
    CHECK(BallWindow::OnServer().hadusedplanesid_().empty());
    CHECK(Pass().mHB_EnterBallActivityVaildTimes_ == runs);
    CHECK_FALSE(menu.CurtainOpen());
    // The setup switched energy on in a manager that this test does not own, so it is switched off
    // again at the end.
    Manager<CurrentBattle>().mIsUseEnergy_ = false;
}

TEST_CASE("a plane that the player lacks leads from the ball's plane choice to the hangar's, with that plane shown") {
    BallWindow menu;
    const int plane = menu.ChooseLackedPlane();
    menu.game.Tap("UI_BattingMaster_SelectPlane/Btn_Get");
    REQUIRE(menu.game.RunUntil([] { return UI_Manager::Find<UI_SelectPlane>() != nullptr; }, 3));
    menu.game.RunSeconds(0.5);
    CHECK_FALSE(menu.game.IsOpen("UI_BattingMaster"));
    const auto hangar = UI_Manager::Find<UI_SelectPlane>();
    REQUIRE(hangar);
    // Shown() may hold no plane, so it is required before its index is read.
    REQUIRE(hangar->Shown());
    CHECK(hangar->Shown()->mDataIndex_ == plane);
}

TEST_CASE("a lacked plane leads from the ball to the hangar's page, whose forge lesson then takes the tap") {
    // Three pieces that forge: the equipment page begins the forge's lesson as it shows, which marks the page's forge
    // button; the plane window that the way from the ball would open lay over that button, under the lesson's dimming.
    BallWindow menu([] { InHangar::ReadyForgeLesson(); });
    // The returned index is not needed: here it matters only that a lacked plane brings up
    // Btn_Get.
    menu.ChooseLackedPlane();
    menu.game.Tap("UI_BattingMaster_SelectPlane/Btn_Get");
    // The lesson is what is waited for, not the plane window as in the test before, because with a
    // lesson due that window must stay shut.
    REQUIRE(menu.game.RunUntil([] { return UI_TutorManager::GetInstance()->IsTutoring(); }, 3));
    menu.game.RunSeconds(1);
    CHECK(UI_TutorManager::GetInstance()->GetCurrentRunningTutorData()->Name == "Tap_Merge");
    CHECK_FALSE(menu.game.IsOpen("UI_BattingMaster"));
    CHECK_FALSE(menu.game.IsOpen("UI_SelectPlane"));
    const auto forge = Journey::FindAll("Page_Equip/Btn_Merge");
    REQUIRE(forge.size() == 1);
    // Requiring a reachable point checks that the button can really be tapped during the lesson,
    // not merely that it exists. The tap then goes to that point, and has to both open the forge
    // and end the lesson.
    const std::optional<Vec2> point = Pointers::FindReachablePoint(*forge.front());
    REQUIRE(point);
    menu.game.TapAt(*point);
    menu.game.RunSeconds(1);
    CHECK(menu.game.IsOpen("UI_Equip_Forge"));
    CHECK_FALSE(UI_TutorManager::GetInstance()->IsTutoring());
}
