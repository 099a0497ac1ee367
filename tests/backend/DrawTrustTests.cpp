// A player who names the outcome of a draw: the dice and the lucky wheels land where the server draws them, whatever
// the request says, and the store holds what the server's draw pays.

#include <doctest/doctest.h>

#include <array>
#include <set>
#include <vector>

#include "backend/Backend.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "data/rules/LuckyWheelGold.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"
#include "support/client/HostileClient.h"

namespace {

using backend::Holding;
constexpr int kGoods = static_cast<int>(Holding::eGoods);
constexpr int64_t kNewPlayerDice = 110080;
constexpr int64_t kNewPlayerStars = 110079;
/// The cells of the dice board.
constexpr int kCells = 20;
constexpr int64_t kDayMillis = 86'400'000;

}  // namespace

TEST_CASE("a die lands where the server rolls it, whatever face the device names") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();  // A new player's board runs for the first week.
    constexpr int kThrows = 60;
    server.Fund(cheat.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eGoods, kNewPlayerDice, kThrows); });
    const StoreHoldings before = cheat.Holdings();
    // The device names the face of its choice, a face that no die has, or none.
    constexpr std::array<uint32_t, 5> kNamed = {6, 1, 0, 7, 4'294'967'295U};
    int position = 0, obeyed = 0;
    int64_t gold = 0, stars = 0;
    std::set<uint32_t> faces;
    for (int i = 0; i < kThrows; ++i) {
        const uint32_t named = kNamed[i % kNamed.size()];
        PlaneTcp::ReqNewUserDiceActivity single;
        single.set_throwcount(1);
        single.set_rollpoint(named);
        single.set_coinratio(100);
        const auto thrown =
            cheat.Get<PlaneTcp::RespNewUserDiceActivity>(PlaneTcp::NewUserDiceActivity, std::move(single));
        REQUIRE(thrown.diceroll_size() == 1);
        const uint32_t face = thrown.diceroll(0);
        REQUIRE(face >= 1);
        REQUIRE(face <= 6);
        faces.insert(face);
        obeyed += face == named;
        position += static_cast<int>(face);
        gold += thrown.reward().gold();
        for (const GoodsItem& goods : thrown.reward().goods())
            stars += goods.itemid() == kNewPlayerStars ? goods.count() : 0;
        server.now += 1000;
    }
    // Of the 36 throws that named a face, about a sixth came up so by chance, not every one.
    CHECK(obeyed < 18);
    CHECK(faces.size() == 6);
    // The piece stands where the server's faces took it, and the store holds what their cells paid, no more.
    const StoreHoldings after = cheat.Holdings();
    CHECK(cheat.LoginRecord().dicedata().startpos() == static_cast<uint32_t>(position % kCells));
    CHECK(after.Of(kGoods, kNewPlayerDice) == before.Of(kGoods, kNewPlayerDice) + 2 - kThrows);
    CHECK(after.Gold() - before.Gold() == gold);
    CHECK(after.Of(kGoods, kNewPlayerStars) - before.Of(kGoods, kNewPlayerStars) == stars);
    CHECK(stars >= int64_t{500} * (position / kCells));
}

TEST_CASE("a lucky wheel pays the slot that the server draws, whatever slot the device names") {
    // The start button's wheel of gold, once a day, and the video wheel for a ticket: slots 0 to 2 of the video wheel
    // pay the stage's gold, the others gems.
    struct Wheel {
        uint32_t type, mode;
        std::array<int64_t, 6> gold, gems;
    };
    const auto video = [](int slot) { return int64_t{lucky_wheel::VideoGold(slot, 0)}; };
    for (const Wheel& wheel : {Wheel{0, 0, {100, 200, 300, 500, 800, 1500}, {}},
                               Wheel{2, 1, {video(0), video(1), video(2), 0, 0, 0}, {0, 0, 0, 5, 10, 20}}}) {
        CAPTURE(wheel.type);
        HostileServer server;
        HostileClient cheat(server);
        cheat.LogIn();
        constexpr int kSpins = 24;
        server.Fund(cheat.uuid, [](backend::Ledger& ledger) {
            ledger.Grant(Holding::eGoods, backend::GoodsKey(backend::ItemRow::eMovieTicket), kSpins);
        });
        int best = 0;
        std::set<uint32_t> slots;
        for (int spin = 0; spin < kSpins; ++spin) {
            const StoreHoldings before = cheat.Holdings();
            PlaneTcp::ReqGetLuckyWheelReward request;
            request.set_wheeltype(wheel.type);
            request.set_turnmode(wheel.mode);
            request.set_index(5);  // The best slot of both.
            const auto reply =
                cheat.Get<PlaneTcp::RespGetLuckyWheelReward>(PlaneTcp::GetLuckyWheelReward, std::move(request));
            REQUIRE(reply.index() < 6);
            slots.insert(reply.index());
            best += reply.index() == 5;
            const StoreHoldings after = cheat.Holdings();
            CHECK(reply.increase().gold() == wheel.gold[reply.index()]);
            CHECK(reply.increase().diamond() == wheel.gems[reply.index()]);
            CHECK(after.Gold() - before.Gold() == wheel.gold[reply.index()]);
            CHECK(after.Gems() - before.Gems() == wheel.gems[reply.index()]);
            // The start button turns once a day.
            server.now += wheel.mode == 0 ? kDayMillis : 1000;
        }
        CHECK(best < kSpins / 2);
        CHECK(slots.size() >= 4);
    }
}

namespace {

/// The faces of a new player's first throws on a server of this draw secret, at the same clock, to the same uuid.
std::vector<uint32_t> FirstFaces(uint64_t secret) {
    HostileServer server([secret](backend::BackendOptions& options) { options.drawSecret = secret; });
    HostileClient player(server);
    player.LogIn();
    constexpr int kThrows = 16;
    server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eGoods, kNewPlayerDice, kThrows); });
    std::vector<uint32_t> faces;
    for (int i = 0; i < kThrows; ++i) {
        PlaneTcp::ReqNewUserDiceActivity single;
        single.set_throwcount(1);
        single.set_coinratio(100);
        const auto thrown =
            player.Get<PlaneTcp::RespNewUserDiceActivity>(PlaneTcp::NewUserDiceActivity, std::move(single));
        REQUIRE(thrown.diceroll_size() == 1);
        faces.push_back(thrown.diceroll(0));
        server.now += 1000;
    }
    return faces;
}

}  // namespace

TEST_CASE("what a client knows of a draw, the clock, its uuid and its counts, does not tell the server's throw") {
    // Without a secret the same facts throw the same faces, as the game's own server must for a seed to replay.
    const std::vector<uint32_t> plain = FirstFaces(0);
    CHECK(FirstFaces(0) == plain);
    // With one, as contrail-server draws at each start, they fall otherwise, and otherwise again with another.
    const std::vector<uint32_t> secret = FirstFaces(0x6A09'E667'F3BC'C909);
    CHECK(secret != plain);
    CHECK(FirstFaces(0xBB67'AE85'84CA'A73B) != secret);
}
