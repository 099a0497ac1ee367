/*
 * Checks rewards that depend on what a player has spent or how long they were away: spending
 * tiers, idle rewards, the come-back card, coupon cards and the gem carnival. Each test brings
 * about the condition, claims, and then tries claims that must fail. Progress is read from the
 * sync data of a fresh login, so it is what the server stored. The requests the tests share are
 * built by TiersRig.
 */
#include "backend/StoreRig.h"
#include "backend/core/ServerError.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"

using backend::Holding;
using backend::ServerError;

namespace {

constexpr int kPouch = 16;  // 1.99
constexpr int64_t kVideoTicket = 110045;
constexpr uint32_t kWeaponMaterial = 110000;

// Adds the repeated requests to the store rig. Claim and Offline return either the reply or the
// error code, so one helper serves both outcomes, and their Refused forms unwrap the code.
struct TiersRig : StoreRig {
    // The result is a snapshot: tests log in again after a purchase or a claim to see new
    // progress.
    PlaneTcp::Syncdata Login() { return Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata(); }
    // Buying takes two steps: the store sells the product to this account, and the order it
    // returns is then handed to the server as a payment.
    void Buy(int product) {
        PlaneTcp::ReqPay pay;
        pay.set_orderinfo(server->Server().SellInStore(uuid, product, {}));
        Get<PlaneTcp::RespPay>(std::move(pay));
    }
    // Both sets of tiers take a request with just an index, so the types alone tell them apart.
    template <class Req, class Resp>
    std::variant<Resp, uint32_t> Claim(uint32_t tier) {
        Req request;
        request.set_index(tier);
        return Ask<Resp>(std::move(request));
    }
    uint32_t ClaimRefused(uint32_t tier) {
        // Set up before the request, so that the error logged while it is handled is an expected
        // one.
        const ExpectedError logged("error code:");
        const auto outcome = Claim<PlaneTcp::ReqGetTotalPayReward, PlaneTcp::RespGetTotalPayReward>(tier);
        // Stops the test if the claim went through, since reading the code from a variant that
        // holds a reply would throw.
        REQUIRE(std::holds_alternative<uint32_t>(outcome));
        return std::get<uint32_t>(outcome);
    }

    std::variant<PlaneTcp::RespGetOfflineTimeRewards, uint32_t> Offline(uint32_t gold, uint32_t materials,
                                                                        uint32_t mode, uint32_t gems = 0) {
        PlaneTcp::ReqGetOfflineTimeRewards request;
        request.set_caltime(static_cast<uint64_t>(game.Clock().UtcMillis()));
        request.mutable_rewards()->set_gold(gold);
        request.mutable_rewards()->set_diamond(gems);
        // A claim without materials carries no goods row at all, rather than a row with a count of
        // 0.
        if (materials > 0) {
            GoodsItem& goods = *request.mutable_rewards()->add_goods();
            goods.set_itemid(kWeaponMaterial);
            goods.set_count(materials);
        }
        request.set_getrewardmode(mode);
        return Ask<PlaneTcp::RespGetOfflineTimeRewards>(std::move(request));
    }
    uint32_t OfflineRefused(uint32_t gold, uint32_t materials, uint32_t mode, uint32_t gems = 0) {
        const ExpectedError logged("error code:");
        const auto outcome = Offline(gold, materials, mode, gems);
        REQUIRE(std::holds_alternative<uint32_t>(outcome));
        return std::get<uint32_t>(outcome);
    }
    void Advance(int64_t millis) { game.Clock().Advance(std::chrono::milliseconds(millis)); }
};

constexpr auto code = [](ServerError error) { return static_cast<uint32_t>(error); };

}  // namespace

TEST_CASE_FIXTURE(TiersRig, "a spending tier is claimed once, when the purchases made while it runs reach it") {
    PlaneTcp::Syncdata login = Login();
    // Later lines read entry 0 directly, so the test cannot go on without it.
    REQUIRE(login.totalpays_size() == 1);
    CHECK(login.totalpays(0).totalpayjudge() == "0.00");
    CHECK(login.has_newuser7daystotalpay());
    CHECK(ClaimRefused(0) == code(ServerError::eNotUnlocked));

    Buy(kPouch);
    login = Login();
    CHECK(login.totalpays(0).totalpayjudge() == "1.99");
    CHECK(login.newuser7daystotalpay().totalpayjudge() == "1.99");

    // Taken after the purchase, so that whatever the pouch itself brings is not counted as the
    // tier's reward.
    const int64_t gems = Balance(Holding::eDiamond);
    const auto first = Claim<PlaneTcp::ReqGetTotalPayReward, PlaneTcp::RespGetTotalPayReward>(0);
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetTotalPayReward>(first));
    const RewardItems& reward = std::get<PlaneTcp::RespGetTotalPayReward>(first).reward();
    // The claim must pay what the login showed for this tier.
    CHECK(reward.diamond() == login.totalpays(0).totalpayrewards(0).diamond());
    CHECK(Balance(Holding::eDiamond) == gems + reward.diamond());

    CHECK(ClaimRefused(0) == code(ServerError::eAlreadyClaimed));
    CHECK(ClaimRefused(1) == code(ServerError::eNotUnlocked));
    // This index does not fit a signed 32-bit integer: narrowed to one it would turn into
    // -294,967,296, so it also covers an index that goes negative.
    CHECK(ClaimRefused(4'000'000'000u) == code(ServerError::eNoSuchThing));
    // The three refusals above must have paid nothing.
    CHECK(Balance(Holding::eDiamond) == gems + reward.diamond());

    // The new player's tiers count the same purchase and are claimed apart.
    const auto own = Claim<PlaneTcp::ReqGetNewUserTotalPayReward, PlaneTcp::RespGetNewUserTotalPayReward>(0);
    CHECK(std::holds_alternative<PlaneTcp::RespGetNewUserTotalPayReward>(own));

    login = Login();
    REQUIRE(login.totalpays(0).gettedrewardindexs_size() == 1);
    CHECK(login.totalpays(0).gettedrewardindexs(0) == 0);
    CHECK(login.newuser7daystotalpay().gettedrewardindexs_size() == 1);
}

TEST_CASE_FIXTURE(TiersRig,
                  "the idle reward is taken within what the time since the last claim gives, and doubled "
                  "only after its ticket or advert") {
    // Before the first claim the whole cap of eight hours has gathered.
    CHECK(OfflineRefused(1, 9, 0) == code(ServerError::eBadRequest));
    CHECK(OfflineRefused(100'000'000, 0, 0) == code(ServerError::eBadRequest));
    CHECK(OfflineRefused(1, 0, 0, 50) == code(ServerError::eBadRequest));
    // One material is well within the cap, but the claim names no gold, and it is refused with a
    // code of its own.
    CHECK(OfflineRefused(0, 1, 0) == code(ServerError::eNotUnlocked));
    const int64_t gold = Balance(Holding::eGold);
    // Eight hours at one material an hour make 8, the most that can be taken, which is why 9 was
    // refused above. The 10 gold is less than what has gathered, and the server books the amount
    // asked for.
    const auto first = Offline(10, 8, 0);
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(first));
    const auto& reply = std::get<PlaneTcp::RespGetOfflineTimeRewards>(first);
    const uint64_t claimed = reply.lastgettimestamp();
    CHECK(claimed <= static_cast<uint64_t>(game.Clock().UtcMillis()));
    // The reply's time is in milliseconds and must lie within the last second; the record keeps
    // the same moment in whole seconds.
    CHECK(claimed + 1000 > static_cast<uint64_t>(game.Clock().UtcMillis()));
    CHECK(reply.rewards().gold() == 10);
    CHECK(Balance(Holding::eGold) == gold + 10);
    CHECK(Balance(Holding::eGoods, kWeaponMaterial) == 8);
    CHECK(Person().timerecords().offlinerewardtime().seconds() == static_cast<int64_t>(claimed / 1000));

    // Just after it no hour has gathered, and an hour later one material.
    CHECK(OfflineRefused(1, 1, 0) == code(ServerError::eBadRequest));
    Advance(3'600'000);
    CHECK(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(Offline(1, 1, 0)));

    Advance(3'600'000);
    // One hour gives one material, or 2 when doubled, but mode 1 needs its ticket used first. The
    // refusal must not restart the gathering, or the same claim would find no hour to pay for
    // after the ticket.
    CHECK(OfflineRefused(1, 2, 1) == code(ServerError::eBadRequest));
    Grant(Holding::eGoods, kVideoTicket, 1);
    PlaneTcp::ReqConsumeVideoTickets ticket;
    ticket.set_count(1);
    ticket.set_type(3);
    Get<PlaneTcp::RespConsumeVideoTickets>(std::move(ticket));
    CHECK(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(Offline(2, 2, 1)));

    Advance(3'600'000);
    // The ticket used for the last claim does not carry over: mode 2 waits for an advert watched
    // since.
    CHECK(OfflineRefused(2, 2, 2) == code(ServerError::eBadRequest));
    Get<PlaneTcp::RespWatchAdVideo>(PlaneTcp::ReqWatchAdVideo());
    CHECK(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(Offline(2, 2, 2)));
    // 13 in all, from the four claims that succeeded; the refused ones added nothing.
    CHECK(Balance(Holding::eGoods, kWeaponMaterial) == 8 + 1 + 2 + 2);
}

TEST_CASE_FIXTURE(TiersRig,
                  "the come-back card is given once for a return after a long absence, and not over an "
                  "active card") {
    const auto claim = [this] {
        return Ask<PlaneTcp::RespGetComeBackLoyaltyCardReward>(PlaneTcp::ReqGetComeBackLoyaltyCardReward());
    };
    {
        // The block ends the expectation early, so that the calls after it run without one.
        const ExpectedError logged("error code:");
        CHECK(std::get<uint32_t>(claim()) == code(ServerError::eNotUnlocked));
    }
    // 41 days are 3,542,400,000 milliseconds, more than a 32-bit int holds, so the product is
    // worked out in 64 bits.
    Advance(41 * int64_t{86'400'000});
    LogIn();
    REQUIRE(std::holds_alternative<PlaneTcp::RespGetComeBackLoyaltyCardReward>(claim()));
    // The card now counts as bought, which is what the second claim runs into.
    CHECK(Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::ReqLoginStepOne()).discountscardbuytime() > 0);
    const ExpectedError logged("error code:");
    CHECK(std::get<uint32_t>(claim()) == code(ServerError::eAlreadyClaimed));
}

TEST_CASE_FIXTURE(TiersRig, "a card at a discount takes one coupon, and is refused without one") {
    constexpr int kDiscountCardByCoupon = 268;  // pay id of the card's row 267
    constexpr int64_t kCoupon = 110'140;
    {
        const ExpectedError logged("error code:");
        PlaneTcp::ReqPay pay;
        // The payment is put together here because Buy expects a reply, and this one has to be
        // refused.
        pay.set_orderinfo(server->Server().SellInStore(uuid, kDiscountCardByCoupon, {}));
        CHECK(std::holds_alternative<uint32_t>(Ask<PlaneTcp::RespPay>(std::move(pay))));
    }
    // Two coupons, so that the one remaining proves that a single coupon was taken.
    Grant(Holding::eGoods, kCoupon, 2);
    Buy(kDiscountCardByCoupon);
    CHECK(Balance(Holding::eGoods, kCoupon) == 1);
}

TEST_CASE_FIXTURE(TiersRig, "the gem carnival counts the gems spent while it runs, and pays a tier once when reached") {
    // The event must run before the gems are spent, as spending outside it does not count.
    server->Server().StartEventNow("GemCarnival");
    Grant(Holding::eDiamond, 0, 1000);
    PlaneTcp::ReqBuyLackGold trade;
    trade.set_way(0);
    // At 160 gold a gem this is 24,000 gold for 150 gems, the figure the carnival must then show.
    trade.set_goldcount(150 * 160);  // 150 gems
    Get<PlaneTcp::RespBuyLackGold>(std::move(trade));
    PlaneTcp::Syncdata login = Login();
    REQUIRE(login.gemcarnivaldatas_size() == 1);
    CHECK(login.gemcarnivaldatas(0).comsumedgem() == 150);

    const auto exchange = [this](uint32_t tier) {
        PlaneTcp::ReqGemCarnivalExchange request;
        request.set_exchangeindex(tier);
        return Ask<PlaneTcp::RespGemCarnivalExchange>(std::move(request));
    };
    const auto first = exchange(0);
    REQUIRE(std::holds_alternative<PlaneTcp::RespGemCarnivalExchange>(first));
    const auto& reply = std::get<PlaneTcp::RespGemCarnivalExchange>(first);
    // Tier 0 is bit 0, so the mask is 1 after the first exchange.
    CHECK(reply.gotbit() == 1);
    CHECK(reply.consumedgem() == 150);
    CHECK(reply.reward().gold() > 0);
    const ExpectedError logged("error code:");
    CHECK(std::get<uint32_t>(exchange(0)) == code(ServerError::eAlreadyClaimed));
    // Tier 1 exists but needs more than the 150 gems spent, while tier 40 does not exist.
    CHECK(std::get<uint32_t>(exchange(1)) == code(ServerError::eNotUnlocked));
    CHECK(std::get<uint32_t>(exchange(40)) == code(ServerError::eNoSuchThing));
    // A new login shows that the claim was stored and that the refused exchanges set no further
    // bits.
    CHECK(Login().gemcarnivaldatas(0).gotbit() == 1);
}
