/*
 * Buys growth funds and claims their steps through the server, then checks the replies, the
 * diamond balance and the flags that login sends. A purchase starts as a store order made on the
 * server and comes back inside a pay request; a claim names a fund type and a step index. Both
 * depend on stored state, so the order matters: buy, raise the rank, claim, and finish the first
 * fund's six steps before buying the second.
 */
#include <string>

#include "backend/StoreRig.h"
#include "backend/core/ServerError.h"
#include "backend/ledger/PersonComposer.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/LogWatch.h"

using backend::Holding;
using backend::ServerError;

namespace {

/// Pay ids of the first and second growth fund of the newer table, and of the first of the older one.
constexpr int kFund3PayId = 265;
constexpr int kFund4PayId = 266;
constexpr int kFund1PayId = 81;

struct FundRig : StoreRig {
    // The order is made by calling SellInStore on the server itself with the encrypted item list,
    // and its result is sent as the pay request's order info. The variant holds the reply or, when
    // refused, the error code.
    std::variant<PlaneTcp::RespPay, uint32_t> Buy(int payId, uint32_t gems) {
        PaymentItems items;
        items.set_uuid(uuid);
        items.set_apiversion(38001);
        items.set_diamond(gems);
        PlaneTcp::ReqPay request;
        request.set_orderinfo(
            server->Server().SellInStore(uuid, payId, HTTPSendClient::UEncrypt(items.SerializeAsString())));
        return Ask<PlaneTcp::RespPay>(std::move(request));
    }
    std::variant<PlaneTcp::RespGetGrowthFundReward, uint32_t> Claim(uint32_t type, uint32_t index) {
        PlaneTcp::ReqGetGrowthFundReward request;
        request.set_type(type);
        request.set_index(index);
        return Ask<PlaneTcp::RespGetGrowthFundReward>(std::move(request));
    }
    // The expected log entry is declared before the claim, so it is in place when the refusal is
    // logged. REQUIRE ends the test if the claim was paid, which keeps std::get from throwing.
    uint32_t ClaimRefused(uint32_t type, uint32_t index) {
        const ExpectedError logged("error code:");
        const auto outcome = Claim(type, index);
        REQUIRE(std::holds_alternative<uint32_t>(outcome));
        return std::get<uint32_t>(outcome);
    }
    void SetRank(uint32_t level) {
        EditRecord([&](PlaneTcp::Person& record) { record.set_level(level); });
    }
    UD LoginUd() { return backend::ReadUd(Person()); }
};

constexpr uint32_t Code(ServerError error) {
    return static_cast<uint32_t>(error);
}

}  // namespace

TEST_CASE_FIXTURE(FundRig, "a bought fund pays each step that the rank reaches, once, and login shows it") {
    CHECK(ClaimRefused(1, 0) == Code(ServerError::eNotUnlocked));

    // Taken before the purchase, so the later sums read as gains: 600 from buying, then 600 more
    // from the step.
    const int64_t gems = Balance(Holding::eDiamond);
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Buy(kFund3PayId, 600)));
    CHECK(Balance(Holding::eDiamond) == gems + 600);

    // The first step is at rank 43, claimable from one level below.
    SetRank(41);
    CHECK(ClaimRefused(1, 0) == Code(ServerError::eNotUnlocked));
    SetRank(42);
    const auto first = Claim(1, 0);
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetGrowthFundReward>(first));
    CHECK(std::get<PlaneTcp::RespGetGrowthFundReward>(first).rewarditems().diamond() == 600);
    CHECK(Balance(Holding::eDiamond) == gems + 1200);

    // Asked again, the same step answers the same and pays nothing more.
    const auto again = Claim(1, 0);
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetGrowthFundReward>(again));
    CHECK(std::get<PlaneTcp::RespGetGrowthFundReward>(again).rewarditems().diamond() == 600);
    CHECK(Balance(Holding::eDiamond) == gems + 1200);

    const UD ud = LoginUd();
    CHECK(ud.paynewlevelfundtag());
    CHECK_FALSE(ud.paylevelfundtag());
    CHECK_FALSE(ud.paynewlevelfundtag2());
    // One character for each of the twelve steps, index 0 at the left.
    CHECK(ud.newlevelfundgetbits() == "100000000000");
}

TEST_CASE_FIXTURE(FundRig, "a claim is refused outside the bought fund's own steps") {
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Buy(kFund3PayId, 600)));
    SetRank(100);
    const int64_t gems = Balance(Holding::eDiamond);
    struct Case {
        uint32_t type;
        uint32_t index;
        ServerError error;
    };
    // Steps 0 to 5 belong to type 1 and the second fund's begin at 6. So type 1 with 6 is a bad
    // request, while type 2 with 6 names a real step of a fund not yet bought. Index 12 is the
    // first past the table, and 4000000000 would turn negative in a signed 32-bit integer.
    for (const Case& c : {Case{1, 12, ServerError::eBadRequest}, Case{1, 4000000000u, ServerError::eBadRequest},
                          Case{1, 6, ServerError::eBadRequest}, Case{2, 6, ServerError::eNotUnlocked},
                          Case{3, 0, ServerError::eBadRequest}}) {
        CAPTURE(c.type);
        CAPTURE(c.index);
        CHECK(ClaimRefused(c.type, c.index) == Code(c.error));
    }
    CHECK(Balance(Holding::eDiamond) == gems);
}

TEST_CASE_FIXTURE(FundRig, "the second fund sells only after a first one is fully claimed, and never twice") {
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Buy(kFund3PayId, 600)));
    {
        const ExpectedError logged("error code:");
        // The older first fund is ruled out by the newer one.
        const auto older = Buy(kFund1PayId, 300);
        REQUIRE(std::holds_alternative<uint32_t>(older));
        CHECK(std::get<uint32_t>(older) == Code(ServerError::eAlreadyClaimed));
        const auto early = Buy(kFund4PayId, 900);
        REQUIRE(std::holds_alternative<uint32_t>(early));
        CHECK(std::get<uint32_t>(early) == Code(ServerError::eNotUnlocked));
    }
    SetRank(80);
    for (uint32_t row = 0; row < 6; ++row)
        REQUIRE(std::holds_alternative<PlaneTcp::RespGetGrowthFundReward>(Claim(1, row)));
    REQUIRE(std::holds_alternative<PlaneTcp::RespPay>(Buy(kFund4PayId, 900)));
    // The index runs on across both funds, so the second one is claimed from 6 and not from 0.
    const auto step = Claim(2, 6);
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetGrowthFundReward>(step));
    CHECK(std::get<PlaneTcp::RespGetGrowthFundReward>(step).rewarditems().diamond() == 800);
    {
        const ExpectedError logged("error code:");
        CHECK(std::holds_alternative<uint32_t>(Buy(kFund4PayId, 900)));
    }
    const UD ud = LoginUd();
    CHECK(ud.paynewlevelfundtag2());
    // Six ones from the first fund and a seventh for index 6.
    CHECK(ud.newlevelfundgetbits() == "111111100000");
}
