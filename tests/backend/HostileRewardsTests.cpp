// A player who lies to the hangar's, the shops' and the rewards' handlers through the wire: counts that wrap round,
// purchases past a week's limit, claims repeated or before they are due, and ids out of range, each refused with the
// store unchanged.

#include <doctest/doctest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/core/GameTables.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "engine/platform/Folders.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/shop/Exchanges.pb.h"
#include "support/client/HostileClient.h"

namespace {

using backend::Holding;
/// The ledger's counter of equipment upgrades today, which the daily and the first week's tasks read.
constexpr const char* kUpgradesToday = "day.task.20";

}  // namespace

TEST_CASE("a raise of equipment names no more levels than lie below the new level, however the count wraps round") {
    // The new player's piece at level 1, and a copy at level 3: a batch that wrapped round to name the copy as the
    // piece below level 2 took it for a level-2 piece and counted four billion upgrades, which finish every upgrade
    // task of the day and of the first week.
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const uint32_t starter = cheat.LoginRecord().equipmentpackage().items(0).itemid();
    server.Fund(cheat.uuid, [&](backend::Ledger& ledger) {
        ledger.Grant(Holding::eEquipment, backend::EquipmentId(starter + 2, 0), 1);
        ledger.Grant(Holding::eGold, 0, 1'000'000);
        ledger.Grant(Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMaterialWeapon), 10'000);
    });
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(10); });
    struct Case {
        uint32_t level;  // of the piece named, as raised
        uint32_t levels;
    };
    for (const auto& [level, levels] :
         {Case{2, 4'294'967'295}, Case{1, 4'294'967'294}, Case{2, 2'147'483'648}, Case{2, 2}, Case{3, 3}, Case{2, 0}}) {
        CAPTURE(level);
        CAPTURE(levels);
        const StoreHoldings before = cheat.Holdings();
        PlaneTcp::ReqUpgradeEquipment raise;
        raise.mutable_item()->set_itemid(starter - 1 + level);
        raise.set_addlevel(levels);
        CHECK(cheat.Refusal<PlaneTcp::RespUpgradeEquipment>(PlaneTcp::UpgradeEquipment, std::move(raise)) == 400);
        const StoreHoldings after = cheat.Holdings();
        CHECK(after.held == before.held);
        CHECK(server.Counter(cheat.uuid, kUpgradesToday) == 0);
    }
    // An honest batch of one level still counts one.
    PlaneTcp::ReqUpgradeEquipment honest;
    honest.mutable_item()->set_itemid(starter + 1);
    honest.set_addlevel(1);
    cheat.Get<PlaneTcp::RespUpgradeEquipment>(PlaneTcp::UpgradeEquipment, std::move(honest));
    CHECK(server.Counter(cheat.uuid, kUpgradesToday) == 1);
}

TEST_CASE("the world boss's shelf sells each good as often as its week allows, the day after the clock's week turns") {
    // The world boss starts on Friday and its shelf sells until the next one starts; the server's count of weeks from
    // the clock's start turns on Thursday. Counted by that week, the ten of a week were sold again on Thursday.
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const int64_t coin = backend::GoodsKey(backend::ItemRow::eWorldBossCoin);
    server.Fund(cheat.uuid, [&](backend::Ledger& ledger) { ledger.Grant(Holding::eGoods, coin, 10'000); });
    server.now += 2 * 86'400'000;  // Friday noon
    const auto buy = [&](uint32_t shelf, uint32_t amount) {
        PlaneTcp::ReqWorldBossShopReward request;
        request.set_weekindex(shelf);
        request.set_shopindex(0);
        request.set_amount(amount);
        return cheat.Send<PlaneTcp::RespWorldBossShopReward>(PlaneTcp::WorldBossShopReward, std::move(request));
    };
    std::vector<uint32_t> selling;
    for (uint32_t shelf = 0; shelf < 4; ++shelf) {
        if (std::get<uint32_t>(buy(shelf, 0)) == 400) selling.push_back(shelf);
    }
    REQUIRE(selling.size() == 1);
    const uint32_t shelf = selling.front();
    REQUIRE(std::holds_alternative<PlaneTcp::RespWorldBossShopReward>(buy(shelf, 10)));
    const int64_t afterWeek = cheat.Holdings().Of(static_cast<int>(Holding::eGoods), coin);
    for (const int days : {5, 6}) {  // the Wednesday and the Thursday after, with the same shelf on sale
        CAPTURE(days);
        server.now = HostileServer::kStartMillis + (2 + days) * int64_t{86'400'000};
        CHECK(std::get<uint32_t>(buy(shelf, 1)) == 400);
    }
    CHECK(cheat.Holdings().Of(static_cast<int>(Holding::eGoods), coin) == afterWeek);
    // The next world boss's week sells its own shelf afresh.
    server.now = HostileServer::kStartMillis + 9 * int64_t{86'400'000};
    const uint32_t next = (shelf + 1) % 4;
    CHECK(std::holds_alternative<PlaneTcp::RespWorldBossShopReward>(buy(next, 10)));
}

TEST_CASE("an index past the largest int is refused as it was sent, before it reads as a negative day or supply") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    const StoreHoldings before = cheat.Holdings();
    struct Case {
        const char* what;
        std::function<uint32_t()> refusal;
    };
    const std::vector<Case> cases = {
        {"the first week's day",
         [&] {
             PlaneTcp::ReqGetNoviceTaskReward request;
             request.set_dayindex(4'294'967'295);
             request.set_taskindex(0);
             return cheat.Refusal<PlaneTcp::RespGetNoviceTaskReward>(PlaneTcp::GetNoviceTaskReward, std::move(request));
         }},
        {"the first week's task",
         [&] {
             PlaneTcp::ReqGetNoviceTaskReward request;
             request.set_taskindex(4'294'967'295);
             return cheat.Refusal<PlaneTcp::RespGetNoviceTaskReward>(PlaneTcp::GetNoviceTaskReward, std::move(request));
         }},
        {"the timed supply",
         [&] {
             PlaneTcp::ReqGetTimedLoginReward request;
             request.set_index(4'294'967'295);
             return cheat.Refusal<PlaneTcp::RespGetTimedLoginReward>(PlaneTcp::GetTimedLoginReward, std::move(request));
         }},
    };
    for (const Case& attempt : cases) {
        const std::string what = attempt.what;
        CAPTURE(what);
        CHECK(attempt.refusal() == 404);
    }
    CHECK(cheat.Holdings().GrownSince(before).empty());
}

namespace {

std::variant<PlaneTcp::RespGetOfflineTimeRewards, uint32_t> ClaimIdle(HostileClient& player, int64_t gold) {
    PlaneTcp::ReqGetOfflineTimeRewards claim;
    claim.mutable_rewards()->set_gold(static_cast<uint32_t>(gold));
    return player.Send<PlaneTcp::RespGetOfflineTimeRewards>(PlaneTcp::GetOfflineTimeRewards, std::move(claim));
}

}  // namespace

TEST_CASE("the idle reward pays its time once: the device's minute of slack is not paid again at every claim") {
    // Claims a second apart: each found the last claim a second away and a minute's slack beside it, so each paid a
    // minute's gold, sixty times the rate; a claim of less than a minute paid a gold piece besides.
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(ClaimIdle(cheat, 1)));
    const StoreHoldings before = cheat.Holdings();
    int paid = 0;
    for (int second = 1; second <= 120; ++second) {
        server.now += 1000;
        paid += std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(ClaimIdle(cheat, 1)) ? 1 : 0;
    }
    // The first borrows the slack's minute, and each later minute pays one.
    CHECK(paid == 3);
    CHECK(cheat.Holdings().Gold() - before.Gold() == paid);
}

TEST_CASE("a device whose clock runs 50 s ahead of the server's claims all its idle gold, claim after claim") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    server.EditRecord(player.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(12); });
    const std::shared_ptr<const DataSets> tables = backend::LoadGameTables(engine::InstallFolder() / "assets");
    const float perMinute = backend::LackShopPerMinute(*tables, server.Record(player.uuid));
    REQUIRE(perMinute > 0.f);
    const auto first = ClaimIdle(player, 1);
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(first));
    uint64_t stamp = std::get<PlaneTcp::RespGetOfflineTimeRewards>(first).lastgettimestamp();
    constexpr int64_t kAhead = 50'000;
    const int64_t start = server.now;
    int64_t claimed = 0;
    for (int claim = 0; claim < 12; ++claim) {
        CAPTURE(claim);
        server.now += 600'000 + 7'000 * claim;
        // The game's count: whole minutes of its own clock since the stamp that the last claim's answer gave.
        const int64_t minutes = (server.now + kAhead - static_cast<int64_t>(stamp)) / 60'000;
        const auto gold = static_cast<int64_t>(std::ceil(perMinute * static_cast<float>(minutes)));
        const auto reply = ClaimIdle(player, gold);
        REQUIRE(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(reply));
        stamp = std::get<PlaneTcp::RespGetOfflineTimeRewards>(reply).lastgettimestamp();
        CHECK(stamp <= static_cast<uint64_t>(server.now + kAhead));
        claimed += gold;
    }
    // No more than the time that passed, and the slack's minute, at the player's rate.
    const int64_t minutes = (server.now - start) / 60'000 + 1;
    CHECK(claimed <= static_cast<int64_t>(std::ceil(perMinute * static_cast<float>(minutes))) + 12);
}
