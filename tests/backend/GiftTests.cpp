/*
 * Checks gift codes and the welcome-back gift through a test client, comparing each reply with the
 * holdings before and after. Both rewards share one pattern: the first claim pays, an identical
 * request repeats the first answer, and a new request for the same reward is refused. The tests
 * control time through the server's clock, which they move forward to create absences. A client
 * must log in again after such a jump for the absence to count as a return.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "backend/core/ServerError.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "support/client/HostileClient.h"

namespace {

// Milliseconds, in 64 bits: fifty days are 4,320,000,000, more than a 32-bit int holds.
constexpr int64_t kDay = int64_t{24} * 60 * 60 * 1000;
// Works out to 110008, the id under which both the ledger and the gift's reply list this item.
constexpr int64_t kEpicKey = 11 * 10000 + 8;
constexpr auto kUnknownCode = static_cast<uint32_t>(backend::ServerError::eUnknownCode);

PlaneTcp::ReqExchangeCdKey Code(std::string text) {
    PlaneTcp::ReqExchangeCdKey request;
    request.set_inputtext(std::move(text));
    return request;
}

// Type 0 asks for the smaller gift of 300 gems, type 1 for the larger one of 1000.
PlaneTcp::ReqGetComeBackGiftReward Gift(int type) {
    PlaneTcp::ReqGetComeBackGiftReward request;
    request.set_backtype(type);
    return request;
}

}  // namespace

TEST_CASE("a gift code pays its row once for each account, and anything else is an unknown code") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // Codes are matched exactly: lower case and a leading space are not forgiven. Empty and
    // overlong texts get the same answer as a code that does not exist.
    for (const std::string& bad :
         std::vector<std::string>{"", "contrail", " CONTRAIL", "NOPE", std::string(100, 'C')}) {
        CAPTURE(bad);
        CHECK(player.Refusal<PlaneTcp::RespExchangeCdKey>(PlaneTcp::ExchangeCdKey, Code(bad)) == kUnknownCode);
    }
    const StoreHoldings before = player.Holdings();
    const auto first = player.Get<PlaneTcp::RespExchangeCdKey>(PlaneTcp::ExchangeCdKey, Code("CONTRAIL"));
    CHECK(first.rewarditems().diamond() == 200);
    CHECK(first.rewarditems().gold() == 10000);
    // The random piece reaches the client rolled, as the concrete piece that the ledger holds.
    REQUIRE(first.rewarditems().equipments_size() == 1);
    const StoreHoldings after = player.Holdings();
    CHECK(after.Gems() == before.Gems() + 200);
    CHECK(after.Gold() == before.Gold() + 10000);
    // The key is compared as a difference, so the test does not depend on what a new account
    // starts with.
    CHECK(after.Of(static_cast<int>(backend::Holding::eGoods), kEpicKey) ==
          before.Of(static_cast<int>(backend::Holding::eGoods), kEpicKey) + 1);

    // The same request again gets the same answer and nothing more; the code asked anew is used up.
    const auto again = player.Get<PlaneTcp::RespExchangeCdKey>(PlaneTcp::ExchangeCdKey, Code("CONTRAIL"));
    CHECK(again.SerializeAsString() == first.SerializeAsString());
    CHECK(player.Holdings().Gems() == after.Gems());
    // Typed again, it is a new request (with its own envelope token, as the game sends it).
    player.utcMillis = [&server] { return server.now; };
    CHECK(player.Refusal<PlaneTcp::RespExchangeCdKey>(PlaneTcp::ExchangeCdKey, Code("CONTRAIL")) == kUnknownCode);
    CHECK(player.Holdings().Gems() == after.Gems());

    // Another device name gives another account, for which the code is still unused.
    HostileClient other(server, "other-device");
    other.LogIn();
    CHECK(other.Get<PlaneTcp::RespExchangeCdKey>(PlaneTcp::ExchangeCdKey, Code("CONTRAIL")).rewarditems().diamond() ==
          200);
}

TEST_CASE("the welcome-back gift is due once for each return, the larger one only after a long absence") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // Never away.
    CHECK(player.Refusal<PlaneTcp::RespGetComeBackGiftReward>(PlaneTcp::GetComeBackGiftReward, Gift(0)) ==
          static_cast<uint32_t>(backend::ServerError::eNotUnlocked));

    // Ten days away are enough for the smaller gift but not for the larger, which is refused first
    // and leaves the smaller one still to be claimed.
    server.now += 10 * kDay;
    player.LogIn();
    CHECK(player.Refusal<PlaneTcp::RespGetComeBackGiftReward>(PlaneTcp::GetComeBackGiftReward, Gift(1)) ==
          static_cast<uint32_t>(backend::ServerError::eNotUnlocked));
    const StoreHoldings before = player.Holdings();
    const auto gift = player.Get<PlaneTcp::RespGetComeBackGiftReward>(PlaneTcp::GetComeBackGiftReward, Gift(0));
    CHECK(gift.rewards().diamond() == 300);
    REQUIRE(gift.rewards().goods_size() == 1);
    CHECK(gift.rewards().goods(0).itemid() == kEpicKey);
    CHECK(gift.rewards().goods(0).count() == 2);
    CHECK(player.Holdings().Gems() == before.Gems() + 300);
    CHECK(player.Holdings().Of(static_cast<int>(backend::Holding::eGoods), kEpicKey) ==
          before.Of(static_cast<int>(backend::Holding::eGoods), kEpicKey) + 2);
    // Resent, it is the same claim; asked again after the next login, it is claimed.
    CHECK(
        player.Get<PlaneTcp::RespGetComeBackGiftReward>(PlaneTcp::GetComeBackGiftReward, Gift(0)).SerializeAsString() ==
        gift.SerializeAsString());
    server.now += kDay;
    player.LogIn();
    player.utcMillis = [&server] { return server.now; };
    // One day away does not count as a new return, so the gift stays claimed rather than falling
    // due again.
    CHECK(player.Refusal<PlaneTcp::RespGetComeBackGiftReward>(PlaneTcp::GetComeBackGiftReward, Gift(0)) ==
          static_cast<uint32_t>(backend::ServerError::eAlreadyClaimed));
    CHECK(player.Holdings().Gems() == before.Gems() + 300);

    // Fifty days away: the larger gift, once more.
    server.now += 50 * kDay;
    // This login turns the long absence into a new return; the claim made after the first one no
    // longer stands in the way.
    player.LogIn();
    CHECK(
        player.Get<PlaneTcp::RespGetComeBackGiftReward>(PlaneTcp::GetComeBackGiftReward, Gift(1)).rewards().diamond() ==
        1000);
    // Measured from before the first gift: 300 + 1000, with nothing added by the resent or refused
    // claims between them.
    CHECK(player.Holdings().Gems() == before.Gems() + 1300);
}
