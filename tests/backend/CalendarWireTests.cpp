#include <doctest/doctest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "backend/ServerRig.h"
#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace {

constexpr int64_t kHour = 3'600'000;
constexpr int64_t kDay = 24 * kHour;

struct CalendarRig : ServerRig {
    CalendarRig() { LogIn(); }

    PlaneTcp::Syncdata Login() { return Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata(); }
    PlaneTcp::RespGetTimedRefreshDatas Refresh(const std::string& held) {
        PlaneTcp::ReqGetTimedRefreshDatas request;
        request.set_versionliststr(held);
        return Get<PlaneTcp::RespGetTimedRefreshDatas>(std::move(request));
    }
    /// The sets of the reply's list whose version is not the one held.
    static std::vector<std::string> Changed(const std::string& held, const std::string& now) {
        const auto before = nlohmann::json::parse(held);
        std::vector<std::string> changed;
        const auto after = nlohmann::json::parse(now);
        for (auto entry = after.begin(); entry != after.end(); ++entry) {
            if (!before.contains(entry.key()) || before[entry.key()] != entry.value()) changed.push_back(entry.key());
        }
        return changed;
    }
    /// The versions held, with those of a reply put in.
    static std::string Merged(const std::string& held, const std::string& reply) {
        auto versions = nlohmann::json::parse(held);
        versions.update(nlohmann::json::parse(reply));
        return versions.dump();
    }
    int64_t Now() { return game.Clock().UtcMillis(); }
    void Advance(int64_t millis) { game.Clock().Advance(std::chrono::milliseconds(millis)); }
};

}  // namespace

TEST_CASE_FIXTURE(CalendarRig, "the lucky chest started now comes with the next timed refresh, and goes at its end") {
    const PlaneTcp::Syncdata login = Login();
    const std::string& held = login.initializetimedrefreshdataversionliststr();
    // Monday noon: the chest's own run is on Friday.
    CHECK(login.luckychestconfig30s().empty());
    CHECK(nlohmann::json::parse(held).size() == 28);
    CHECK(Refresh(held).changeddatacount() == 0);

    server->Server().StartEventNow("LuckyChest");
    const int64_t started = Now();
    const auto carried = Refresh(held);
    CHECK(carried.changeddatacount() == 1);
    CHECK(Changed(held, carried.versionliststr()) == std::vector<std::string>{"lucky_chest_thirty"});
    REQUIRE(carried.luckychestconfig30s_size() == 1);
    // In seconds, as the client reads it.
    CHECK(carried.luckychestconfig30s(0).starttime() == started / 1000);
    CHECK(carried.luckychestconfig30s(0).endtime() == (started + 3 * kDay) / 1000);
    // The client keeps the new version beside the others, as its poller does.
    const std::string holds = Merged(held, carried.versionliststr());
    CHECK(Refresh(holds).changeddatacount() == 0);

    Advance(3 * kDay - 1000);
    CHECK(Refresh(holds).luckychestconfig30s_size() == 0);  // its set has not changed, and is not sent
    CHECK(Login().luckychestconfig30s_size() == 1);
    Advance(1000);
    const auto ended = Refresh(holds);
    const std::vector<std::string> changed = Changed(holds, ended.versionliststr());
    CHECK(std::ranges::find(changed, "lucky_chest_thirty") != changed.end());
    CHECK(ended.luckychestconfig30s().empty());
    CHECK(Login().luckychestconfig30s().empty());
}

TEST_CASE_FIXTURE(CalendarRig, "a single ask is answered for its own set alone, whatever its version") {
    server->Server().StartEventNow("LuckyChest");
    const auto single = Refresh(R"({"lucky_chest_thirty":-1})");
    CHECK(single.changeddatacount() == 1);
    CHECK(nlohmann::json::parse(single.versionliststr()).size() == 1);
    CHECK(single.luckychestconfig30s_size() == 1);
    CHECK(single.activity().empty());
}

TEST_CASE_FIXTURE(CalendarRig, "login sends what runs, each kind in its field and in its units") {
    const PlaneTcp::Syncdata sync = Login();
    const int64_t now = Now();
    const int64_t today = now - now % kDay;
    const int64_t monday = today - ((today - backend::Calendar::kEpochMillis) / kDay % 7) * kDay;

    REQUIRE(sync.epiclottodatas_size() == 1);
    CHECK(sync.epiclottodatas(0).starttime() == static_cast<uint64_t>(monday));
    CHECK(sync.epiclottodatas(0).endtime() == static_cast<uint64_t>(monday + 3 * kDay));
    CHECK(sync.epiclottodatas(0).epiclottoid() == static_cast<uint64_t>(monday));
    REQUIRE(sync.totalpays_size() == 1);
    CHECK(sync.totalpays(0).totalpayrewards_size() == 8);
    // The new player's tiers run from registration, for three days.
    CHECK(sync.newuser7daystotalpay().endtime() - sync.newuser7daystotalpay().starttime() == 259'200'000);
    CHECK(sync.newuser7daystotalpay().starttime() <= static_cast<uint64_t>(now));
    // Today's noon and night supplies, in milliseconds.
    CHECK(sync.kacs().timinglogin1().starttime() == static_cast<uint64_t>(today + 12 * kHour));
    CHECK(sync.kacs().timinglogin2().starttime() == static_cast<uint64_t>(today + 19 * kHour));
    CHECK(sync.kacs().timinglogin2().endtime() == static_cast<uint64_t>(today + 21 * kHour));
    // The six flash-sale groups in order, and the day's gifts.
    CHECK(sync.alluserdifferentgifts_size() == 6);
    CHECK(sync.dailygift().giftpack5().payid() != 0);
    // The chase, the illegal zone, the duels, the expedition, the boss rush and the gold raid, with absolute times and
    // their entries; the world boss waits for Friday.
    REQUIRE(sync.activity_size() == 6);
    for (const Activity& activity : sync.activity()) {
        CAPTURE(activity.activityid());
        CHECK(activity.distributetype() == 1);
        CHECK(activity.starttime() == static_cast<uint64_t>(monday));
        CHECK(activity.maxnumber() == 3);
    }
    CHECK(sync.vantorexchangelist_size() == 4);
    CHECK(sync.vantorexchangelist(0).endtime() == static_cast<uint64_t>(monday + 7 * kDay));
    REQUIRE(sync.dynamicoffers_size() == 1);
    CHECK(sync.dynamicoffers(0).imageurl().starts_with(server->Server().Settings().assetRoot + "/"));
    CHECK(sync.trialfieldconfig_size() == 1);
    CHECK(sync.hitballbattlepassconfigs_size() == 1);
    CHECK(sync.supervaluegift_size() == 2);
    // The festivals wait for their season: none in March.
    CHECK(sync.christmasdatas().empty());
    CHECK(sync.springfestivaldatas().empty());
    CHECK(sync.anniversarydatas().empty());
}

TEST_CASE_FIXTURE(CalendarRig, "a refresh of a client that holds no versions is given every set that runs") {
    const auto reply = Refresh("{}");
    CHECK(reply.changeddatacount() == 28);
    CHECK(reply.epiclottodatas_size() == 1);
    CHECK(reply.activity_size() == 6);
    CHECK(reply.alldailygifts_size() == 1);
    CHECK(reply.alluserdifferentgifts_size() == 6);
    CHECK(reply.homelandbattlepassconfigs_size() == 1);
    // A list that is no JSON object holds nothing, and is given everything too.
    CHECK(Refresh("not json").changeddatacount() == 28);
}

TEST_CASE_FIXTURE(CalendarRig,
                  "a battle keeps the tokens of the holidays that run, a few to each wave, and no others") {
    // In March the stockings' holiday runs only as its operator starts it, and the lanterns' does not. The player is
    // past the second stage, from which the game drops tokens, and flies the first again.
    server->Server().StartEventNow("Christmas");
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(2); });
    const auto Settle = [&](int waves, uint32_t stockings, uint32_t lanterns) {
        PlaneTcp::ReqNormalLevelEnterNew enter;
        enter.set_level(1);
        Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
        PlaneTcp::ReqNormalLevelOverAboutData report;
        report.set_level(1);
        report.set_passwavecount(waves);
        for (const auto [item, count] : {std::pair{110050u, stockings}, std::pair{110061u, lanterns}}) {
            GoodsItem& drop = *report.add_dropgoodsitemlist();
            drop.set_itemid(item);
            drop.set_count(count);
        }
        // The waves flown: none is passed sooner than 3 s.
        game.Clock().Advance(std::chrono::minutes(1));
        Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    };
    const auto Held = [&](int64_t item) {
        int64_t held = 0;
        Fund([&](backend::Ledger& ledger) { held = ledger.Balance(backend::Holding::eGoods, item); });
        return held;
    };
    Settle(3, 2, 2);
    CHECK(Held(110050) == 2);
    CHECK(Held(110061) == 0);
    // The first stage's four waves, the last one lost, end in no more than one each.
    Settle(3, 40, 0);
    CHECK(Held(110050) == 2 + 4);
}

TEST_CASE_FIXTURE(CalendarRig, "the server's clock moved on to Friday brings the world boss and the lucky chest") {
    CHECK(Login().luckychestconfig30s().empty());
    server->Server().ShiftClock(4 * kDay);
    const PlaneTcp::Syncdata friday = Login();
    CHECK(friday.luckychestconfig30s_size() == 1);
    const auto boss = std::ranges::find_if(friday.activity(), [](const Activity& a) { return a.activityid() == 5; });
    REQUIRE(boss != friday.activity().end());
    CHECK(boss->weekindex() > 0);
    CHECK(server->Server().Now() == Now() + 4 * kDay);
}
