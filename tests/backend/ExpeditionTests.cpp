#include <chrono>

#include "backend/ServerRig.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/expedition/ExpeditionModeData.h"
#include "data/items/ItemData.h"
#include "game/Facets.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "ops/ReplyMerge.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/game/ExpeditionCells.h"
#include "tables/Activity.h"
#include "tables/ExpeditionDifficulty.h"

namespace {

using Places = ExpeditionPlaces;

size_t CellCount() {
    size_t cells = 0;
    for (const auto& column : Manager<ExpeditionMap>().mExpeditionModeDataArrayList_) cells += column.size();
    return cells;
}

}  // namespace

struct ExpeditionRig : ClientServerRig {
    /// Logs in as a player who has reached the stage that opens the expedition.
    void LogIn() {
        ClientServerRig::LogIn();
        const int stage = Tables().Read(tables::Activity::UnlockStage, tables::Activity::row::Expedition);
        EditRecord(
            [&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(static_cast<uint32_t>(stage)); });
        Running<PlayerProgress>().mAchieveStage_ = stage;
    }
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

TEST_CASE_FIXTURE(ExpeditionRig,
                  "a cell is entered while the expedition runs, by a new player once its stage is reached, and by "
                  "everyone after the new player's week") {
    ClientServerRig::LogIn();
    const int stage = Tables().Read(tables::Activity::UnlockStage, tables::Activity::row::Expedition);
    const auto reach = [&](int furthest) {
        EditRecord(
            [&](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(static_cast<uint32_t>(furthest)); });
        Running<PlayerProgress>().mAchieveStage_ = furthest;
    };
    reach(stage - 1);
    const auto refused = [&](int mode) {
        CAPTURE(mode);
        const ExpectedError refusal("error code:1007");
        CHECK_FALSE(Enter(mode));
    };
    for (const int mode : {0, 3, 6}) refused(mode);
    LogIn();
    // It runs from Monday to Thursday; the test starts on a Monday at noon.
    REQUIRE(Enter(6));
    game.Clock().Advance(std::chrono::hours(4 * 24));
    for (const int mode : {0, 3, 6}) refused(mode);
    // On the next Monday the new player's week is over: the events hub offers the expedition below its stage too.
    game.Clock().Advance(std::chrono::hours(3 * 24));
    reach(stage - 1);
    CHECK(Enter(6));
}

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
    // A purchase with no merchant open is refused whole, and the map kept stays as it was.
    PlaneTcp::ReqExpeditionAboutData bought;
    bought.set_expshopbuycount(1);
    CHECK(Refusal<PlaneTcp::RespExpeditionAboutData>(std::move(bought)) == 1007);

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

namespace {

template <class Call>
bool AskDone(ClientServerRig& rig, Call&& send) {
    std::optional<bool> done;
    send([&](bool success) { done = success; });
    REQUIRE(rig.game.RunUntil([&] { return done.has_value(); }));
    return *done;
}

int64_t ServerStamina(ClientServerRig& rig) {
    int64_t stamina = 0;
    rig.Fund([&](backend::Ledger& ledger) { stamina = ledger.Stamina(); });
    return stamina;
}

int64_t ServerGems(ClientServerRig& rig) {
    int64_t gems = 0;
    rig.Fund([&](backend::Ledger& ledger) { gems = ledger.Balance(backend::Holding::eDiamond); });
    return gems;
}

/// A lost battle, `ago` seconds before now, as the client uploads it.
void LoseBattle(ExpeditionRig& rig, int64_t ago) {
    Manager<ExpeditionMap>().CreateExpeditionModeDataArrayByRule();
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mIsNeedRevive_ = true;
    run.mReviveTime_ = rig.server->Server().Now() / 1000 - ago;
    REQUIRE(rig.Upload());
}

}  // namespace

TEST_CASE_FIXTURE(ExpeditionRig,
                  "every cell costs its stamina once on the server, and a question pays its answer once") {
    server->Server().StartEventNow("Expedition");
    LogIn();
    REQUIRE(LogInAgain());
    Fund([](backend::Ledger& ledger) { ledger.GrantStamina(10); });
    REQUIRE(LogInAgain());
    const int64_t start = ServerStamina(*this);
    REQUIRE(start >= 3 * kEasyStamina);

    // An angel is paid when its cell is entered, and needs nothing more.
    REQUIRE(Enter(3));
    CHECK(ServerStamina(*this) == start - kEasyStamina);
    // A question is paid, and its right answer gives 10 gems once.
    REQUIRE(Enter(6));
    const int64_t gems = ServerGems(*this);
    CHECK(AskDone(*this, [](auto done) { PlaneTcpOp::ExpeditionFAQ(done); }));
    CHECK(ServerGems(*this) == gems + 10);
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(AskDone(*this, [](auto done) { PlaneTcpOp::ExpeditionFAQ(done); }));
    }
    // An unknown cell is paid before its draw; the battle that it becomes costs nothing more.
    REQUIRE(Enter(7));
    CHECK(ServerStamina(*this) == start - int64_t{3} * kEasyStamina);
    REQUIRE(Enter(0, true));
    CHECK(ServerStamina(*this) == start - int64_t{3} * kEasyStamina);
    CHECK(Settle(0).success);
    CheckMirrored();
}

TEST_CASE_FIXTURE(ExpeditionRig, "the wait after a lost battle is shortened and ended only as the server counts it") {
    server->Server().StartEventNow("Expedition");
    LogIn();
    REQUIRE(LogInAgain());
    ExpeditionRun& run = Manager<ExpeditionRun>();
    LoseBattle(*this, 0);
    {
        // No battle while the wait runs, and an upload that keeps the map cannot end it.
        const ExpectedError refused("error code:");
        CHECK_FALSE(Enter(0));
        run.mIsNeedRevive_ = false;
        REQUIRE(Upload());
        run.mIsNeedRevive_ = true;
        CHECK_FALSE(Enter(0));
    }
    // A ticket and a video each take half an hour off; then the wait is over.
    Fund([](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMovieTicket), 1);
    });
    CHECK(AskDone(*this, [](auto done) { PlaneTcpOp::ExpeditionRevive(1, 0, done); }));
    CHECK(AskDone(*this, [](auto done) { PlaneTcpOp::ExpeditionRevive(0, 0, done); }));
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(AskDone(*this, [](auto done) { PlaneTcpOp::ExpeditionRevive(0, 0, done); }));
    }
    int64_t tickets = -1;
    Fund([&](backend::Ledger& ledger) {
        tickets = ledger.Balance(backend::Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMovieTicket));
    });
    CHECK(tickets == 0);

    // Gems end a wait at one a whole minute left: 20 minutes and a half cost 20, and fewer are refused.
    LoseBattle(*this, 3600 - 20 * 60 - 30);
    Fund([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 100); });
    const int64_t gems = ServerGems(*this);
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(AskDone(*this, [](auto done) { PlaneTcpOp::ExpeditionRevive(0, 19, done); }));
    }
    CHECK(AskDone(*this, [](auto done) { PlaneTcpOp::ExpeditionRevive(0, 20, done); }));
    CHECK(ServerGems(*this) == gems - 20);
    // The next login brings the wait back as over, and the battle may be entered.
    run.mIsNeedRevive_ = true;
    REQUIRE(LogInAgain());
    CHECK_FALSE(run.mIsNeedRevive_);
    CHECK(run.mReviveCount_ == 0);
    CHECK(Enter(0));
}

TEST_CASE_FIXTURE(ExpeditionRig, "a box is opened once, for a boss fought, with gold at the player's idle rate") {
    server->Server().StartEventNow("Expedition");
    LogIn();
    REQUIRE(LogInAgain());
    const auto open = [this](int difficulty, int claimedGold) {
        std::optional<bool> done;
        PlaneTcpOp::ExpeditionBox(difficulty, claimedGold, [&](bool success, const RewardItems* items) {
            done = success;
            if (items) reply::Grant(*items);
        });
        REQUIRE(game.RunUntil([&] { return done.has_value(); }));
        return *done;
    };
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(open(0, 3000));
        CHECK_FALSE(open(7, 0));
    }
    REQUIRE(Enter(2));
    REQUIRE(Settle(0).success);
    Manager<ExpeditionRun>().mIsAllPass_ = true;
    REQUIRE(Upload());
    const int gold = Running<Wallet>().mGold;
    // The client claims far more than the box holds; the server pays the box's 3000 at the idle rate.
    CHECK(open(0, 99'999'999));
    const int gained = Running<Wallet>().mGold - gold;
    CHECK(gained > 0);
    CHECK(gained < 99'999'999);
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(open(0, 3000));
        CHECK_FALSE(open(1, 3000));
    }
    CheckMirrored();
}

TEST_CASE_FIXTURE(ExpeditionRig, "a cell's entry sent again after a lost reply pays once") {
    server->Server().StartEventNow("Expedition");
    LogIn();
    const int64_t start = ServerStamina(*this);
    PlaneTcp::ReqExpeditionEnter angel;
    angel.set_activityindex(8);
    angel.set_mode(3);
    angel.set_diffculty("E");
    angel.mutable_reqbase()->set_token("00000000000000000000e001");
    // The same bytes and envelope token, as a resend has them.
    static_cast<void>(Get<PlaneTcp::RespExpeditionEnter>(PlaneTcp::ReqExpeditionEnter(angel)));
    static_cast<void>(Get<PlaneTcp::RespExpeditionEnter>(PlaneTcp::ReqExpeditionEnter(angel)));
    CHECK(ServerStamina(*this) == start - kEasyStamina);
    // An unknown kind of cell is refused.
    PlaneTcp::ReqExpeditionEnter unknown(angel);
    unknown.set_mode(8);
    CHECK(Refusal<PlaneTcp::RespExpeditionEnter>(std::move(unknown)) == 400);
}

TEST_CASE_FIXTURE(
    ExpeditionRig,
    "a merchant sells each of its goods once, as its row offers them, and the game holds what was rolled") {
    server->Server().StartEventNow("Expedition");
    LogIn();
    REQUIRE(LogInAgain());
    Fund([](backend::Ledger& ledger) { ledger.GrantStamina(60); });
    REQUIRE(LogInAgain());
    const auto buy = [&](ItemType type, int count) -> std::optional<SharedList<BaseItemData>> {
        const SharedList<BaseItemData> list{ItemData::Create(type, count)};
        std::optional<bool> done;
        SharedList<BaseItemData> granted;
        PlaneTcpOp::ExpeditionAboutData(
            &list,
            [&](bool success, const RewardItems* items) {
                if (success && items) granted = RewardSets::ConvertFrom(*items);
                done = success;
            },
            true);
        REQUIRE(game.RunUntil([&] { return done.has_value(); }));
        if (!*done) return std::nullopt;
        // As the got-items window adds them.
        for (const auto& item : granted) Running<Storage>().AddBaseItemToStorage(Storage::CloneBaseItem(*item), true);
        return granted;
    };
    {
        const ExpectedError none("error code:1007");
        CHECK_FALSE(buy(ItemType::eMaterialWeapon, 5));
    }
    // The easy merchant's third slot sells five of one of the four materials.
    REQUIRE(Enter(5));
    {
        const ExpectedError refused("error code:");
        CHECK_FALSE(buy(ItemType::eMaterialWeapon, 6));
        CHECK_FALSE(buy(ItemType::eDiamond, 5));
        CHECK_FALSE(buy(ItemType::eRandEquip2, 1));
    }
    const auto bought = buy(ItemType::eMaterialAmor, 5);
    REQUIRE(bought);
    REQUIRE(bought->size() == 1);
    CHECK(std::dynamic_pointer_cast<ItemData>(bought->front())->mItemType_ == ItemType::eMaterialAmor);
    {
        // That slot is sold; another cell closes the merchant.
        const ExpectedError sold("error code:");
        CHECK_FALSE(buy(ItemType::eMaterialWeapon, 5));
        REQUIRE(Enter(3));
        CHECK_FALSE(buy(ItemType::eMaterialAmor, 5));
    }

    // The hard merchant sells a random piece, which the server rolls into one that the game then holds.
    std::optional<bool> entered;
    PlaneTcpOp::ExpeditionEnter(8, 5, "H", [&](bool success) { entered = success; });
    REQUIRE(game.RunUntil([&] { return entered.has_value(); }));
    REQUIRE(*entered);
    // As the cell's window takes the hard difficulty's stamina.
    Running<Storage>().ConsumeStorageItem(ItemType::ePower, Tables().Read(tables::ExpeditionDifficulty::Stamina, 2),
                                          true);
    const auto piece = buy(ItemType::eRandEquip2, 1);
    REQUIRE(piece);
    REQUIRE(piece->size() == 1);
    CHECK(std::dynamic_pointer_cast<BaseEquipmentData>(piece->front()));
    CheckMirrored();

    // A purchase sent again after a lost reply gets its first answer, and pays once.
    REQUIRE(Enter(5));
    PlaneTcp::ReqExpeditionAboutData again;
    again.mutable_reqbase()->set_token("00000000000000000000e5a1");
    again.set_expshopbuycount(1);
    GoodsItem& goods = *again.add_exchangegoodsitemlist();
    goods.set_itemid(static_cast<uint32_t>(backend::GoodsKey(backend::ItemRow::eMaterialChip)));
    goods.set_count(5);
    const int64_t chips = [&] {
        int64_t held = 0;
        Fund([&](backend::Ledger& ledger) { held = ledger.Balance(backend::Holding::eGoods, goods.itemid()); });
        return held;
    }();
    const auto first = Get<PlaneTcp::RespExpeditionAboutData>(PlaneTcp::ReqExpeditionAboutData(again));
    CHECK(Get<PlaneTcp::RespExpeditionAboutData>(PlaneTcp::ReqExpeditionAboutData(again)).SerializeAsString() ==
          first.SerializeAsString());
    Fund(
        [&](backend::Ledger& ledger) { CHECK(ledger.Balance(backend::Holding::eGoods, goods.itemid()) == chips + 5); });
}
