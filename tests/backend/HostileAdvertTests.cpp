// A player who reports adverts that it never watched, and one who guesses gift codes: both bounded by what an honest
// player can do in a day or an hour, and refused with the codes that the game's windows already show.

#include <doctest/doctest.h>

#include <string>
#include <variant>

#include "backend/core/ServerError.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "support/client/HostileClient.h"

namespace {

constexpr int64_t kHour = int64_t{60} * 60 * 1000;
constexpr int64_t kDay = 24 * kHour;
constexpr auto kLimitReached = static_cast<uint32_t>(backend::ServerError::eLimitReached);
constexpr auto kUnknownCode = static_cast<uint32_t>(backend::ServerError::eUnknownCode);

bool WatchAdvert(HostileClient& player) {
    return std::holds_alternative<PlaneTcp::RespWatchAdVideo>(
        player.Send<PlaneTcp::RespWatchAdVideo>(PlaneTcp::WatchAdVideo, PlaneTcp::ReqWatchAdVideo{}));
}

std::variant<PlaneTcp::RespGetOfflineTimeRewards, uint32_t> ClaimDoubled(HostileClient& player) {
    PlaneTcp::ReqGetOfflineTimeRewards claim;
    claim.mutable_rewards()->set_gold(1);
    claim.set_getrewardmode(2);
    return player.Send<PlaneTcp::RespGetOfflineTimeRewards>(PlaneTcp::GetOfflineTimeRewards, std::move(claim));
}

PlaneTcp::ReqExchangeCdKey Code(std::string text) {
    PlaneTcp::ReqExchangeCdKey request;
    request.set_inputtext(std::move(text));
    return request;
}

uint32_t TryCode(HostileClient& player, std::string text) {
    const auto outcome = player.Send<PlaneTcp::RespExchangeCdKey>(PlaneTcp::ExchangeCdKey, Code(std::move(text)));
    return std::holds_alternative<uint32_t>(outcome) ? std::get<uint32_t>(outcome) : 0;
}

}  // namespace

TEST_CASE("a hundred adverts a day are taken, each doubling one idle claim, and the next day's afresh") {
    // Reported without a day's bound, each advert doubled the next idle claim and counted for the advert tasks.
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    int watched = 0;
    while (watched < 1000 && WatchAdvert(cheat)) ++watched;
    CHECK(watched == 100);
    CHECK(cheat.Refusal<PlaneTcp::RespWatchAdVideo>(PlaneTcp::WatchAdVideo, PlaneTcp::ReqWatchAdVideo{}) ==
          kLimitReached);
    CHECK(server.Counter(cheat.uuid, "day.task.15") == 100);
    // The last advert taken still doubles its claim, once; a refused one doubles none.
    server.now += 60'000;
    CHECK(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(ClaimDoubled(cheat)));
    server.now += 60'000;
    CHECK(!WatchAdvert(cheat));
    CHECK(std::get<uint32_t>(ClaimDoubled(cheat)) == 400);

    server.now += kDay;
    CHECK(WatchAdvert(cheat));
    CHECK(std::holds_alternative<PlaneTcp::RespGetOfflineTimeRewards>(ClaimDoubled(cheat)));
}

TEST_CASE("a hundred revives a day are taken for an advert, and the next day's afresh") {
    // The game offers one a battle; reported without a bound, each counted an advert for the day's tasks.
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    PlaneTcp::ReqNormalLevelEnterNew entry;
    entry.set_level(1);
    cheat.Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::NormalLevelEnterNew, std::move(entry));
    const auto revive = [&] {
        PlaneTcp::ReqBattleRevive request;
        request.set_usetype(3);
        return std::holds_alternative<PlaneTcp::RespBattleRevive>(
            cheat.Send<PlaneTcp::RespBattleRevive>(PlaneTcp::BattleRevive, std::move(request)));
    };
    int revived = 0;
    while (revived < 1000 && revive()) ++revived;
    CHECK(revived == 100);
    CHECK(server.Counter(cheat.uuid, "day.task.15") == 100);
    server.now += kDay;
    CHECK(revive());
}

TEST_CASE("ten wrong gift codes an hour are tried, and then no code, a right one neither, until the hour is over") {
    HostileServer server;
    HostileClient player(server);
    player.LogIn();
    // An honest player's typos leave the code working.
    for (const char* typo : {"CONTRAL", "CONTRAIL ", "C0NTRAIL"}) CHECK(TryCode(player, typo) == kUnknownCode);
    const int64_t gems = player.Holdings().Gems();
    CHECK(TryCode(player, "CONTRAIL") == 0);
    CHECK(player.Holdings().Gems() == gems + 200);

    // A guesser: each wrong code is refused as the window's wrong code, and counted though the request is undone.
    HostileClient guesser(server, "guessing-device");
    guesser.LogIn();
    const StoreHoldings before = guesser.Holdings();
    for (int guess = 0; guess < 10; ++guess) CHECK(TryCode(guesser, "GUESS" + std::to_string(guess)) == kUnknownCode);
    // The right code is refused too, else its answer would tell the guesser.
    server.now += kHour - 1;
    CHECK(TryCode(guesser, "CONTRAIL") == kUnknownCode);
    CHECK(guesser.Holdings().GrownSince(before).empty());
    // The hour from the first wrong code over, the code works, and ten more wrong ones may be tried.
    server.now += 1;
    guesser.utcMillis = [&server] { return server.now; };
    CHECK(TryCode(guesser, "CONTRAIL") == 0);
    CHECK(guesser.Holdings().Gems() == before.Gems() + 200);
    for (int guess = 0; guess < 10; ++guess) CHECK(TryCode(guesser, "AGAIN" + std::to_string(guess)) == kUnknownCode);
    HostileClient third(server, "third-device");
    third.LogIn();
    CHECK(TryCode(third, "CONTRAIL") == 0);
}
