#include <chrono>
#include <cstdlib>

#include "backend/StoreRig.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"

namespace {

constexpr int64_t kDice = 110074;
constexpr int64_t kStars = 110072;

PlaneTcp::ReqDiceActivity Throw(uint32_t dice, uint32_t face, bool gems = false, uint32_t coinRatio = 100) {
    PlaneTcp::ReqDiceActivity request;
    request.set_throwcount(dice);
    request.set_rollpoint(face);
    request.set_usediamond(gems);
    request.set_coinratio(coinRatio);
    return request;
}

constexpr int64_t kDayMillis = 86'400'000;
constexpr int64_t kNewDice = 110080;

/// A player past the first week, on the regular board.
struct DiceRig : StoreRig {
    DiceRig() {
        game.Clock().Advance(std::chrono::milliseconds(8 * kDayMillis));
        LogIn();
        server->Server().StartEventNow("DiceBoard");
    }
};

PlaneTcp::Syncdata Login(StoreRig& rig) {
    return rig.Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata();
}

}  // namespace

TEST_CASE_FIXTURE(DiceRig, "a single throw is rolled by the server, which walks and pays by its own face") {
    using backend::Holding;
    CHECK(Refusal<PlaneTcp::RespDiceActivity>(Throw(0, 0)) == 400);
    // The refusal gave nothing and spent nothing: the first day's two free dice come with the first throw.
    CHECK(Balance(Holding::eGoods, kDice) == 0);
    // The face that the device's die showed is not read: the reply names the server's.
    const auto first = Get<PlaneTcp::RespDiceActivity>(Throw(1, 5));
    CHECK(first.dicecount() == 1);
    REQUIRE(first.diceroll_size() == 1);
    int position = static_cast<int>(first.diceroll(0));
    CHECK(position >= 1);
    CHECK(position <= 6);
    // A gold cell is scaled by the ratio but never past the player's own idle gold: 40 million gold a minute asked.
    Grant(Holding::eGoods, kDice, 30);
    for (int i = 0; i < 30; ++i) {
        const int64_t gold = Balance(Holding::eGold);
        const auto thrown = Get<PlaneTcp::RespDiceActivity>(Throw(1, 2, false, 4'000'000'000U));
        REQUIRE(thrown.diceroll_size() == 1);
        position += static_cast<int>(thrown.diceroll(0));
        CHECK(thrown.reward().gold() < int64_t{2000} * 4000);
        CHECK(Balance(Holding::eGold) == gold + thrown.reward().gold());
    }
    // Without dice: 50 gems pay for one; 49 do not.
    Fund([](backend::Ledger& ledger) {
        ledger.Spend(Holding::eGoods, kDice, ledger.Balance(Holding::eGoods, kDice));
        const int64_t held = ledger.Balance(Holding::eDiamond);
        if (held > 49)
            ledger.Spend(Holding::eDiamond, 0, held - 49);
        else
            ledger.Grant(Holding::eDiamond, 0, 49 - held);
    });
    CHECK(Refusal<PlaneTcp::RespDiceActivity>(Throw(1, 6, true)) == 1002);
    Grant(Holding::eDiamond, 0, 1);
    const auto paid = Get<PlaneTcp::RespDiceActivity>(Throw(1, 6, true));
    CHECK(paid.reduce().diamond() == 50);
    CHECK(Balance(Holding::eDiamond) == paid.reward().diamond());
    REQUIRE(paid.diceroll_size() == 1);
    position += static_cast<int>(paid.diceroll(0));
    // Gems pay for one die only, and not while a die is held.
    Grant(Holding::eGoods, kDice, 1);
    CHECK(Refusal<PlaneTcp::RespDiceActivity>(Throw(1, 3, true)) == 400);
    CHECK(Refusal<PlaneTcp::RespDiceActivity>(Throw(2, 0, true)) == 400);
    // The piece stands where the server's faces took it, and today's free dice were given once.
    const PlaneTcp::Person login = Person();
    CHECK(login.dicedata().startpos() == static_cast<uint32_t>(position % 20));
    CHECK(login.dicedata().freegetdiceday() == 1);
    CHECK(Balance(Holding::eGoods, kDice) == 1);
}

TEST_CASE_FIXTURE(DiceRig, "several dice are rolled by the server, and every lap pays 500 stars") {
    using backend::Holding;
    Grant(Holding::eGoods, kDice, 40);
    CHECK(Refusal<PlaneTcp::RespDiceActivity>(Throw(43, 0)) == 1004);
    const int64_t stars = Balance(Holding::eGoods, kStars);
    const auto reply = Get<PlaneTcp::RespDiceActivity>(Throw(40, 0));
    REQUIRE(reply.diceroll_size() == 40);
    int sum = 0;
    for (const uint32_t roll : reply.diceroll()) {
        CHECK(roll >= 1);
        CHECK(roll <= 6);
        sum += static_cast<int>(roll);
    }
    CHECK(reply.dicecount() == 2);
    // Forty rolls of at least 1 on 20 cells make at least two laps.
    const int64_t gained = Balance(Holding::eGoods, kStars) - stars;
    CHECK(gained >= 500 * (sum / 20));
    CHECK(gained < 500 * (sum / 20) + 500);
    // The piece's cell comes with the next login.
    CHECK(Person().dicedata().startpos() == static_cast<uint32_t>(sum % 20));
}

TEST_CASE_FIXTURE(DiceRig, "the star shop sells a row only for the stars that its price times the count asks") {
    using backend::Holding;
    const auto exchange = [](uint32_t row, uint32_t count) {
        PlaneTcp::ReqDiceShopReward request;
        request.set_index(row);
        request.set_count(count);
        return request;
    };
    Grant(Holding::eGoods, kStars, 250);
    CHECK(Refusal<PlaneTcp::RespDiceShopReward>(exchange(0, 51)) == 1004);
    CHECK(Refusal<PlaneTcp::RespDiceShopReward>(exchange(0, 0)) == 400);
    CHECK(Refusal<PlaneTcp::RespDiceShopReward>(exchange(4000, 1)) == 404);
    CHECK(Refusal<PlaneTcp::RespDiceShopReward>(exchange(0, 4'000'000'000u)) == 400);
    CHECK(Balance(Holding::eGoods, kStars) == 250);
    // Row 0: 20000 gold for 5 stars.
    const int64_t gold = Balance(Holding::eGold);
    const auto bought = Get<PlaneTcp::RespDiceShopReward>(exchange(0, 50));
    CHECK(bought.reward().gold() == 1'000'000);
    CHECK(bought.starcount() == 0);
    REQUIRE(bought.reduce().goods_size() == 1);
    CHECK(bought.reduce().goods(0).count() == 250);
    CHECK(Balance(Holding::eGold) == gold + 1'000'000);
    CHECK(Refusal<PlaneTcp::RespDiceShopReward>(exchange(0, 1)) == 1004);
}

TEST_CASE_FIXTURE(StoreRig, "a new player has a board of their own for the first week, and the regular one after") {
    using backend::Holding;
    const int64_t registered = game.Clock().UtcMillis();
    PlaneTcp::Syncdata login = Login(*this);
    REQUIRE(login.has_newuser7daysdiceconfigdata());
    const DiceConfigData& board = login.newuser7daysdiceconfigdata();
    CHECK(std::llabs(static_cast<int64_t>(board.diceactivitystarttime()) - registered) < 60'000);
    CHECK(board.diceactivityendtime() - board.diceactivitystarttime() == 7 * kDayMillis);
    CHECK(Person().istcpnewuser());

    // The new player's throw walks their own board with their own dice, and leaves the regular board alone.
    PlaneTcp::ReqNewUserDiceActivity request;
    request.set_throwcount(1);
    request.set_rollpoint(4);
    request.set_coinratio(100);
    const auto reply = Get<PlaneTcp::RespNewUserDiceActivity>(PlaneTcp::ReqNewUserDiceActivity(request));
    CHECK(reply.dicecount() == 1);
    CHECK(Balance(Holding::eGoods, kNewDice) == 1);
    CHECK(Balance(Holding::eGoods, kDice) == 0);
    REQUIRE(reply.diceroll_size() == 1);
    CHECK(Person().dicedata().startpos() == reply.diceroll(0));

    game.Clock().Advance(std::chrono::milliseconds(7 * kDayMillis));
    LogIn();
    login = Login(*this);
    CHECK_FALSE(login.has_newuser7daysdiceconfigdata());
    CHECK_FALSE(Person().istcpnewuser());
    CHECK(Refusal<PlaneTcp::RespNewUserDiceActivity>(PlaneTcp::ReqNewUserDiceActivity(request)) == 1007);
}
