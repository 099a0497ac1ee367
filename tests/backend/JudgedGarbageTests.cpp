// The server with its real judge, the pool of the game's own judge processes, pays nothing for a campaign stage, an
// endless run, an activity or a duel whose record it cannot follow.

#include <doctest/doctest.h>

#include "backend/Backend.h"
#include "backend/DuelRig.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "support/client/GameJudge.h"
#include "support/client/HostileClient.h"
#include "tables/Activity.h"

namespace {

using Message = google::protobuf::Message;

/// Far enough into the campaign for every mode here.
constexpr uint32_t kEveryMode = 9;

/// Bytes that a record never begins with, and a record's worth of noise.
std::string Noise() {
    // All 4096 bytes are overwritten below; the zeros only set the length.
    std::string bytes(4096, '\0');
    // A fixed seed makes the noise the same on every run, so a failure can be repeated.
    uint32_t state = 77;
    // The state wraps modulo 2^32 and its top byte is kept. The first step gives 77 * 1664525 +
    // 1013904223 = 1142072648, whose top byte is 68.
    for (char& byte : bytes) byte = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
    return bytes;
}

// One way to play and claim a reward. The test calls enter, lets time pass, then sends what report
// builds to handler, with the bad record added.
struct Mode {
    const char* name;
    // The battle's name as the judge knows it, used to ask whether it flies this mode at all.
    std::string_view battle;
    // Needs a player who is logged in, has the chapter and holds diamonds, since two of the
    // entries set usediamond.
    std::function<void(HostileClient&)> enter;
    uint32_t handler;
    // Builds a new message on each call and leaves battleRecord unset, because the test fills it
    // in.
    std::function<std::unique_ptr<Message>()> report;
};

std::vector<Mode> Modes() {
    return {
        {"a campaign stage", backend::judged::kCampaign,
         [](HostileClient& player) {
             PlaneTcp::ReqNormalLevelEnterNew entry;
             entry.set_level(1);
             // An entry that was refused would leave nothing to settle, and the zero payment
             // checked later would prove nothing about the judge.
             REQUIRE_FALSE(player.Ask(PlaneTcp::NormalLevelEnterNew, entry, player.uuid)->Refused());
         },
         PlaneTcp::NormalLevelOverAboutData,
         [] {
             auto report = std::make_unique<PlaneTcp::ReqNormalLevelOverAboutData>();
             report->set_level(1);
             // The claims are above zero, so a server that believed the report would have
             // something to pay.
             report->set_coincount(350);
             report->set_monsterkillcount(60);
             report->set_passwavecount(10);
             return report;
         }},
        {"an endless run", backend::judged::kEndless,
         [](HostileClient& player) {
             PlaneTcp::ReqEndlessEnterNew entry;
             entry.set_usediamond(true);
             REQUIRE_FALSE(player.Ask(PlaneTcp::EndlessEnterNew, entry, player.uuid)->Refused());
         },
         PlaneTcp::EndlessModeOverAboutData,
         [] {
             auto report = std::make_unique<PlaneTcp::ReqEndlessModeOverAboutData>();
             report->set_wave(3);
             report->set_coincount(120);
             report->set_monsterkillcount(30);
             return report;
         }},
        {"the gold raid", backend::judged::kActivity,
         [](HostileClient& player) {
             PlaneTcp::ReqEnterActivityLevelNew entry;
             entry.set_activityindex(tables::Activity::row::Annihilation);
             entry.set_activityexindex(-1);
             entry.set_usediamond(true);
             REQUIRE_FALSE(player.Ask(PlaneTcp::EnterActivityLevelNew, entry, player.uuid)->Refused());
         },
         PlaneTcp::ActivityLevelOverAboutData,
         [] {
             auto report = std::make_unique<PlaneTcp::ReqActivityLevelOverAboutData>();
             // Names the activity that was entered, so that the report belongs to the open run.
             report->set_activityindex(tables::Activity::row::Annihilation);
             report->set_coincount(150);
             report->set_passwavecount(1);
             report->set_monsterkillcount(40);
             return report;
         }},
    };
}

}  // namespace

TEST_CASE(
    "through the real judge, a campaign stage, an endless run or an activity whose record it cannot follow pays "
    "nothing") {
    // One judge serves all six rounds, three modes with two records each, while the server and
    // player are new every time.
    const std::shared_ptr<backend::BattleJudge> judge = GameJudge();
    REQUIRE(judge);
    for (const Mode& mode : Modes()) {
        // Without this, a mode outside the judge's battles could pass or fail for reasons other
        // than its record.
        REQUIRE(judge->Flies(mode.battle));
        // The g ends the \x02 escape because it is no hex digit. A text starting with a to f would
        // be drawn into the escape and change the bytes.
        for (const auto& [kind, record] : {std::pair{"a record that does not read", std::string("\x01\x02garbage")},
                                           std::pair{"a record of noise", Noise()}}) {
            const std::string named = fmt::format("{}, {}", mode.name, kind);
            CAPTURE(named);
            // A new server for each round keeps one round's entry and holdings out of the next.
            HostileServer server([judge](backend::BackendOptions& options) { options.judge = judge; });
            HostileClient player(server);
            player.LogIn();
            server.EditRecord(player.uuid,
                              [](PlaneTcp::Person& person) { person.mutable_stage()->set_chapter(kEveryMode); });
            server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, 500); });
            mode.enter(player);
            // The clock is in milliseconds, so a minute lies between entry and report.
            server.now += 60'000;
            // Taken after the entry, so that its price does not count as a change.
            const StoreHoldings before = player.Holdings();
            std::unique_ptr<Message> report = mode.report();
            // The three report types share only the Message base, so the field is found by name.
            // The lookup gives null if a type has no such field.
            const google::protobuf::FieldDescriptor* field = report->GetDescriptor()->FindFieldByName("battleRecord");
            REQUIRE(field);
            report->GetReflection()->SetString(report.get(), field, record);
            const auto reply = player.Ask(mode.handler, *report, player.uuid);
            REQUIRE(reply);
            // The report is still answered normally; only the reward is withheld.
            CHECK_FALSE(reply->Refused());
            const StoreHoldings after = player.Holdings();
            CHECK(after.Gold() == before.Gold());
            // Gold was compared for equality; this also catches growth in the other holdings.
            CHECK(after.GrownSince(before).empty());
        }
    }
}

TEST_CASE("through the real judge, a duel's win whose record it cannot follow takes neither the prize nor the stake") {
    const std::shared_ptr<backend::BattleJudge> judge = GameJudge();
    REQUIRE(judge);
    REQUIRE(judge->Flies(backend::judged::kDuel));
    Duel duel([judge](backend::BackendOptions& options) { options.judge = judge; });
    const int room = duel.PaidRoom();
    // The states climb one wave each 3 s on a's side, slower on b's, and nobody has ended yet.
    duel.Fly(room, 30'000, 3'000, 5'700);
    // Read once the room is paid for, so an unchanged balance means that the stake did not come
    // back either.
    const int64_t before = duel.a.Holdings().Gold();
    CHECK(Duel::Settle(duel.a, kCoin1000, true, Noise()) == 0);
    CHECK(duel.a.Holdings().Gold() == before);
}
