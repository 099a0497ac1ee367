/*
 * Plays the epic wheel against a test server and checks what its spins and chests cost, pay and
 * refuse. The rig starts the event and logs one player in before each test; Fund then puts gems or
 * tickets into that player's ledger, and replies are compared with the player's holdings. The
 * number of spins made ties the parts together: spinning raises it, chests open by it, and another
 * login step reports it along with the chests already opened.
 */
#include <doctest/doctest.h>

#include "backend/Backend.h"
#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "support/client/HostileClient.h"

namespace {

// Goods ids here are 11 * 10000 plus a small number, so the ticket is 110'024 and the key that the
// first chest pays is 110'008.
constexpr int64_t kTicket = 11 * 10000 + 24;
constexpr int kTicketKind = static_cast<int>(backend::Holding::eGoods);

// Both arguments are flags. A five of 1 asks for five spins in one request, and 2 is refused as a
// bad request; tickets chooses between paying one ticket a spin and paying gems.
PlaneTcp::ReqTurnLootEpic Spin(uint32_t five, uint32_t tickets) {
    PlaneTcp::ReqTurnLootEpic request;
    request.set_turnmode(five);
    request.set_consumemode(tickets);
    return request;
}

PlaneTcp::ReqOpenLootEpicBox Chest(uint32_t index) {
    PlaneTcp::ReqOpenLootEpicBox request;
    request.set_index(index);
    return request;
}

uint32_t Code(backend::ServerError error) {
    return static_cast<uint32_t>(error);
}

/// The run as login sends it to this player.
EpicLotto LoginLotto(HostileClient& player) {
    // Login's third step may be asked again by a player already logged in, and its sync data
    // carries the run. The size is required before the first entry is read, since an empty list
    // has none.
    PlaneTcp::ReqLoginStepTri three;
    three.set_uuid(player.uuid);
    const auto sync = player.Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::LoginStepTri, std::move(three)).syncdata();
    REQUIRE(sync.epiclottodatas_size() == 1);
    return sync.epiclottodatas(0);
}

// The server stands before the player among the members because the player is built from it:
// members are constructed in the order of their declaration and destroyed in the reverse one. The
// event is started before the login.
struct LottoRig {
    LottoRig() {
        server.Server().StartEventNow("EpicLotto");
        player.LogIn();
        // Each request its own, as the game sends them.
        player.utcMillis = [this] { return server.now; };
    }
    HostileServer server;
    HostileClient player{server};
};

}  // namespace

TEST_CASE_FIXTURE(LottoRig, "a spin of the epic wheel costs a ticket or gems and pays what its segments list") {
    CHECK(player.Refusal<PlaneTcp::RespTurnLootEpic>(PlaneTcp::TurnLootEpic, Spin(0, 1)) ==
          Code(backend::ServerError::eNotEnoughItems));
    CHECK(player.Refusal<PlaneTcp::RespTurnLootEpic>(PlaneTcp::TurnLootEpic, Spin(2, 0)) ==
          Code(backend::ServerError::eBadRequest));
    // Six tickets cover the single and the fivefold spin paid with tickets, 1 + 5, and 1000 gems
    // cover the two paid with gems, 540 + 120 = 660.
    server.Fund(player.uuid, [](backend::Ledger& ledger) {
        ledger.Grant(backend::Holding::eGoods, kTicket, 6);
        ledger.Grant(backend::Holding::eDiamond, 0, 1000);
    });

    for (const auto& [five, tickets] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}) {
        CAPTURE(five);
        CAPTURE(tickets);
        const StoreHoldings before = player.Holdings();
        const auto reply = player.Get<PlaneTcp::RespTurnLootEpic>(PlaneTcp::TurnLootEpic, Spin(five, tickets));
        const int spins = five ? 5 : 1;
        REQUIRE(reply.randindex_size() == spins);
        for (const uint32_t segment : reply.randindex()) CHECK(segment < 10);
        // The cost, as the client takes it away.
        if (tickets) CHECK(reply.reduce().goods(0).count() == static_cast<uint32_t>(spins));
        // Five spins at once cost 540 gems, 60 less than five single ones at 120.
        if (!tickets) CHECK(reply.reduce().diamond() == (five ? 540u : 120u));
        // What the reply lists is what the store gained, beside what was paid.
        const StoreHoldings after = player.Holdings();
        const int64_t gemsPaid = tickets ? 0 : (five ? 540 : 120);
        CHECK(after.Gems() == before.Gems() - gemsPaid + reply.reward().diamond());
        CHECK(after.Gold() == before.Gold() + reply.reward().gold());
        // The wheel can pay out tickets too. A fivefold spin that takes 5 and wins 2 leaves the
        // player 3 fewer, so the tickets won are added up before the balance is compared.
        int64_t ticketsWon = 0;
        for (const auto& goods : reply.reward().goods())
            if (goods.itemid() == kTicket) ticketsWon += goods.count();
        CHECK(after.Of(kTicketKind, kTicket) == before.Of(kTicketKind, kTicket) - (tickets ? spins : 0) + ticketsWon);
    }
    // Twelve spins are counted in the run that login sends.
    CHECK(LoginLotto(player).grandtotaltimes() == 12);
}

TEST_CASE_FIXTURE(LottoRig, "a chest of the spins opens once, when the run has made its spins") {
    CHECK(player.Refusal<PlaneTcp::RespOpenLootEpicBox>(PlaneTcp::OpenLootEpicBox, Chest(0)) ==
          Code(backend::ServerError::eNotUnlocked));
    CHECK(player.Refusal<PlaneTcp::RespOpenLootEpicBox>(PlaneTcp::OpenLootEpicBox, Chest(5)) ==
          Code(backend::ServerError::eNoSuchThing));
    // Six fivefold spins make the thirty and cost 6 * 540 = 3240 gems, which 5400 covers.
    server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 5400); });
    for (int run = 0; run < 6; ++run) player.Get<PlaneTcp::RespTurnLootEpic>(PlaneTcp::TurnLootEpic, Spin(1, 0));

    // Thirty spins open the first two chests: epic keys, and the piece that the event names.
    const StoreHoldings before = player.Holdings();
    const auto keys = player.Get<PlaneTcp::RespOpenLootEpicBox>(PlaneTcp::OpenLootEpicBox, Chest(0));
    REQUIRE(keys.reward().goods_size() == 1);
    CHECK(keys.reward().goods(0).itemid() == 11 * 10000 + 8);
    CHECK(keys.epiclottogettedrewardindexs_size() == 1);
    const auto named = player.Get<PlaneTcp::RespOpenLootEpicBox>(PlaneTcp::OpenLootEpicBox, Chest(1));
    // The named piece may arrive as goods or as equipment, so the two lists are counted together.
    CHECK(named.reward().goods_size() + named.reward().equipments_size() == 1);
    CHECK(named.epiclottogettedrewardindexs_size() == 2);
    CHECK(player.Holdings().GrownSince(before).size() >= 1);
    CHECK(player.Refusal<PlaneTcp::RespOpenLootEpicBox>(PlaneTcp::OpenLootEpicBox, Chest(0)) ==
          Code(backend::ServerError::eAlreadyClaimed));
    // The third chest asks for more than the thirty spins made, and is told apart from the first,
    // which is refused as already claimed.
    CHECK(player.Refusal<PlaneTcp::RespOpenLootEpicBox>(PlaneTcp::OpenLootEpicBox, Chest(2)) ==
          Code(backend::ServerError::eNotUnlocked));
    const EpicLotto lotto = LoginLotto(player);
    CHECK(lotto.grandtotaltimes() == 30);
    CHECK(std::vector<uint32_t>(lotto.gettedrewardindexs().begin(), lotto.gettedrewardindexs().end()) ==
          std::vector<uint32_t>{0, 1});
}
