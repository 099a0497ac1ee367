// A battle's report carries figures that the device reckoned: each is bounded by the battle's own facts, as the
// server reckons them from its record and tables, before anything is booked from it. And an entry is charged when it
// is made.

#include <doctest/doctest.h>

#include "backend/Backend.h"
#include "backend/ledger/Ledger.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "support/client/HostileClient.h"

namespace {

using backend::Holding;
constexpr int kGoods = static_cast<int>(Holding::eGoods);
constexpr int kStamina = static_cast<int>(Holding::eStamina);
/// The plane whose innate skill adds 20 % to a battle's gold, and whose levels 10 and 60 add 5 % and 10 % more.
constexpr int kGoldPlane = 3;
constexpr int64_t kStocking = 11 * 10000 + 50;

void EnterStage(HostileClient& cheat, int level) {
    PlaneTcp::ReqNormalLevelEnterNew entry;
    entry.set_level(level);
    cheat.Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::NormalLevelEnterNew, std::move(entry));
}

}  // namespace

TEST_CASE("a campaign report's coin bonus is no more than the player's own planes give") {
    struct Case {
        int planeLevel;  // 0: the starting plane only
        int askedRate;
        int64_t paidRate;
    };
    constexpr int64_t kCoins = 100;
    for (const Case& each : {Case{0, 300, 100}, Case{0, 1'000'000, 100}, Case{0, 0, 100}, Case{9, 300, 120},
                             Case{60, 300, 135}, Case{60, 125, 125}}) {
        CAPTURE(each.planeLevel);
        CAPTURE(each.askedRate);
        HostileServer server;
        HostileClient cheat(server);
        cheat.LogIn();
        if (each.planeLevel > 0) {
            server.Fund(cheat.uuid, [&](backend::Ledger& ledger) {
                ledger.SetLevel(Holding::ePlane, kGoldPlane, each.planeLevel);
            });
        }
        const StoreHoldings before = cheat.Holdings();
        EnterStage(cheat, 1);
        PlaneTcp::ReqNormalLevelOverAboutData report;
        report.set_level(1);
        report.set_coincount(kCoins);
        report.set_coinrate(each.askedRate);
        report.set_passwavecount(10);
        const auto reply =
            cheat.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(report));
        CHECK(reply.coincount() == kCoins * each.paidRate / 100);
        CHECK(cheat.Holdings().Gold() - before.Gold() == kCoins * each.paidRate / 100);
    }
}

TEST_CASE("a holiday's tokens come for the stage's waves, not for the waves that the report names") {
    HostileServer server;
    HostileClient cheat(server);
    cheat.LogIn();
    server.Server().StartEventNow("Christmas");
    // The third stage, of thirty waves: three stockings a wave, and three for the one under way.
    constexpr int64_t kMostStockings = (30 + 1) * 3;
    server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(2); });
    const StoreHoldings before = cheat.Holdings();
    EnterStage(cheat, 3);
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(3);
    report.set_passwavecount(1000);
    GoodsItem& stockings = *report.add_dropgoodsitemlist();
    stockings.set_itemid(kStocking);
    stockings.set_count(3003);
    cheat.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(report));
    const int64_t gained = cheat.Holdings().Of(kGoods, kStocking) - before.Of(kGoods, kStocking);
    CHECK(gained > 0);
    CHECK(gained <= kMostStockings);
}

TEST_CASE("an activity's entry is charged its stamina when it is made, whether or not the client asks for it") {
    // With the game's energy switch on, each free entry costs the stage's stamina at once, and the stamina request
    // that the game sends after it takes no more; off, the game pays none, and only a stamina request takes the last
    // entry's.
    for (const bool switchOn : {true, false}) {
        CAPTURE(switchOn);
        HostileServer server([&](backend::BackendOptions& options) {
            if (switchOn) options.activityStamina = [] { return true; };
        });
        HostileClient cheat(server);
        cheat.LogIn();
        // The gold raid opens at stage 3.
        server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(3); });
        const auto enter = [&] {
            PlaneTcp::ReqEnterActivityLevelNew entry;
            entry.set_activityindex(0);
            entry.set_activityexindex(-1);
            cheat.Get<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry));
        };
        const auto ask = [&] {
            PlaneTcp::ReqDeductStaminaOfActivity request;
            request.set_actvity(0);
            return cheat.Send<PlaneTcp::RespDeductStaminaOfActivity>(PlaneTcp::DeductStaminaOfActivity,
                                                                     std::move(request));
        };
        const int64_t stamina = cheat.Holdings().Of(kStamina, 0);
        enter();
        const int64_t cost = stamina - cheat.Holdings().Of(kStamina, 0);
        if (switchOn) {
            CHECK(cost > 0);
            // The game's stamina request hears what the entry cost, and pays nothing again.
            const auto asked = ask();
            REQUIRE(std::holds_alternative<PlaneTcp::RespDeductStaminaOfActivity>(asked));
            CHECK(std::get<PlaneTcp::RespDeductStaminaOfActivity>(asked).staminacost() == cost);
            CHECK(cheat.Holdings().Of(kStamina, 0) == stamina - cost);
        } else {
            CHECK(cost == 0);
        }
        // Two more entries that the client never asks stamina for.
        enter();
        enter();
        CHECK(cheat.Holdings().Of(kStamina, 0) == stamina - 3 * cost);
    }
}

TEST_CASE("a battle's report passes no more waves than the time since its entry can have flown") {
    // A wave each 3 s at the soonest: the first stage's ten waves reported a second after the entry clear nothing and
    // pay one wave's reach; 30 s on, they clear the stage. A midway start skips the first five, and clears it 15 s on.
    // An activity's report likewise.
    struct Case {
        bool midway;
        int64_t afterMillis;
        bool cleared;
    };
    int64_t quickGold = 0;
    for (const Case& each : {Case{false, 1'000, false}, Case{false, 29'999, false}, Case{false, 30'000, true},
                             Case{true, 14'999, false}, Case{true, 15'000, true}}) {
        CAPTURE(each.midway);
        CAPTURE(each.afterMillis);
        HostileServer server;
        HostileClient cheat(server);
        cheat.LogIn();
        const StoreHoldings before = cheat.Holdings();
        if (each.midway) {
            server.EditRecord(cheat.uuid, [&](PlaneTcp::Person& record) {
                record.mutable_chapterhalfprogresscontinue()->set_chapter(0);
                record.mutable_chapterhalfprogresscontinue()->set_expiredat(server.now / 1000 + 3600);
            });
            PlaneTcp::ReqHalfNormalLevelEnter entry;
            entry.set_level(1);
            cheat.Get<PlaneTcp::RespHalfNormalLevelEnter>(PlaneTcp::HalfNormalLevelEnter, std::move(entry));
        } else {
            EnterStage(cheat, 1);
        }
        server.now += each.afterMillis;
        PlaneTcp::ReqNormalLevelOverAboutData report;
        report.set_level(1);
        report.set_coincount(2'000'000'000);
        report.set_monsterkillcount(2'000'000'000);
        report.set_passwavecount(10);
        cheat.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(report));
        CHECK((server.Record(cheat.uuid).stage().chapter() == 1) == each.cleared);
        const int64_t gold = cheat.Holdings().Gold() - before.Gold();
        if (!each.midway && each.afterMillis == 1'000) quickGold = gold;
        if (each.cleared) CHECK(gold > quickGold);
    }
    // The boss rush, of five waves, unlocks its sweep when flown whole.
    constexpr int kBossRush = 6;
    for (const int64_t afterMillis : {0, 60'000}) {
        CAPTURE(afterMillis);
        HostileServer server;
        HostileClient cheat(server);
        cheat.LogIn();
        server.EditRecord(cheat.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(9); });
        PlaneTcp::ReqEnterActivityLevelNew entry;
        entry.set_activityindex(kBossRush);
        entry.set_activityexindex(-1);
        cheat.Get<PlaneTcp::RespEnterActivityLevelNew>(PlaneTcp::EnterActivityLevelNew, std::move(entry));
        server.now += afterMillis;
        PlaneTcp::ReqActivityLevelOverAboutData report;
        report.set_activityindex(kBossRush);
        report.set_coincount(2'000'000'000);
        report.set_passwavecount(5);
        const int64_t paid =
            cheat.Get<PlaneTcp::RespActivityLevelOverAboutData>(PlaneTcp::ActivityLevelOverAboutData, std::move(report))
                .coincount();
        const bool unlocked = !server.Record(cheat.uuid).sweeptypeunlucktag().empty();
        if (afterMillis == 0) {
            quickGold = paid;
            CHECK_FALSE(unlocked);
        } else {
            CHECK(paid > 2 * quickGold);
            CHECK(unlocked);
        }
    }
}
