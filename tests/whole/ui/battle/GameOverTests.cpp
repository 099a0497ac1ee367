#include <doctest/doctest.h>

#include <algorithm>
#include <chrono>

#include "app/LocalServer.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/TaskKinds.h"
#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/RecurringTask.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/ending/SettlementRewards.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/stats/PlayerStats.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/TaskBook.h"
#include "net/PlaneTcpMgr.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "services/sdk/desktop/DesktopPlatform.h"
#include "support/Differences.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "support/player/HarmedTrips.h"
#include "support/player/Journey.h"
#include "support/player/RandomPlayer.h"
#include "tables/Item.h"
#include "ui/battle/UI_GameOver.h"
#include "ui/battle/rewards/UI_LevelUp_Reward.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemNormal.h"
#include "whole/ui/battle/LoggedIn.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

using namespace std::chrono_literals;

constexpr double kTimeOutSeconds = 20;
constexpr double kResendSeconds = 3;
constexpr int kWeaponMaterialRow = 0;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

Handle<UI_GameOver> Settlement() {
    const Handle<Node> window = UI_Manager::GetInstance()->GetWindow(UI_GameOver::kName);
    return window ? window->GetComponent<UI_GameOver>() : nullptr;
}

/// The settlement of six waves of the fourth stage, with what was picked up, opened as the battle's flow opens it.
Handle<UI_GameOver> SettleSixWaves(int coins, int gems) {
    Battle().SetCurrentStageIndex(3);
    Battle().mCurrentWave_ = 2 + 6;
    Running<BattleDrops>().mPlayerGoldInBattleScene_ = coins;
    Running<BattleTally>().mExpInBattle_ = gems;
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_GameOver::kName);
    return Settlement();
}

/// Lets the settlement's sequence play to its end, taking each level-up reward as a player taps it away.
void PlayToItsEnd(Journey& game, const Handle<UI_GameOver>& window) {
    for (int frame = 0; frame < 1800 && !window->IsSequenceOver(); ++frame) {
        game.Step();
        if (const auto reward = UI_Manager::Find<UI_LevelUp_Reward>()) reward->SimulateClick();
    }
    REQUIRE(window->IsSequenceOver());
}

LocalServer& GameServer() {
    return *Scenes::Find("LocalServer")->GetComponent<LocalServer>();
}

/// A battle of the first stage, logged in to the game's own server on the second day of the account, which the
/// test ends by opening the settlement as the battle's flow does.
struct SecondDay {
    /// With the desktop platform's file of the test's own from the launch on, where one is given.
    explicit SecondDay(std::string_view platform = {}) {
        if (!platform.empty()) game.AddFile(DesktopPlatform::kContentFile, platform);
        game.Begin({.chooseBattle = [] {
            Running<PlayerProgress>().mAchieveStage_ = 0;
            Battle().SetCurrentStageIndex(0);
        }});
        REQUIRE(game.RunUntil([] { return Manager<SavedBattle>().mBattleDataInitTag_; }, 10));
        PlaneTcpMgr::GetInstance()->Init();
        std::optional<bool> loggedIn;
        PlaneTcpOp::LoginStepOne("", [&](bool result) { loggedIn = result; });
        REQUIRE(game.RunUntil([&] { return loggedIn.has_value(); }, 30));
        REQUIRE(*loggedIn);
        game.Clock().Advance(24h);
        game.RunSeconds(1);
        Manager<DailyAllowances>().mEveryDayFirstPlayStage_ = false;
    }

    /// The server opens the battle, and the game pays its stamina, as the play page does. Nothing is picked up yet.
    void Enter(int stage = 0) {
        Running<BattleDrops>().ResetDropInfo(true);
        std::optional<bool> entered;
        PlaneTcpOp::NormalLevelEnterNew(stage, false, [&](bool success, auto drops, auto firstDrops) {
            entered = success;
            Manager<ServerDrops>().SyncRunningDropInfo(drops, firstDrops);
        });
        REQUIRE(game.RunUntil([&] { return entered.has_value(); }));
        REQUIRE(*entered);
        Running<Storage>().ConsumeStorageItem(ItemType::ePower, 5, true);
        // The battle is flown: the server takes no report of waves sooner than they can have been passed.
        game.Clock().Advance(2min);
    }

    /// What the battle brought besides its coins: the first item that the server planned, a good of the merchant's
    /// and experience gems that are left.
    static void PickUpAndBuy() {
        for (auto& [wave, items] : Manager<ServerDrops>().mRunningDropInfoDic_) {
            if (items.empty()) continue;
            Manager<CollectedItems>().AddDropItemInBattleScene(Storage::CloneBaseItem(*items.front()), false);
            break;
        }
        const auto bought = Storage::CreateBaseItem(tables::Item::kNumber, kWeaponMaterialRow, 3);
        bought->mDropType_ = 1;
        Manager<CollectedItems>().AddDropItemInBattleScene(bought, false);
    }

    /// Every wave passed, with that many coins picked up.
    Handle<UI_GameOver> End(int coins, int gems = 0, int stage = 0) {
        Battle().SetCurrentStageIndex(stage);
        Battle().mCurrentWave_ = Battle().WaveCount() + 2;
        Running<BattleDrops>().mPlayerGoldInBattleScene_ = coins;
        Running<BattleTally>().mExpInBattle_ = gems;
        UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_GameOver::kName);
        return Settlement();
    }

    /// Taps through the count-up, until the continue button shows.
    void SkipToEnd(const Handle<UI_GameOver>& window) {
        REQUIRE(game.RunUntil([&] { return window->IsOutcomeApplied(); }, 10));
        game.Tap("UI_GameOver/Panel_CanTap");
        // Each new rank waits for a tap on its reward.
        const auto over = [&] {
            if (const auto reward = UI_Manager::Find<UI_LevelUp_Reward>()) reward->SimulateClick();
            return window->IsSequenceOver();
        };
        REQUIRE(game.RunUntil(over, 10));
    }

    struct Doubling {
        Handle<UI_GameOver> window;
        int gold = 0;  ///< Once the count-up has paid the battle's coins.
    };
    /// Ends a battle of 101 coins, taps through its count-up, then on the offer to double them.
    Doubling EndAndTapDouble() {
        Doubling doubling{.window = End(101)};
        SkipToEnd(doubling.window);
        doubling.gold = Running<Wallet>().GoldCount();
        game.WaitFor("UI_GameOver/Btn_Video");
        game.RunSeconds(1);
        game.Tap("UI_GameOver/Btn_Video");
        return doubling;
    }

    Journey game;
};

/// The second day, with the desktop's pretend advertisements and the offer to double the coins switched on.
struct DoublingDay : SecondDay {
    DoublingDay() : SecondDay(R"({"remote": {"double_reward": true}})") {}
};

}  // namespace

TEST_CASE_FIXTURE(SecondDay,
                  "the day's first battle lists its coins and pays them twice, the next pays them once, each rank "
                  "brings gems, and the server's record agrees") {
    REQUIRE(Running<PlayerStats>().GetPlayerNormalLevelGoldRiseValueInt() == 100);
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();
    const int rank = Running<PlayerProgress>().mRankLevel_;

    Enter();
    Handle<UI_GameOver> window = End(101);
    SkipToEnd(window);
    REQUIRE_FALSE(window->ItemCells().empty());
    CHECK(window->ItemCells()[0]->mBaseData->mCount_ == 101);
    CHECK(Running<Wallet>().GoldCount() == gold + 202);
    CHECK(window->ReportsSent() == 1);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("GameOver");
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()));
    game.RunSeconds(0.5);

    // Two more of the same: each adds 101, and the third passes a rank. The second also has a drop, a purchase and
    // five gems left, whose gold comes with the server's figure.
    int gemGold = 0;
    for (int battle = 0; battle < 2; ++battle) {
        Enter();
        if (battle == 0) PickUpAndBuy();
        const int before = Running<Wallet>().GoldCount();
        window = End(101, battle == 0 ? 5 : 0);
        SkipToEnd(window);
        // The gems' cell comes first.
        CHECK(window->ItemCells()[battle == 0 ? 1 : 0]->mBaseData->mCount_ == 101);
        if (battle == 0) gemGold = Running<Wallet>().GoldCount() - before - 101;
        if (battle == 0) UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()));
        game.RunSeconds(0.5);
    }
    CHECK(gemGold == 5 * 20);
    CHECK(Running<Wallet>().GoldCount() == gold + 404 + gemGold);
    CHECK(Running<PlayerProgress>().mRankLevel_ == rank + 1);
    CHECK(Running<Wallet>().DiamondCount() == gems + 20);

    CheckNoDifferences(CheckLedgerMirrorsGame(GameServer()));

    // Continue leads back to the menu.
    game.Tap("UI_GameOver/Btn_Ok");
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 30));
    CHECK_FALSE(Settlement());
}

// The first battle won past the first stage opens the equipment menu. A start logs in and takes the lesson flags as
// the server holds them, so the opening goes to the server too, or the next start would close the menu again.
TEST_CASE_FIXTURE(SecondDay, "the battle that opens the equipment menu tells the server, and a login keeps it open") {
    Manager<PlayerHistory>().mPlaySecondTimesGame_ = true;
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = false;
    InHangar::ReachStage(1);
    Enter(1);
    const Handle<UI_GameOver> window = End(101, 0, 1);
    REQUIRE(game.RunUntil([&] { return window->IsOutcomeApplied(); }, 10));
    CHECK(Manager<TutorialFlags>().mEquipMenuOpenTag_);
    game.RunSeconds(1);
    const std::optional<PlaneTcp::Person> record = FreshLoginRecord();
    REQUIRE(record);
    CHECK(record->teachtags().isopenequipmenu());
}

// The gold of the gems left comes at the end of the count-up, after a new rank's reward, which waits for a tap: the
// random player, who reads the ledger once its gestures are done, must see the settlement to its end as a person does.
TEST_CASE_FIXTURE(SecondDay, "the random player sees a battle's settlement through before it compares the ledgers") {
    for (int battle = 0; battle < 2; ++battle) {
        Enter();
        const Handle<UI_GameOver> window = End(101);
        SkipToEnd(window);
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()));
        game.RunSeconds(0.5);
    }
    const int rank = Running<PlayerProgress>().mRankLevel_;
    Enter();
    End(101, 5);
    game.Step(2);
    RandomPlayer(game, 0).Settle();
    CHECK(Running<PlayerProgress>().mRankLevel_ == rank + 1);
    CHECK(Join(RandomPlayer::LedgerDifferences(), "; ") == "");
}

// The server counts the video for the day's task on its answer; the settlement may be gone by then, left by the
// player or taken by a change of scene.
TEST_CASE_FIXTURE(DoublingDay,
                  "a video that doubles the coins counts for the day's task, also when the settlement goes "
                  "before the server answers") {
    bool gone = false;
    SUBCASE("the settlement stays") {}
    SUBCASE("the settlement goes") {
        gone = true;
    }
    const auto watchedToday = [] {
        const auto* task = Running<TaskBook>().GetDailyTaskDic().TryGet(DailyTaskType::eWatchAD);
        REQUIRE(task);
        return (*task)->mAchiveCount_;
    };
    Enter();
    const int watched = watchedToday();
    const auto [window, gold] = EndAndTapDouble();
    game.WaitFor("UI_PretendAd");
    game.RunSeconds(0.5);
    // The server hears the request only once the settlement has had its chance to go.
    GameServer().SetEnabled(false);
    game.Tap("UI_PretendAd/Btn_Confirm");
    game.RunSeconds(0.5);
    if (gone) UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()), true);
    game.Step();
    GameServer().SetEnabled(true);
    game.RunSeconds(2);
    CHECK(Running<Wallet>().GoldCount() == gold + 101);
    CHECK(watchedToday() == watched + 1);
    CHECK_FALSE(Settlement());
    CheckNoDifferences(CheckLedgerMirrorsGame(GameServer()));
}

// A ticket stands in for an advert: the server counts it for the day's task as it takes it, and so must the game.
TEST_CASE_FIXTURE(DoublingDay,
                  "a ticket that doubles the coins counts once for the day's task, as the server counts it") {
    const auto* task = Running<TaskBook>().GetDailyTaskDic().TryGet(DailyTaskType::eWatchAD);
    REQUIRE(task);
    const auto onServer = [] {
        int64_t count = 0;
        InHangar::OnServer([&count](backend::Ledger& ledger) {
            count = ledger.Counter("day.task." + std::to_string(static_cast<int>(backend::TaskKind::eAdvert)));
        });
        return count;
    };
    Enter();
    GiveTicket();
    const int watched = (*task)->mAchiveCount_;
    const int64_t counted = onServer();
    const auto [window, gold] = EndAndTapDouble();
    game.RunSeconds(2);
    CHECK(Running<Storage>().GetMovieTicketCount() == 0);
    CHECK(Running<Wallet>().GoldCount() == gold + 101);
    CHECK(onServer() == counted + 1);
    CHECK((*task)->mAchiveCount_ == watched + 1);
    CheckNoDifferences(CheckLedgerMirrorsGame(GameServer()));
}

// Quit in its opening, before its first wave counts, the battle has passed no wave, not minus one. The first battle
// settles as the campaign's first stage on the server, whose waves bring experience too.
TEST_CASE_FIXTURE(SecondDay, "a battle left early brings the rank experience that the server books") {
    struct Case {
        const char* name;
        bool firstBattle;
        int wave;
        int passed;
    };
    const Case cases[] = {
        {"before the first wave", false, 1, 0},
        {"the first battle, after a wave", true, 3, 1},
    };
    for (const Case& c : cases) SUBCASE(c.name) {
            Enter();
            const PlayerProgress& progress = Running<PlayerProgress>();
            const int experience = progress.mRankExp_;
            if (c.firstBattle) {
                Battle().SetCurrentFirstPlayModeIndex(0);
                Battle().SetGameModeType(GameModeType::eFirstPlayMode);
            } else {
                Battle().SetCurrentStageIndex(0);
            }
            Battle().mCurrentWave_ = c.wave;
            const auto stage = Battle().CurrentStage();
            REQUIRE(stage);
            UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_GameOver::kName);
            SkipToEnd(Settlement());
            CHECK(progress.mRankExp_ == experience + stage->mBaseExp_ + c.passed * stage->mWaveExp_);

            const std::optional<PlaneTcp::Person> record = FreshLoginRecord();
            REQUIRE(record);
            CHECK(progress.mRankLevel_ == static_cast<int>(record->level()));
            CHECK(progress.mRankExp_ == static_cast<int>(record->exp()));
        }
}

TEST_CASE_FIXTURE(SecondDay, "a report that times out twice is sent a third time, and its answer pays once") {
    Enter();
    const int gold = Running<Wallet>().GoldCount();
    // The server hears each report only after the game has given up on it, until the third.
    GameServer().SetEnabled(false);
    const Handle<UI_GameOver> window = End(101);
    game.RunSeconds(kTimeOutSeconds + 0.5);
    CHECK(window->ReportsSent() == 1);
    GameServer().SetEnabled(true);
    game.RunSeconds(1);
    GameServer().SetEnabled(false);
    game.RunSeconds(kResendSeconds - 1.1);
    CHECK(window->ReportsSent() == 2);
    game.RunSeconds(kTimeOutSeconds + 0.3);
    CHECK(window->ReportsSent() == 2);
    CHECK_FALSE(window->IsOutcomeApplied());
    GameServer().SetEnabled(true);
    SkipToEnd(window);
    CHECK(window->ReportsSent() == 3);
    CHECK(Running<Wallet>().GoldCount() == gold + 202);

    CheckNoDifferences(CheckLedgerMirrorsGame(GameServer()));
}

TEST_CASE_FIXTURE(SecondDay, "after five reports time out no sixth is sent, and the game goes back to the menu") {
    Enter();
    const int gold = Running<Wallet>().GoldCount();
    GameServer().SetEnabled(false);
    const Handle<UI_GameOver> window = End(101);
    game.Step(2);
    for (int report = 1; report <= UI_GameOver::kMostReports; ++report) {
        CAPTURE(report);
        REQUIRE(window);
        CHECK(window->ReportsSent() == report);
        game.RunSeconds(kTimeOutSeconds + 0.5);
        // Heard between the reports, so that the link stays up, but each answer comes too late.
        GameServer().SetEnabled(true);
        game.RunSeconds(1);
        GameServer().SetEnabled(false);
        game.RunSeconds(kResendSeconds - 1.1);
    }
    CHECK_FALSE(Settlement());
    CHECK(Battle().GetGameState() == GameState::eEndPlay);
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 30));
    CHECK(Running<Wallet>().GoldCount() == gold);

    // The server heard the first report late and settled the battle once; the game, which gave up, has it from the
    // next login, and no more.
    GameServer().SetEnabled(true);
    game.Relaunch();
    game.RunSeconds(2);
    PlaneTcpMgr::GetInstance()->Init();
    std::optional<bool> loggedIn;
    PlaneTcpOp::LoginStepOne("", [&](bool result) { loggedIn = result; });
    REQUIRE(game.RunUntil([&] { return loggedIn.has_value(); }, 30));
    CHECK(Running<Wallet>().GoldCount() == gold + 202);
    CheckNoDifferences(CheckLedgerMirrorsGame(GameServer()));
}

TEST_CASE_FIXTURE(SecondDay,
                  "a battle whose every report's answer is lost after the server settled it: back in the menu, the "
                  "game takes the server's stage, rank and gold") {
    FaultyLink link;
    InHangar::StandBehind(game, link);
    Enter();
    const auto tcp = PlaneTcpMgr::GetInstance();
    const ServedRequests reports(PlaneTcp::NormalLevelOverAboutData);
    link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests);
    const Handle<UI_GameOver> window = End(101);
    for (int report = 2; report <= UI_GameOver::kMostReports; ++report) {
        CAPTURE(report);
        REQUIRE(game.RunUntil([&] { return window && window->ReportsSent() == report - 1; }, 5));
        game.RunSeconds(kTimeOutSeconds + 0.5);
        // The link is made anew after each time-out, before the report goes again.
        REQUIRE(game.RunUntil([&] { return tcp->IsCheckHearBeat(); }, kResendSeconds));
        link.Arm(FaultyLink::Fault::eDropAnswer, link.Counts().requests);
    }
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 60));
    REQUIRE(reports.Count() == UI_GameOver::kMostReports);
    game.RunSeconds(5);
    // Before, the game held the stage before the battle and the rank without its experience until the next login.
    const std::optional<PlaneTcp::Person> record = FreshLoginRecord();
    REQUIRE(record);
    const PlayerProgress& progress = Running<PlayerProgress>();
    CHECK(progress.mAchieveStage_ == static_cast<int>(record->stage().chapter()));
    CHECK(progress.mRankLevel_ == static_cast<int>(record->level()));
    CHECK(progress.mRankExp_ == static_cast<int>(record->exp()));
    CheckNoDifferences(CheckLedgerMirrorsGame(GameServer()));
    harmed_trips::ForgiveLinkErrors();
}

TEST_CASE("a tap hurries the count-up to its end, and back does nothing until continue shows") {
    Journey game = Journey::InBattle(Journey::Stage{3});
    game.WaitForWave(0);
    *SessionFlags::IsUseTcp = false;
    const auto settle = [&](bool tap) {
        const int backKeyEntries = BackKeyControl::GetInstance()->GetRegistUIWindowCount();
        const Handle<UI_GameOver> window = SettleSixWaves(340, 12);
        game.Step(2);
        REQUIRE(window->IsOutcomeApplied());
        game.PressBack();
        game.Step(2);
        CHECK(window);
        if (tap) game.Tap("UI_GameOver/Panel_CanTap");
        const double start = Time::RealNow();
        // A new rank waits for a tap on its reward.
        const auto over = [&] {
            if (const auto reward = UI_Manager::Find<UI_LevelUp_Reward>()) reward->SimulateClick();
            return window->IsSequenceOver();
        };
        REQUIRE(game.RunUntil(over, 20));
        const double took = Time::RealNow() - start;
        // The buttons shown stand together in the middle, once they have popped in: Continue alone is centred, not
        // pushed to an edge.
        game.RunSeconds(1);
        const Handle<Node> row = window->GetNode().FindDescendant("Buttons");
        REQUIRE(row);
        float left = 1e9f, right = -1e9f;
        for (const std::string_view name : {"Btn_Video", "Btn_Ok"}) {
            const Handle<Node> button = row->Find(name);
            if (!button || !button->IsActiveSelf()) continue;
            const Rect box = UiRect::Of(*button).ScreenRect();
            left = std::min(left, box.x);
            right = std::max(right, box.Max().x);
        }
        REQUIRE(right > left);
        CHECK((left + right) / 2 == doctest::Approx(UiRect::Of(*row).ScreenRect().Center().x).epsilon(0.01));
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()));
        game.RunSeconds(0.5);
        // Closed, it leaves no entry to the back key.
        CHECK(BackKeyControl::GetInstance()->GetRegistUIWindowCount() == backKeyEntries);
        return took;
    };
    const double slow = settle(false);
    const double quick = settle(true);
    CAPTURE(slow);
    CAPTURE(quick);
    CHECK(slow > 3);
    CHECK(quick < 1);
}

TEST_CASE("the rank bar is not seen before it comes in, and never without its figure") {
    Journey game = Journey::InBattle(Journey::Stage{3});
    game.WaitForWave(0);
    *SessionFlags::IsUseTcp = false;
    const Handle<UI_GameOver> window = SettleSixWaves(0, 12);
    REQUIRE(window);
    const Handle<Node> bar = window->GetNode().FindDescendant("LevelExp_FillArea");
    const Handle<Node> figure = window->GetNode().FindDescendant("Text_TMP_LevelExp");
    REQUIRE((bar && figure));
    int firstShown = -1;
    for (int frame = 0; frame < 600 && !window->IsSequenceOver(); ++frame) {
        game.Step();
        if (const auto reward = UI_Manager::Find<UI_LevelUp_Reward>()) reward->SimulateClick();
        if (!bar->IsActive()) continue;
        if (firstShown < 0) firstShown = frame;
        CHECK(figure->IsActive());
        CHECK_FALSE(figure->GetComponent<Text>()->GetText().empty());
    }
    // It comes in once the waves are counted, a second and more after the window opened.
    CHECK(firstShown >= 60);
}

TEST_CASE(
    "the rewards' frame is never seen empty: it comes in with the first reward, or with the word that none came") {
    Journey game = Journey::InBattle(Journey::Stage{3});
    game.WaitForWave(0);
    *SessionFlags::IsUseTcp = false;
    for (const int coins : {340, 0}) {
        CAPTURE(coins);
        const Handle<UI_GameOver> window = SettleSixWaves(coins, 0);
        REQUIRE(window);
        const Handle<Node> frame = window->GetNode().FindDescendant("Rewards_Frame");
        const Handle<Node> cells = window->GetNode().FindDescendant("Content_Nromal");
        const Handle<Node> none = window->GetNode().FindDescendant("Text_NotYet");
        REQUIRE((frame && cells && none));
        bool seen = false;
        for (int frameCount = 0; frameCount < 900 && !window->IsSequenceOver(); ++frameCount) {
            game.Step();
            if (const auto reward = UI_Manager::Find<UI_LevelUp_Reward>()) reward->SimulateClick();
            if (!frame->IsActive()) continue;
            seen = true;
            const auto shown = [](const Handle<Node>& cell) { return cell->IsActive() && cell->LocalScale().x > 0.f; };
            CHECK((std::ranges::any_of(cells->Children(), shown) || none->IsActive()));
        }
        CHECK(seen);
        CHECK(window->IsSequenceOver());
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()));
        game.RunSeconds(0.5);
    }
}

TEST_CASE(
    "however many rewards a battle brings, every cell lies inside the rewards' frame, and up to a dozen keep their "
    "counts readable") {
    Journey game = Journey::InBattle(Journey::Stage{3});
    game.WaitForWave(0);
    *SessionFlags::IsUseTcp = false;
    constexpr int kGoldKeyRow = 7;
    constexpr float kReadableText = 22.f;
    struct Case {
        int drops;
        bool readable;
    };
    // With the coins and the gems, as many cells as drops and two more.
    for (const Case c : {Case{2, true}, Case{6, true}, Case{9, true}, Case{10, true}, Case{18, false}}) {
        CAPTURE(c.drops);
        auto& dropped = Running<BattleDrops>().GetDroppedItemInBattleScene();
        dropped.clear();
        for (int i = 0; i < c.drops; ++i) dropped[i] = Storage::CreateBaseItem(tables::Item::kNumber, kGoldKeyRow, 1);
        const Handle<UI_GameOver> window = SettleSixWaves(340, 12);
        REQUIRE(window);
        PlayToItsEnd(game, window);
        const Handle<Node> cells = window->GetNode().FindDescendant("Content_Nromal");
        const Rect frame = window->GetNode().FindDescendant("Rewards_Frame")->GetComponent<UiRect>()->ScreenRect();
        CHECK(cells->ChildCount() == c.drops + 2);
        const Handle<Node> trade = window->GetNode().FindDescendant("Text_ExpToGold");
        REQUIRE(trade);
        CHECK(trade->IsActive());
        const Rect tradeLine = trade->GetComponent<UiRect>()->ScreenRect();
        for (const Handle<Node>& cell : cells->Children()) {
            const Rect shown = cell->GetComponent<UiRect>()->ScreenRect();
            CAPTURE(shown.x);
            CAPTURE(shown.y);
            CHECK((frame.Contains(shown.Min()) && frame.Contains(shown.Max() - Vec2(1.f))));
            CHECK_FALSE(shown.Overlaps(tradeLine));
            if (!c.readable) continue;
            const Handle<Node> count = cell->FindDescendant("Text_Num");
            REQUIRE(count);
            const float onScreen =
                count->GetComponent<UiRect>()->ScreenRect().height / count->GetComponent<UiRect>()->Size().y;
            CHECK(count->GetComponent<Text>()->Layout().fontSize * onScreen >= kReadableText);
        }
        if (c.drops == 2) {
            // One row: the frame ends under it and the traded experience's line, with no empty half under them.
            float lowest = tradeLine.Min().y;
            for (const Handle<Node>& cell : cells->Children()) {
                lowest = std::min(lowest, cell->GetComponent<UiRect>()->ScreenRect().Min().y);
            }
            CHECK(lowest - frame.Min().y < 40.f);
        }
        // The rows that came in under the box, and Continue under them, each stand close under the one above, with
        // no empty band between them.
        float foot = frame.Min().y;
        for (const char* row : {"Content_Double", "TimeReward_Upgrade", "UpgradeControl", "Btn_Ok"}) {
            const Handle<Node> part = window->GetNode().FindDescendant(row);
            if (!part->IsActive()) continue;
            CAPTURE(row);
            const Rect place = part->GetComponent<UiRect>()->ScreenRect();
            CHECK(foot > place.Max().y);
            CHECK(foot - place.Max().y < 80.f);
            foot = place.Min().y;
        }
        if (c.drops == 9) Screenshot().Keep("Settlement_ElevenRewards");
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()));
        game.RunSeconds(0.5);
    }
}

TEST_CASE(
    "of the two gold cells, the one that the experience was traded for carries its picture, and the line names it") {
    Journey game = Journey::InBattle(Journey::Stage{3});
    game.WaitForWave(0);
    *SessionFlags::IsUseTcp = false;
    for (const int gems : {12, 0}) {
        CAPTURE(gems);
        const Handle<UI_GameOver> window = SettleSixWaves(340, gems);
        REQUIRE(window);
        PlayToItsEnd(game, window);
        const Handle<Node> line = window->GetNode().FindDescendant("Text_ExpToGold");
        REQUIRE(line);
        CHECK(line->IsActive() == (gems > 0));
        const Handle<Node> cells = window->GetNode().FindDescendant("Content_Nromal");
        std::vector<bool> marked;
        for (const Handle<Node>& cell : cells->Children()) {
            const Handle<Node> origin = cell->FindDescendant("Origin_Icon");
            REQUIRE(origin);
            marked.push_back(origin->IsActive());
        }
        REQUIRE(marked.size() >= 1);
        CHECK(marked.front() == (gems > 0));
        CHECK(std::count(marked.begin(), marked.end(), true) == (gems > 0 ? 1 : 0));
        if (gems > 0) {
            const std::string traded = cells->FirstChild()->FindDescendant("Text_Num")->GetComponent<Text>()->GetText();
            CHECK(traded == "x" + std::to_string(settlement::ExpGemGold(gems, 0)));
            CHECK(line->GetComponent<Text>()->GetText() ==
                  "Experience traded for gold: " + std::to_string(settlement::ExpGemGold(gems, 0)));
        }
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&window->GetNode()));
        game.RunSeconds(0.5);
    }
}
