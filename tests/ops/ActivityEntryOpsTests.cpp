/*
 * Buys an entry to an activity and checks the counts that remain, which are kept both in the
 * activity and in the daily allowances. The server's reply decides whether they are reckoned
 * locally or taken over, and a refusal must leave them alone. Each test begins with an empty
 * status, so that no earlier purchase counts.
 */
#include "game/state/Wallet.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/DailyAllowances.h"
#include "ops/OpsRig.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"

namespace {

// The request names these differently: the id "42" goes out as the number activityid, and the
// activityid 3 as actvity.
std::shared_ptr<Activity> Zone() {
    auto activity = std::make_shared<Activity>();
    activity->set_id("42");
    activity->set_activityid(3);
    activity->set_maxnumber(2);
    activity->set_maxbuynumber(3);
    activity->set_diamondcount(30);
    return activity;
}

}  // namespace

TEST_CASE_FIXTURE(OpsRig, "a bought entry turns into a free one, unless the server names both counts") {
    Connect();
    Manager<DailyAllowances>().mActivityLevelStatus = std::make_shared<ActivityLevelStatus>();
    const auto zone = Zone();
    NewPlayer::Give(ItemType::eDiamond, 100);

    // With -1 for the purchases the reply's 5 is ignored: one of 3 purchases is used, which leaves
    // 2, and the 2 entries become 3. In the second case neither count is negative, so 0 and 7 are
    // taken as they are. That case starts from what the first one left.
    struct Case {
        int buyRemaining, enterRemaining;
        uint32_t buyLeft, enterLeft;
    };
    // The first keeps the local reckoning; the second takes the server's.
    for (const auto& [buy, enter, buyLeft, enterLeft] : {Case{-1, 5, 2, 3}, Case{0, 7, 0, 7}}) {
        int called = 0;
        Manager<ActivityEntries>().BuyActivityEnterTime(zone, [&] { ++called; });
        const auto sent = Next();
        REQUIRE(sent.header.handler() == PlaneTcp::BuyActivityTimes);
        const auto request = Parse<PlaneTcp::ReqBuyActivityTimes>(sent);
        CHECK(request.activityid() == 42);
        CHECK(request.actvity() == 3);
        CHECK(request.buytimes() == 1);

        PlaneTcp::RespBuyActivityTimes reply;
        reply.set_buyremainingtimes(buy);
        reply.set_enterremainingtimes(enter);
        reply.set_staminaleft(17);
        reply.set_staminatimestamp(1234);
        reply.set_diamondleft(70);
        server->Reply(sent, reply);
        REQUIRE(game.RunUntil([&] { return called > 0; }));
        CHECK(called == 1);
        CHECK(zone->remainbuynumber() == buyLeft);
        CHECK(zone->remainnumber() == enterLeft);
        // The allowances must agree with the activity, as both are updated.
        CHECK(Manager<ActivityEntries>().GetActivityRemainingEnterTime(*zone) == enterLeft);
    }
    CHECK(Running<Wallet>().mStaminaTimeStamp_ == 1234);
    CHECK(Running<Wallet>().mDiamond == 70);  // the server's count stands over the local spending
}

TEST_CASE_FIXTURE(OpsRig, "a refused purchase changes no count and never calls back") {
    Connect();
    Manager<DailyAllowances>().mActivityLevelStatus = std::make_shared<ActivityLevelStatus>();
    const auto zone = Zone();
    bool called = false;
    Manager<ActivityEntries>().BuyActivityEnterTime(zone, [&] { called = true; });
    const auto sent = Next();
    ExpectedError refused("ReqBuyActivityTimes,error code:1");
    server->Refuse(sent, 1);
    // Nothing signals the end of a refused purchase, so a second is run to let a wrong callback
    // show.
    game.RunSeconds(1);
    CHECK_FALSE(called);
    // Not even an empty record may be left for the activity.
    CHECK(Manager<DailyAllowances>().mActivityLevelStatus->infos_size() == 0);
}
