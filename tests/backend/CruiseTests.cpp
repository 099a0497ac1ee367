/*
 * Plays delegate missions through the game's client calls against a server and reads the outcome
 * from the game's own state. A call goes out through PlaneTcpOp, the rig runs the game until the
 * callback answers, and Delegations and Wallet then show what changed. Both tests fetch the
 * mission list right after login, before they look at a slot. Later steps build on earlier ones,
 * so their order matters, and each test ends by comparing the ledger with the game.
 */
#include "backend/ServerRig.h"
#include "backend/ledger/Ledger.h"
#include "data/tasks/DelegateTaskData.h"
#include "game/Facets.h"
#include "game/state/Wallet.h"
#include "game/sync/Delegations.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "support/client/LedgerCheck.h"

namespace {

struct CruiseRig : ClientServerRig {
    // Turns a callback into a plain result. The empty optional keeps a refusal, which is false,
    // apart from a call that has not answered, where REQUIRE stops the test.
    template <class Send>
    bool Done(Send&& send) {
        std::optional<bool> done;
        send([&](bool success) { done = success; });
        REQUIRE(game.RunUntil([&] { return done.has_value(); }));
        return *done;
    }
    // Matches on TaskIndex, not on the position in the list, and gives null when no mission has
    // that index, which is how a deleted one shows.
    std::shared_ptr<DelegateTaskData> Slot(int index) {
        for (const auto& task : Running<Delegations>().mDelegateTaskDataList)
            if (task->TaskIndex == index) return task;
        return nullptr;
    }
    void CheckMirrored() {
        const std::vector<std::string> lines = CheckLedgerMirrorsGame(*server);
        CAPTURE(Join(lines, "\n"));
        CHECK(lines.empty());
    }
};

}  // namespace

TEST_CASE_FIXTURE(CruiseRig,
                  "login deals four missions, the introduction first, and a sent mission pays by its power") {
    LogIn();
    REQUIRE(Done([](auto done) { PlaneTcpOp::GetDelegateTaskList(done); }));
    Delegations& cruise = Running<Delegations>();
    REQUIRE(cruise.mDelegateTaskDataList.size() == 4);
    const auto first = Slot(0);
    REQUIRE(first);
    CHECK(first->mIndex_ == 58);
    CHECK(first->EndTime == 0);
    CHECK(cruise.mDelegateTaskFreeRefreshLeftTimes == 3);

    {
        const ExpectedError refused("error code:");
        // Planes that the player lacks, the same plane twice, and a slot that does not exist.
        const std::vector<int> lacking{40};
        // The planes go by pointer to a local vector, which is still alive when the answer comes
        // because Done waits for it.
        CHECK_FALSE(Done([&](auto done) { PlaneTcpOp::PickUpDelegateTask(0, &lacking, done); }));
        const std::vector<int> twice{0, 0};
        CHECK_FALSE(Done([&](auto done) { PlaneTcpOp::PickUpDelegateTask(0, &twice, done); }));
        const std::vector<int> one{0};
        CHECK_FALSE(Done([&](auto done) { PlaneTcpOp::PickUpDelegateTask(9, &one, done); }));
    }
    const std::vector<int> one{0};
    REQUIRE(Done([&](auto done) { PlaneTcpOp::PickUpDelegateTask(0, &one, done); }));
    CHECK(cruise.IsPlaneUsedDelegate(0));
    // The server's clock counts milliseconds and EndTime seconds, hence the division; this mission
    // lasts 3600 seconds.
    CHECK(Slot(0)->EndTime == server->Server().Now() / 1000 + 3600);
    {
        const ExpectedError refused("error code:");
        // Under way: no claim yet, and the plane cannot go twice.
        CHECK_FALSE(Done([](auto done) {
            PlaneTcpOp::GetDelegateTaskRewards(0, [done](bool success, const auto&) { done(success); });
        }));
        CHECK_FALSE(Done([&](auto done) { PlaneTcpOp::PickUpDelegateTask(1, &one, done); }));
    }
    // 3600 * 1000 = 3,600,000 ms brings the clock to EndTime, where a claim is already accepted.
    server->Server().ShiftClock(int64_t{3600} * 1000);
    const int gold = Running<Wallet>().mGold;
    REQUIRE(Done([](auto done) {
        PlaneTcpOp::GetDelegateTaskRewards(0, [done](bool success, const auto&) { done(success); });
    }));
    // The starting plane's power is past the introduction's super success: its 2000 gold.
    CHECK(Running<Wallet>().mGold == gold + 2000);
    // The day's task of the patrol's gold is done, as the game counts a mission's reward.
    PlaneTcp::ReqDealDailyTask patrol;
    patrol.set_taskindex(22);
    CHECK(Get<PlaneTcp::RespDealDailyTask>(std::move(patrol)).totalexpcount() == 10);
    CHECK_FALSE(cruise.IsPlaneUsedDelegate(0));
    CHECK(Slot(0)->mIndex_ != 58);
    CheckMirrored();
}

TEST_CASE_FIXTURE(CruiseRig, "three free refreshes a day, then 50 gems, and a speed-up's gems") {
    LogIn();
    REQUIRE(Done([](auto done) { PlaneTcpOp::GetDelegateTaskList(done); }));
    for (int refresh = 0; refresh < 3; ++refresh) {
        // The second argument picks the payment: 0 uses a free refresh, 1 pays gems.
        REQUIRE(Done([](auto done) { PlaneTcpOp::RefreshDelegateTask(1, 0, done); }));
    }
    CHECK(Running<Delegations>().mDelegateTaskFreeRefreshLeftTimes == 0);
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(Done([](auto done) { PlaneTcpOp::RefreshDelegateTask(1, 0, done); }));
        // No gems yet.
        CHECK_FALSE(Done([](auto done) { PlaneTcpOp::RefreshDelegateTask(1, 1, done); }));
    }
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 70); });
    // The grant went straight into the server's ledger, so this login step is repeated before the
    // game's wallet is read.
    REQUIRE(Done([](auto done) { PlaneTcpOp::LoginStepTwo("", done); }));
    const std::vector<int> one{0};
    REQUIRE(Done([&](auto done) { PlaneTcpOp::PickUpDelegateTask(0, &one, done); }));
    // Recalled, the mission waits again and its plane is free.
    REQUIRE(Done([](auto done) { PlaneTcpOp::RecallDelegateTask(0, done); }));
    CHECK(Slot(0)->EndTime == 0);
    CHECK_FALSE(Running<Delegations>().IsPlaneUsedDelegate(0));
    // A speed-up of the hour's introduction ends it now, for its 20 gems.
    REQUIRE(Done([&](auto done) { PlaneTcpOp::PickUpDelegateTask(0, &one, done); }));
    // Read after the second pick-up, so the drop of 20 belongs to the speed-up alone.
    const int gems = Running<Wallet>().mDiamond;
    REQUIRE(Done([](auto done) { PlaneTcpOp::SpeedUpDelegateTask(0, done, 0); }));
    // A recall puts EndTime back to 0, but a speed-up sets it to the present second.
    CHECK(Slot(0)->EndTime == server->Server().Now() / 1000);
    CHECK(Running<Wallet>().mDiamond == gems - 20);
    // Deleting a waiting mission empties its slot.
    REQUIRE(Done([](auto done) { PlaneTcpOp::DeleteDelegateTask(2, done); }));
    CHECK_FALSE(Slot(2));
    CheckMirrored();
}
