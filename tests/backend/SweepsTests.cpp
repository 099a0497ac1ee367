/*
 * Sends sweep requests to the real server and checks its replies, its login record and its ledger.
 * One case checks the duration formula alone; the others start sweeps by upload, move the test
 * clock past their end and claim them. SweepRig first logs the player in, clears stages and sets
 * plane levels. A claim needs its upload and enough clock time before it, or the server refuses
 * it.
 */
#include "backend/StoreRig.h"
#include "backend/handlers/Sweeps.h"
#include "backend/ledger/TaskKinds.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"

namespace {

constexpr int kCampaign = 5;
constexpr int64_t kNow = TestEngine::kStartUtcMillis / 1000;

/// A player who has cleared ten stages, with two planes: the first at level 30, the second at level 1.
struct SweepRig : StoreRig {
    SweepRig() {
        EditRecord([](PlaneTcp::Person& record) {
            record.mutable_stage()->set_chapter(10);
            record.add_sweeptypeunlucktag(0);
        });
        InStore([&](backend::Database& store) {
            backend::Ledger ledger(store, uuid, 0);
            // Has to stay at the level that `seconds` is computed from, since the uploads for
            // plane 0 carry that time.
            ledger.SetLevel(backend::Holding::ePlane, 0, 30);
            ledger.SetLevel(backend::Holding::ePlane, 1, 1);
        });
    }

    int64_t Counter(std::string_view name) {
        return InStore([&](backend::Database& store) { return backend::Ledger(store, uuid, 0).Counter(name); });
    }

    static PlaneTcp::ReqUploadSweepData Stage(int level, int plane, int64_t seconds, int64_t start = kNow) {
        PlaneTcp::ReqUploadSweepData request;
        request.set_planeindex(plane);
        request.set_startsweeptime(static_cast<uint64_t>(start));
        request.set_sweeptotaltime(static_cast<int32_t>(seconds));
        request.set_sweeptype(kCampaign);
        request.set_curlevel(level);
        // Stage 3 gets key 103 and stage 4 key 104. Claiming several at once names the sweeps by
        // these keys, while Claim names one by type and level.
        request.set_sweepkey(level + 100);
        return request;
    }

    static PlaneTcp::ReqGetSweepReward Claim(int type, int level) {
        PlaneTcp::ReqGetSweepReward request;
        request.set_sweeptype(type);
        request.set_curlevel(level);
        return request;
    }

    /// The campaign's time for the first plane.
    const int64_t seconds = backend::SweepSeconds(kCampaign, 30, false);
};

}  // namespace

TEST_CASE("a sweep's time falls by 1 % of the longest for each plane level, to its floor, and halves with the card") {
    struct Case {
        int type, level;
        bool card;
        int64_t seconds;
    };
    // Type 5 loses 36 s a level from 3600 s: level 51 is 50 steps up and reaches the floor of
    // 1800, so level 90 gives the same. Type 0 at level 30 gives 1800 - 29 * 18 = 1278. The level
    // 4 rows lie a second above the plain sums, 1746 and 3492. The card halves even the floor.
    const Case cases[] = {
        {0, 30, false, 1278}, {0, 4, false, 1747},  {5, 1, false, 3600}, {5, 4, false, 3493},
        {5, 51, false, 1800}, {5, 90, false, 1800}, {5, 1, true, 1800},  {5, 51, true, 900},
        {0, 30, true, 639},   {4, 61, false, 240},  {4, 99, false, 240},
    };
    for (const Case& given : cases) {
        CAPTURE(given.type);
        CAPTURE(given.level);
        CHECK(backend::SweepSeconds(given.type, given.level, given.card) == given.seconds);
    }
}

TEST_CASE_FIXTURE(SweepRig, "a campaign sweep is kept by the server, comes back at login, and pays once when over") {
    // Shorter than the plane allows, a stage not cleared, a plane not owned: refused, and nothing is paid.
    const int64_t stamina = Balance(backend::Holding::eStamina);
    CHECK(Refusal<PlaneTcp::RespUploadSweepData>(Stage(3, 0, seconds - 1)) == 400);
    CHECK(Refusal<PlaneTcp::RespUploadSweepData>(Stage(10, 0, seconds)) == 1007);
    CHECK(Refusal<PlaneTcp::RespUploadSweepData>(Stage(3, 7, seconds)) == 404);

    // A start from long ago counts from the server's clock.
    Get<PlaneTcp::RespUploadSweepData>(Stage(3, 0, seconds, kNow - 100'000));
    // One sweep to a stage, and one to a plane.
    CHECK(Refusal<PlaneTcp::RespUploadSweepData>(Stage(3, 1, 3600)) == 1005);
    // The refusal above comes from the stage alone, as plane 1 is free; this one comes from the
    // plane alone, as stage 4 is free.
    CHECK(Refusal<PlaneTcp::RespUploadSweepData>(Stage(4, 0, seconds)) == 1005);

    const PlaneTcp::Person record = Person();
    REQUIRE(record.allsweepdata_size() == 1);
    CHECK(record.allsweepdata(0).currentlevel() == 3);
    CHECK(record.allsweepdata(0).sweeptotaltime() == seconds);
    // The request's start lay 100,000 s back, so it would fail here; the minute leaves room for
    // the server's clock.
    CHECK(static_cast<int64_t>(record.allsweepdata(0).startsweeptime()) >= kNow - 60);

    CHECK(Refusal<PlaneTcp::RespGetSweepReward>(Claim(kCampaign, 3)) == 1007);
    game.Clock().Advance(std::chrono::seconds(seconds + 60));
    const int64_t gold = Balance(backend::Holding::eGold);
    PlaneTcp::ReqGetSweepReward claim = Claim(kCampaign, 3);
    // The token marks both sendings as one request. Copies go out, so that `claim` keeps its
    // content for the second.
    claim.mutable_reqbase()->set_token("00000000000000000000c001");
    const auto reply = Get<PlaneTcp::RespGetSweepReward>(PlaneTcp::ReqGetSweepReward(claim));
    CHECK(reply.reward().gold() > 0);
    CHECK(reply.expcount() > 0);
    CHECK(Balance(backend::Holding::eGold) == gold + reply.reward().gold());
    // This counter rises with each sweep paid, the next one with each claim. Both read 1 here; the
    // two sweeps claimed together in the next case make them 2 and 1.
    CHECK(Counter("ever.task.13") == 1);
    CHECK(Counter(fmt::format("ever.task.{}", static_cast<int>(backend::TaskKind::eSweeps))) == 1);
    // Sent again after a lost reply, it is answered as before and pays nothing more; a new claim is refused.
    CHECK(Get<PlaneTcp::RespGetSweepReward>(PlaneTcp::ReqGetSweepReward(claim)).SerializeAsString() ==
          reply.SerializeAsString());
    CHECK(Balance(backend::Holding::eGold) == gold + reply.reward().gold());
    CHECK(Refusal<PlaneTcp::RespGetSweepReward>(Claim(kCampaign, 3)) == 1005);
    CHECK(Person().allsweepdata_size() == 0);
    // Five for the one sweep accepted; the refused uploads and the repeated claim took nothing.
    CHECK(Balance(backend::Holding::eStamina) == stamina - 5);
}

TEST_CASE_FIXTURE(SweepRig, "claiming every finished campaign sweep pays them in one reply, and all or none") {
    Get<PlaneTcp::RespUploadSweepData>(Stage(3, 0, seconds));
    Get<PlaneTcp::RespUploadSweepData>(Stage(4, 1, 3600));
    game.Clock().Advance(std::chrono::seconds(3600));

    PlaneTcp::ReqGetAllMainTraceSweepRewards missing;
    // No sweep has key 105, and that alone refuses the two finished ones with it; both stay
    // claimable.
    for (const int key : {103, 104, 105}) missing.add_completedindex(key);
    CHECK(Refusal<PlaneTcp::RespGetAllMainTraceSweepRewards>(std::move(missing)) == 1005);
    CHECK(Person().allsweepdata_size() == 2);
    PlaneTcp::ReqGetAllMainTraceSweepRewards notCampaign;
    notCampaign.add_completedindex(0);
    CHECK(Refusal<PlaneTcp::RespGetAllMainTraceSweepRewards>(std::move(notCampaign)) == 400);

    PlaneTcp::ReqGetAllMainTraceSweepRewards all;
    // Key 103 comes twice but counts once: the counter below reads 2, not 3.
    for (const int key : {103, 104, 103}) all.add_completedindex(key);
    const auto reply = Get<PlaneTcp::RespGetAllMainTraceSweepRewards>(std::move(all));
    CHECK(reply.reward().gold() > 0);
    CHECK(Person().allsweepdata_size() == 0);
    CHECK(Counter("ever.task.13") == 2);
    CHECK(Counter(fmt::format("ever.task.{}", static_cast<int>(backend::TaskKind::eSweeps))) == 1);
}

TEST_CASE_FIXTURE(SweepRig, "an endless sweep takes the day's entry and pays the chests of the best run") {
    EditRecord([](PlaneTcp::Person& record) { record.set_sweependlessmaxwave(23); });
    PlaneTcp::ReqUploadEndlessSweep upload;
    upload.set_planeindex(0);
    upload.set_startsweeptime(static_cast<uint64_t>(kNow));
    // The time of a level 30 plane for type 0, as in the first case's table.
    upload.set_sweeptotaltime(1278);
    const auto started = Get<PlaneTcp::RespUploadEndlessSweep>(std::move(upload));
    CHECK(started.enterremainingtimes() == 0);
    game.Clock().Advance(std::chrono::seconds(1278));
    const auto reply = Get<PlaneTcp::RespGetSweepReward>(Claim(0, 0));
    // 23 waves: four bronze chests, and no gold one.
    REQUIRE(reply.reward().goods_size() == 1);
    CHECK(reply.reward().goods(0).count() == 4);
    // Kind 23 is also what an endless run flown by hand counts for in the task tests.
    CHECK(Counter("ever.task.23") == 1);
}
