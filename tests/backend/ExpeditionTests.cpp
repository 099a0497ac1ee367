#include "backend/ServerRig.h"
#include "data/expedition/ExpeditionModeData.h"
#include "game/Facets.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "support/client/ExpeditionCells.h"
#include "support/client/LedgerCheck.h"

namespace {

using Places = ExpeditionPlaces;

size_t CellCount() {
    size_t cells = 0;
    for (const auto& column : Manager<ExpeditionMap>().mExpeditionModeDataArrayList_) cells += column.size();
    return cells;
}

}  // namespace

struct ExpeditionRig : ClientServerRig {
    bool Upload() {
        std::optional<bool> done;
        PlaneTcpOp::ExpeditionAboutData(nullptr, [&](bool success, const RewardItems*) { done = success; }, true);
        REQUIRE(game.RunUntil([&] { return done.has_value(); }));
        return *done;
    }
    /// As the cell's window does: an easy cell costs 10 stamina, which the window takes unless the battle is resumed.
    bool Enter(int mode, bool resumed = false) {
        std::optional<bool> done;
        PlaneTcpOp::ExpeditionEnter(8, mode, "E", [&](bool success) { done = success; });
        REQUIRE(game.RunUntil([&] { return done.has_value(); }));
        if (*done && !resumed) Running<Storage>().ConsumeStorageItem(ItemType::ePower, kEasyStamina, true);
        return *done;
    }
    static constexpr int kEasyStamina = 10;
    struct Settled {
        bool success = false;
        int coins = 0;
    };
    Settled Settle(int coins) {
        std::optional<Settled> outcome;
        PlaneTcpOp::ExpeditionModeOverAboutData(
            0, coins, "E", BattleScore::NormalLevelWaveData{}, 0,
            [&](bool success, int total, int, int, auto) { outcome = Settled{success, total}; });
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    }
    bool LogInAgain() {
        std::optional<bool> done;
        PlaneTcpOp::LoginStepTwo("", [&](bool success) { done = success; });
        REQUIRE(game.RunUntil([&] { return done.has_value(); }));
        return *done;
    }
    void CheckMirrored() {
        const std::vector<std::string> lines = CheckLedgerMirrorsGame(*server);
        CAPTURE(Join(lines, "\n"));
        CHECK(lines.empty());
    }
};

TEST_CASE_FIXTURE(ExpeditionRig, "the expedition's map comes back at the next login as it was uploaded") {
    LogIn();
    // The game's own login hears of the expedition that runs, whose map this is to be.
    REQUIRE(LogInAgain());
    ExpeditionMap& map = Manager<ExpeditionMap>();
    map.CreateExpeditionModeDataArrayByRule();
    REQUIRE(CellCount() == 44);
    map.mCurrentExpeditionModeData_ = map.GetExpeditionDataByPos(2, 9);
    map.DoPassLevelLogicByExpeditionMode();
    REQUIRE(Upload());
    // The expedition's shop is not served: such an upload is refused whole, and the map kept stays as it was.
    PlaneTcp::ReqExpeditionAboutData bought;
    bought.set_expshopbuycount(1);
    CHECK(Refusal<PlaneTcp::RespExpeditionAboutData>(std::move(bought)) == 501);

    // As from an empty save folder: nothing of the map is left on the device.
    map.mExpeditionModeDataArrayList_.clear();
    map.mCurrentExpeditionModeData_ = nullptr;
    REQUIRE(LogInAgain());
    CHECK(CellCount() == 44);
    CHECK(OpenExpeditionCells() == Places{{1, 8}, {2, 8}, {3, 8}});
    CHECK(map.GetExpeditionDataByPos(2, 9)->mIsPass_);
    CheckMirrored();
}

TEST_CASE_FIXTURE(ExpeditionRig, "an expedition battle's gold is granted once, and the reply is the gold then held") {
    LogIn();
    const int before = Running<Wallet>().mGold;
    {
        // Nothing was entered.
        const ExpectedError tip("error code:");
        CHECK_FALSE(Settle(100).success);
    }
    REQUIRE(Enter(0));
    const Settled first = Settle(120);
    CHECK(first.success);
    CHECK(first.coins == before + 120);
    // The settlement window reports the same battle again: the same total, and no more gold.
    const Settled again = Settle(120);
    CHECK(again.coins == first.coins);
    CHECK(Running<Wallet>().mGold == before + 120);

    // A battle entered again before its settlement is one battle; the next is a battle of its own.
    REQUIRE(Enter(1));
    REQUIRE(Enter(1, true));
    CHECK(Settle(30).coins == before + 150);
    // Each battle took the stamina of its difficulty, and with none left the next is refused.
    {
        const ExpectedError tip("error code:");
        CHECK_FALSE(Enter(0));
    }
    {
        const ExpectedError tip("error code:");
        CHECK_FALSE(Enter(5));
    }
    CheckMirrored();
}
