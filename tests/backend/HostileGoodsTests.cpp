// A player who names what a draw, a shop or a trade brings through the wire: a stage past the frontier whose number
// wraps round into a negative one, draws whose seeds a client could reckon, an event's prizes claimed while it does
// not run, and the board of players past their first week thrown by a new one. The store changes by no more than the
// rule allows.

#include <doctest/doctest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "backend/chat/ChatRooms.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/world/RedEnvelopes.h"
#include "backend/world/Rivals.h"
#include "data/rules/LuckyWheelGold.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"
#include "support/TempFolder.h"
#include "support/client/HostileClient.h"

namespace {

using backend::Holding;
constexpr int64_t kDayMillis = 86'400'000;

}  // namespace

TEST_CASE("the wheel for a video pays the gold of a stage no further than the frontier, whatever number it names") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    constexpr int kFrontier = 4;
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(kFrontier); });
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) {
        ledger.Grant(Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMovieTicket), 100);
    });
    const auto spin = [&](uint32_t stage) {
        PlaneTcp::ReqGetLuckyWheelReward request;
        request.set_wheeltype(lucky_wheel::kVideoWheel);
        request.set_turnmode(1);  // a ticket
        request.set_curstageindex(stage);
        return cheat.Send<PlaneTcp::RespGetLuckyWheelReward>(PlaneTcp::GetLuckyWheelReward, std::move(request));
    };
    // Past the frontier's next stage, however the number reads once cast: 2^31 and more read as negative stages, whose
    // gold wrapped round to that of the stage 2^31 below (2^31 + 1000 paid 200,400 gold for a spin).
    for (const uint32_t stage :
         {uint32_t{kFrontier + 2}, 2'147'483'647U, 2'147'483'648U, 2'147'484'648U, 4'294'967'295U, 4'294'967'294U}) {
        CAPTURE(stage);
        for (int time = 0; time < 6; ++time) {
            const StoreHoldings before = cheat.Holdings();
            CHECK(std::holds_alternative<uint32_t>(spin(stage)));
            CHECK(cheat.Holdings().GrownSince(before).empty());
            server.now += 1000;
        }
    }
    // The stage flown, up to the frontier's next, pays its own gold on the first three slots.
    const int64_t most = lucky_wheel::VideoGold(lucky_wheel::kLastVideoGoldSlot, kFrontier + 1);
    for (const uint32_t stage : {0U, 1U, uint32_t{kFrontier + 1}}) {
        CAPTURE(stage);
        const StoreHoldings before = cheat.Holdings();
        const auto reply = spin(stage);
        REQUIRE(std::holds_alternative<PlaneTcp::RespGetLuckyWheelReward>(reply));
        const auto& spun = std::get<PlaneTcp::RespGetLuckyWheelReward>(reply);
        const int64_t gold = cheat.Holdings().Gold() - before.Gold();
        CHECK(gold == spun.increase().gold());
        if (spun.index() <= static_cast<uint32_t>(lucky_wheel::kLastVideoGoldSlot))
            CHECK(gold == lucky_wheel::VideoGold(static_cast<int>(spun.index()), static_cast<int>(stage)));
        CHECK(gold <= most);
        server.now += kDayMillis;
    }
}

namespace {

/// The goods that a new player's daily supply brings on each of a few days, its random materials rolled by the server,
/// on a server of this draw secret, at the same clock, to the same uuid.
std::vector<std::map<uint32_t, uint32_t>> SupplyGoods(uint64_t secret) {
    HostileServer server([secret](backend::BackendOptions& options) { options.drawSecret = secret; });
    HostileClient player(server);
    player.LogIn();
    std::vector<std::map<uint32_t, uint32_t>> days;
    for (int day = 0; day < 4; ++day) {
        PlaneTcp::ReqGetDailySupplyReward claim;
        claim.set_modeindex(0);
        const auto reply =
            player.Get<PlaneTcp::RespGetDailySupplyReward>(PlaneTcp::GetDailySupplyReward, std::move(claim));
        std::map<uint32_t, uint32_t>& goods = days.emplace_back();
        for (const GoodsItem& item : reply.reward().goods()) goods[item.itemid()] += item.count();
        server.now += kDayMillis;
    }
    return days;
}

}  // namespace

TEST_CASE("the random goods of a reward roll by the server's secret, not by what a client knows of the clock") {
    // Without a secret the same clock and uuid roll the same materials, as the game's own server must for a replay.
    const auto plain = SupplyGoods(0);
    CHECK(SupplyGoods(0) == plain);
    // With one they roll otherwise, and otherwise again with another: the clock and the uuid no longer tell them.
    const auto secret = SupplyGoods(0x3C6E'F372'FE94'F82B);
    CHECK(secret != plain);
    CHECK(SupplyGoods(0xA54F'F53A'5F1D'36F1) != secret);
}

TEST_CASE("the lucky epic box counts the obsidian chests of its own run, and pays its prizes only while it runs") {
    // It runs from Wednesday to Friday; the server's clock starts on the Monday before.
    HostileServer server;
    server.now -= 2 * kDayMillis;
    HostileClient cheat(server);
    cheat.LogIn();
    // Each claim a request of its own, as the game's envelope tells them, rather than one sent again.
    cheat.utcMillis = [&server] { return server.now; };
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) {
        ledger.Grant(Holding::eGoods, backend::GoodsKey(backend::ItemRow::eKeyEpic), 40);
    });
    const auto openTen = [&] {
        PlaneTcp::ReqBuyBoxOne chests;
        chests.set_index(2);     // ten legend chests
        chests.set_openmode(2);  // for keys
        REQUIRE(cheat.Get<PlaneTcp::RespBuyBoxOne>(PlaneTcp::BuyBoxOne, std::move(chests)).equipments_size() == 10);
    };
    // The first prize, for ten openings of the cycle: a blue armour.
    const auto claim = [&] {
        PlaneTcp::ReqOpenCumulativeBox first;
        first.set_index(0);
        first.set_itemid(4 * 1'000'000 + 2 * 1000 + 1);
        return cheat.Send<PlaneTcp::RespOpenCumulativeBox>(PlaneTcp::OpenCumulativeBox, std::move(first));
    };
    const auto refused = [&](const std::string& when) {
        CAPTURE(when);
        const StoreHoldings before = cheat.Holdings();
        CHECK(std::holds_alternative<uint32_t>(claim()));
        CHECK(cheat.Holdings().GrownSince(before).empty());
    };
    openTen();
    refused("on the Monday, when no run is on");
    server.now += 2 * kDayMillis;
    refused("on the Wednesday, with the Monday's openings");
    openTen();
    CHECK(std::holds_alternative<PlaneTcp::RespOpenCumulativeBox>(claim()));
    refused("once claimed in the run");
    openTen();
    server.now += 3 * kDayMillis;
    refused("on the Saturday after, when the run is over");
    // The next run counts afresh: its own ten openings pay its first prize again, and those of the last run none.
    server.now += 4 * kDayMillis;
    refused("in the next run, with the last run's openings");
    openTen();
    CHECK(std::holds_alternative<PlaneTcp::RespOpenCumulativeBox>(claim()));
}

TEST_CASE("a new player throws and trades only on the board of the first week, as the game sends them") {
    // The regular board runs from Tuesday to Friday; the server's clock starts on a Wednesday.
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    cheat.utcMillis = [&server] { return server.now; };
    constexpr int64_t kStars = 110072;
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eGoods, kStars, 5000); });
    const auto throwOne = [&] {
        PlaneTcp::ReqDiceActivity single;
        single.set_throwcount(1);
        single.set_coinratio(100);
        return cheat.Send<PlaneTcp::RespDiceActivity>(PlaneTcp::DiceActivity, std::move(single));
    };
    const auto trade = [&] {
        PlaneTcp::ReqDiceShopReward row;
        row.set_index(0);
        row.set_count(1);
        return cheat.Send<PlaneTcp::RespDiceShopReward>(PlaneTcp::DiceShopReward, std::move(row));
    };
    // The regular board's free dice and its shop are not a new player's.
    for (int day = 0; day < 2; ++day) {
        CAPTURE(day);
        const StoreHoldings before = cheat.Holdings();
        CHECK(std::holds_alternative<uint32_t>(throwOne()));
        CHECK(std::holds_alternative<uint32_t>(trade()));
        CHECK(cheat.Holdings().GrownSince(before).empty());
        server.now += kDayMillis;
    }
    // Past the first week, on the Thursday after, the regular board is the player's.
    server.now += 6 * kDayMillis;
    cheat.LogIn();
    CHECK(std::holds_alternative<PlaneTcp::RespDiceActivity>(throwOne()));
    CHECK(std::holds_alternative<PlaneTcp::RespDiceShopReward>(trade()));
}

namespace {

/// What the hour's gem shop offers a player, shelf, entry and count each, on a server of this draw secret, at the
/// same clock, to the same uuid.
std::vector<std::vector<uint32_t>> HourlyOffers(uint64_t secret) {
    HostileServer server([secret](backend::BackendOptions& options) { options.drawSecret = secret; });
    HostileClient player(server);
    player.LogIn();
    std::vector<std::vector<uint32_t>> offers;
    for (int hour = 0; hour < 3; ++hour) {
        const auto reply = player.Get<PlaneTcp::RespGetDiamondHourlyShop>(PlaneTcp::GetDiamondHourlyShop,
                                                                          PlaneTcp::ReqGetDiamondHourlyShop{});
        for (const PlaneTcp::ShopItem& item : reply.diamondshop().shopcontentarray())
            offers.push_back({item.shoptype(), item.shopindex(), item.shopcount()});
        server.now += 3'600'000;
    }
    return offers;
}

/// The shares of the first gift of gems that the world posts in its war zone's room, on a server of this secret.
std::string EnvelopeShares(uint64_t secret) {
    HostileServer server;
    HostileClient reader(server);
    reader.LogIn();
    const TempFolder folder;
    backend::ChatRooms rooms(folder.Path() / "chat.sqlite", "3017");
    backend::Database store(server.StoreFile());
    const std::string topic = "3017:hall:" + std::to_string(backend::Rivals::kWarZone);
    // The first read of the room starts its wait; the gift comes when the wait is over.
    backend::RedEnvelopes::PostDue(store, rooms, "3017", topic, server.now, secret);
    backend::RedEnvelopes::PostDue(store, rooms, "3017", topic, server.now + backend::RedEnvelopes::kPostEveryMillis,
                                   secret);
    return store.QueryText("SELECT id || ' ' || shares FROM red_envelopes").value_or("");
}

}  // namespace

TEST_CASE("the hour's gem shop and the world's gifts of gems draw by the server's secret too") {
    // The gift's id is in the line that every reader of the room sees, and the shares go out in the order of the
    // claims: without the secret a reader knew which claim takes the largest.
    const std::string plainShares = EnvelopeShares(0);
    REQUIRE_FALSE(plainShares.empty());
    CHECK(EnvelopeShares(0) == plainShares);
    CHECK(EnvelopeShares(0x3C6E'F372'FE94'F82B) != plainShares);

    const auto plainOffers = HourlyOffers(0);
    REQUIRE_FALSE(plainOffers.empty());
    CHECK(HourlyOffers(0) == plainOffers);
    CHECK(HourlyOffers(0x3C6E'F372'FE94'F82B) != plainOffers);
}
