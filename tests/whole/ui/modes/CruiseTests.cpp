#include <doctest/doctest.h>

#include "backend/core/Accounts.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/TalentSkill.h"
#include "data/tasks/DelegateTaskData.h"
#include "engine/ui/pointer/Pointers.h"
#include "game/session/Calendar.h"
#include "game/state/Roster.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/sync/Delegations.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/TaskBook.h"
#include "net/tcp/TimeMgr.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/Differences.h"
#include "support/LogWatch.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "ui/modes/cruise/UI_FormationCruise.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

/// Changes the player's ledger on the game's own server, in its store.
void OnServer(const std::function<void(backend::Ledger&)>& change) {
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    db.InTransaction([&] {
        backend::Ledger ledger(db, uuid, Engine::Current().Options().clock->UtcMillis());
        change(ledger);
    });
}

template <class Send>
bool Done(Journey& game, Send&& send) {
    std::optional<bool> done;
    send([&](bool success) { done = success; });
    REQUIRE(game.RunUntil([&] { return done.has_value(); }, 10));
    return *done;
}

constexpr int kIntroduction = 58;

/// The collecting talent learnt, which opens the cruise on the play page.
void LearnCollecting() {
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    db.InTransaction([&] {
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        Talent& talents = *record.mutable_talent();
        const auto collecting = static_cast<uint32_t>(TalentType::eTimeCollect);
        bool found = false;
        for (int i = 0; i < talents.index_size() && i < talents.level_size(); ++i) {
            if (talents.index(i) != collecting) continue;
            talents.set_level(i, std::max<uint32_t>(talents.level(i), 1));
            found = true;
        }
        if (!found) {
            talents.add_index(collecting);
            talents.add_level(1);
        }
        backend::Accounts::SaveRecord(db, uuid, record);
    });
}

/// Deals today's cruises on the server: an introduction in each of the first slots, and planes 1 to `planes` in the
/// hangar.
void DealIntroductions(int slots, int planes) {
    OnServer([slots, planes](backend::Ledger& ledger) {
        for (int slot = 0; slot < slots; ++slot)
            ledger.SetCounter("cruise." + std::to_string(slot) + ".row", kIntroduction);
        ledger.SetCounter("cruise.dealt", 1);
        ledger.SetCounter("day.cruise.dealt", 1);
        for (int plane = 1; plane <= planes; ++plane) ledger.SetLevel(backend::Holding::ePlane, plane, 1);
    });
}

/// Sends that plane out on the cruise of that slot, as the board's start does.
void SendOut(Journey& game, int slot, int plane) {
    const std::vector<int> planes{plane};
    REQUIRE(Done(game, [&](auto done) { PlaneTcpOp::PickUpDelegateTask(slot, &planes, done); }));
}

/// The collecting talent learnt on the server, then a login and the board's missions read from it.
void LogInToTheBoard(Journey& game) {
    LearnCollecting();
    REQUIRE(Done(game, [](auto done) { PlaneTcpOp::LoginStepTwo("", done); }));
    REQUIRE(Done(game, [](auto done) { PlaneTcpOp::GetDelegateTaskList(done); }));
}

/// Opens the cruise board from the play page, made again, and lets it settle for that long.
Handle<UI_FormationCruise> OpenBoard(PlayPageFixture& menu, double settleSeconds) {
    menu.OpenPage(true);
    menu.game.Tap("Btn_FormationCruise");
    menu.game.WaitFor("UI_FormationCruise");
    menu.game.RunSeconds(settleSeconds);
    const auto board = UI_Manager::Find<UI_FormationCruise>();
    REQUIRE(board);
    return board;
}

}  // namespace

TEST_CASE_FIXTURE(PlayPageFixture,
                  "the cruise board puts finished cruises first and the automatic choice stops at super success") {
    // Four introductions in the slots, and five more planes in the hangar, as a player who has been at it a while.
    DealIntroductions(4, 5);
    LearnCollecting();
    REQUIRE(Done(game, [](auto done) { PlaneTcpOp::LoginStepTwo("", done); }));
    REQUIRE(Running<Talents>().GetTalentChangeVal(TalentType::eTimeCollect) >= 1);
    REQUIRE(Done(game, [](auto done) { PlaneTcpOp::GetDelegateTaskList(done); }));
    // Slots 0 and 3 finish, slot 2 is under way, slot 1 waits.
    for (const auto& [slot, plane] : {std::pair{0, 0}, std::pair{3, 1}}) SendOut(game, slot, plane);
    // Each introduction lasts the hour that one speed-up saves.
    GiveGemsOnServer(40);
    for (const int slot : {0, 3})
        REQUIRE(Done(game, [&](auto done) { PlaneTcpOp::SpeedUpDelegateTask(slot, done, 0); }));
    game.RunSeconds(2);
    SendOut(game, 2, 2);

    const auto board = OpenBoard(*this, 1);
    std::vector<int> slots;
    std::vector<int> states;
    for (const auto& row : board->Rows()) {
        if (!row || !row->GetNode().IsActive()) continue;
        slots.push_back(row->Task()->TaskIndex);
        states.push_back(row->State());
    }
    CHECK(slots == std::vector{0, 3, 2, 1});
    CHECK(states == std::vector{2, 2, 1, 0});
    CHECK(game.Read("UI_FormationCruise/Text_Num_of_Tasks").find("3 of 4") != std::string::npos);

    // The waiting cruise asks 100, 200 and 400; the free planes bring 300, 200 and 100.
    const auto waiting = board->Rows()[3]->Task();
    waiting->mSuccessVal_ = 100;
    waiting->mBigSuccessVal_ = 200;
    waiting->mSuperSuccessVal_ = 400;
    int power = 300;
    for (const int row : {3, 4, 5}) {
        const auto plane = Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(row));
        REQUIRE(plane);
        plane->mDelegateBasePower_ = power;
        plane->mDelegateLevelPower_ = 0;
        power -= 100;
    }
    game.Tap("UI_FormationCruise/Btn_Send");
    game.RunSeconds(0.5);
    game.Tap("UI_FormationCruise/Btn_AutoSend");
    game.Step(2);
    CHECK(board->Selection().size() == 2);
    CHECK(board->SelectedPower() == 500);
    CHECK(board->Reward_1->LocalPosition().x == doctest::Approx(-126.f));
    CHECK(board->Reward_2->LocalPosition().x == doctest::Approx(0.f));
    // A sixth plane by hand changes nothing; releasing one frees its slot for the next.
    for (const int row : {0, 1, 2}) board->OprateDelegatePlane(row);
    CHECK(board->Selection().size() == 5);
    board->OprateDelegatePlane(5);
    CHECK(board->Selection().size() == 5);
    CHECK_FALSE(std::ranges::any_of(board->Selection(), [](const auto& slot) { return slot.second == 5; }));
    board->OprateDelegatePlane(board->Selection().at(2));
    CHECK_FALSE(board->Selection().contains(2));
    board->OprateDelegatePlane(5);
    CHECK(board->Selection().at(2) == 5);

    // The two that the choice took are sent; the server books them and the next login agrees.
    game.Tap("UI_FormationCruise/Btn_AutoSend");
    game.Step(2);
    game.Tap("UI_FormationCruise/Btn_ConfirmSend");
    REQUIRE(game.RunUntil([] { return Running<Delegations>().IsPlaneUsedDelegate(3); }, 10));
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(
    PlayPageFixture,
    "a mission is hurried once by a double tap, and one at its end under its shown buttons neither hurried "
    "nor recalled") {
    DealIntroductions(2, 1);
    LogInToTheBoard(game);
    for (const int slot : {0, 1}) SendOut(game, slot, slot);
    const auto board = OpenBoard(*this, 1);
    const auto stateOf = [&](int slot) {
        for (const auto& row : board->Rows())
            if (row && row->GetNode().IsActive() && row->Task()->TaskIndex == slot) return row->State();
        return -1;
    };
    REQUIRE(stateOf(0) == DelegateItemSAComponent::kCruising);
    REQUIRE(stateOf(1) == DelegateItemSAComponent::kCruising);
    // One speed-up ends an introduction; a second tap before its answer asks for nothing more.
    GiveGemsOnServer(40);
    const int gems = Running<Wallet>().DiamondCount();
    UI_Manager::Refresh("UI_FormationCruise_SpeedUp", "0");
    UI_Manager::Refresh("UI_FormationCruise_SpeedUp", "0");
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems - 20);
    CHECK(stateOf(0) == DelegateItemSAComponent::kFinished);
    // The other ends on the server's clock before its row's timer has seen it: its speed-up and its stop, tapped
    // then, ask for nothing.
    for (const auto& task : Running<Delegations>().mDelegateTaskDataList)
        if (task->TaskIndex == 1) task->EndTime = Calendar::GetTimeStamp(false);
    UI_Manager::Refresh("UI_FormationCruise_SpeedUp", "1");
    UI_Manager::Refresh("UI_FormationCruise_StopDelegate", "1");
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems - 20);
    CHECK_FALSE(board->GetNode().Find("Panel_SureStop")->IsActiveSelf());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a mission that a speed-up has ended is not hurried again, whatever the clock's "
                  "second stood at when the game logged in") {
    DealIntroductions(1, 0);
    LearnCollecting();
    REQUIRE(Done(game, [](auto done) { PlaneTcpOp::LoginStepTwo("", done); }));
    // A login sets the game's clock from the server's, as the login does it, here late in one of its seconds.
    REQUIRE(game.RunUntil([] { return Engine::Current().Options().clock->UtcMillis() % 1000 >= 700; }, 2));
    Running<PersonMerge>().CheckNetTime(QN::Core::TimeMgr::Timestamp());
    REQUIRE(Done(game, [](auto done) { PlaneTcpOp::GetDelegateTaskList(done); }));
    SendOut(game, 0, 0);
    OpenBoard(*this, 0.2);
    GiveGemsOnServer(40);
    const int gems = Running<Wallet>().DiamondCount();
    // The introduction lasts the hour that one speed-up saves: the reply ends it, and a second tap asks for nothing.
    UI_Manager::Refresh("UI_FormationCruise_SpeedUp", "0");
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().DiamondCount() < gems; }, 5));
    const int after = Running<Wallet>().DiamondCount();
    UI_Manager::Refresh("UI_FormationCruise_SpeedUp", "0");
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == after);
    CHECK(Running<Delegations>().mDelegateTaskDataList.at(0)->EndTime <= Calendar::GetTimeStamp(false));
}

TEST_CASE_FIXTURE(
    PlayPageFixture,
    "a mission's send tapped again before its answer and while its panel closes, with planes chosen anew, goes once") {
    DealIntroductions(1, 1);
    LogInToTheBoard(game);
    const auto board = OpenBoard(*this, 1);
    game.Tap("UI_FormationCruise/Btn_Send");
    game.RunSeconds(0.5);
    const std::optional<Vec2> auto_ = Pointers::FindReachablePoint(*board->GetNode().FindDescendant("Btn_AutoSend"));
    REQUIRE(auto_);
    game.TapAt(*auto_);
    game.Step(2);
    REQUIRE_FALSE(board->Selection().empty());
    const Handle<Node> confirm = board->GetNode().FindDescendant("Btn_ConfirmSend");
    REQUIRE(confirm);
    const std::optional<Vec2> point = Pointers::FindReachablePoint(*confirm);
    REQUIRE(point);
    game.TapAt(*point);
    game.TapAt(*point);
    const auto sent = [] {
        const auto& tasks = Running<Delegations>().mDelegateTaskDataList;
        return !tasks.empty() && !tasks.at(0)->PlaneIds.empty();
    };
    REQUIRE(game.RunUntil(sent, 10));
    game.TapAt(*point);
    // Planes chosen anew in the panel while it closes send the mission no more either.
    game.TapAt(*auto_);
    game.Step(2);
    game.TapAt(*point);
    game.RunSeconds(1);
    CHECK(LogWatch::TakeFailures().empty());
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(PlayPageFixture,
                  "a finished mission claimed just before its board goes still counts for the day's task") {
    DealIntroductions(1, 1);
    LogInToTheBoard(game);
    SendOut(game, 0, 0);
    // The introduction lasts the hour that one speed-up saves.
    GiveGemsOnServer(20);
    REQUIRE(Done(game, [](auto done) { PlaneTcpOp::SpeedUpDelegateTask(0, done, 0); }));
    game.RunSeconds(2);
    const auto board = OpenBoard(*this, 1);
    TaskBook& tasks = Running<TaskBook>();
    tasks.mTimeRewardTaskTag_ = true;
    UI_Manager::Refresh("UI_FormationCruise_GetRewards", "0");
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&board->GetNode()), true);
    game.RunSeconds(2);
    CHECK_FALSE(tasks.mTimeRewardTaskTag_);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(PlayPageFixture, "a finished mission's claim tapped again before its answer goes once") {
    DealIntroductions(2, 2);
    LogInToTheBoard(game);
    // Each introduction lasts the hour that one speed-up saves.
    GiveGemsOnServer(40);
    for (const int slot : {0, 1}) {
        SendOut(game, slot, slot);
        REQUIRE(Done(game, [&](auto done) { PlaneTcpOp::SpeedUpDelegateTask(slot, done, 0); }));
    }
    game.RunSeconds(2);
    OpenBoard(*this, 1);
    const ServedRequests sent(PlaneTcp::GetDelegateTaskReward);
    // The slot shows the finished mission until the answer deals a new one: a second claim would find that one
    // waiting, and be refused.
    game.TapTwiceInOneFrame("UI_FormationCruise/Btn_Claim");
    game.RunSeconds(3);
    CHECK(sent.Count() == 1);
    // Once the answer has come, the other finished mission is claimed.
    UI_Manager::Refresh("UI_FormationCruise_GetRewards", "1");
    game.RunSeconds(3);
    CHECK(sent.Count() == 2);
    CHECK(LogWatch::TakeFailures().empty());
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(PlayPageFixture, "a waiting mission's delete or refresh tapped again before its answer goes once") {
    DealIntroductions(1, 0);
    LogInToTheBoard(game);
    const int refreshes = Running<Delegations>().mDelegateTaskFreeRefreshLeftTimes;
    REQUIRE(refreshes > 1);
    OpenBoard(*this, 1);
    for (const std::string button : {"Btn_Delete", "Btn_Refresh"}) {
        SUBCASE(button.c_str()) {
            UI_Manager::Refresh("UI_FormationCruise_DeleteOrRefresh", "0");
            game.RunSeconds(1);
            const ServedRequests sent(button == "Btn_Delete" ? PlaneTcp::RemoveDelegateTask
                                                             : PlaneTcp::RefreshDelegateTask);
            game.TapTwiceInOneFrame("UI_FormationCruise/DeleteMission_Popup/" + button);
            game.RunSeconds(2);
            CHECK(sent.Count() == 1);
            // A second delete would find the slot empty, a second refresh deal away the mission that the first dealt.
            CHECK(LogWatch::TakeFailures().empty());
            CHECK(Running<Delegations>().mDelegateTaskFreeRefreshLeftTimes ==
                  refreshes - (button == "Btn_Refresh" ? 1 : 0));
            CheckNoDifferences(CheckLedgerMirrorsGame());
        }
    }
}
