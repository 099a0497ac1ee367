/*
 * Sends reward claims, homeland requests and proving-ground requests to a scripted server and
 * checks both the requests that arrive and the results that the callbacks get. A test sets a reply
 * or refusal for a handler, calls the op and waits in AwaitOutcomes while the game loop runs; the
 * callbacks push strings into outcomes. An answer stays set for its handler until it is replaced,
 * so one Reply can serve several requests. Checks that something does not happen follow an extra
 * RunSeconds, which gives a late request or answer time to show up.
 */
#include "game/modes/homeland/HomelandRecords.h"
#include "game/modes/sweep/SweepData.h"
#include "game/sync/AnalyticsCounters.h"
#include "ops/OperationFrame.h"
#include "ops/ReplyRig.h"
#include "ops/homeland/HomelandIncomeOps.h"
#include "ops/homeland/HomelandLayoutOps.h"
#include "ops/homeland/HomelandRaidOps.h"
#include "ops/mail/MailOps.h"
#include "ops/modes/EndlessOps.h"
#include "ops/modes/HitBallOps.h"
#include "ops/pvp/PvpRoomOps.h"
#include "ops/rewards/RewardClaimOps.h"
#include "ops/tasks/TaskOps.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/homeland/Layout.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "support/game/NewPlayer.h"
#include "tables/Cannon.h"

using PlaneTcp::HitBallOps;
using PlaneTcp::HomelandIncomeOps;
using PlaneTcp::HomelandLayoutOps;
using PlaneTcp::HomelandRaidOps;
using PlaneTcp::MailOps;
using PlaneTcp::RewardClaimOps;
using PlaneTcp::TaskOps;

TEST_CASE_FIXTURE(ReplyRig, "an unknown gift code shows its tip and calls nothing back; other refusals answer none") {
    // The text carries no code because this one expectation spans both refusals below, 9527 and
    // 404.
    const ExpectedError logged("error code:");
    Refuse(PlaneTcp::ExchangeCdKey, 9527);
    RewardClaimOps::ExchangeCdKey("NOPE", [&](const auto&) { outcomes.push_back("answered"); });
    // No callback is due for this code, so the wait is on the request's arrival. The second that
    // follows lets the refusal come in; without it an empty outcomes would prove nothing.
    REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::ExchangeCdKey) == 1; }));
    game.RunSeconds(1);
    CHECK(outcomes.empty());
    CHECK(host.tips.empty());

    // Replaces the 9527 answer for the same handler. This refusal does reach the callback, with an
    // items argument that tests false.
    Refuse(PlaneTcp::ExchangeCdKey, 404);
    RewardClaimOps::ExchangeCdKey("NOPE", [&](const auto& items) { outcomes.push_back(items ? "items" : "none"); });
    REQUIRE(AwaitOutcomes(1));
    CHECK(outcomes == Lines{"none"});
}

TEST_CASE_FIXTURE(ReplyRig, "a claim asked again before its answer goes once, and may go again after it") {
    // Takes any arguments, so that one lambda fits callbacks of different signatures.
    const auto note = [this](auto&&...) { outcomes.push_back("answered"); };
    // The lambdas in the table hold this and note by reference, and DealEmails gets its address,
    // so both must outlive the last ask.
    const MailOps::Ids mails{"mail-1", "mail-2"};
    // Pairs a handler with the call that sends under it. If the two did not match, the answer
    // would be set for the wrong handler and the wait for an outcome would fail.
    struct Claim {
        uint32_t handler;
        std::function<void()> ask;
    };
    // Each handler may stand here once only: Count adds up over the whole test and is not reset
    // between rows, so a repeated handler would start above the expected 1.
    const std::vector<Claim> claims{
        {PlaneTcp::ExchangeCdKey, [&] { RewardClaimOps::ExchangeCdKey("CONTRAIL", note); }},
        {PlaneTcp::GetTimedLoginReward, [&] { RewardClaimOps::GetTimedLoginReward(1, note); }},
        {PlaneTcp::GetNoviceTaskReward, [&] { TaskOps::GetNoviceTaskReward(0, 2, note); }},
        {PlaneTcp::DealDailyTask, [&] { TaskOps::DealDailyTask(DailyTaskType(3), note); }},
        {PlaneTcp::DealChapterProgress, [&] { TaskOps::DealChapterProgress(4, note); }},
        {PlaneTcp::DealChapterProgressNew, [&] { TaskOps::DealChapterProgressNew(4, note); }},
        {PlaneTcp::DealAllChapterProgress, [&] { TaskOps::DealAllChapterProgress(note); }},
        {PlaneTcp::DealAllChapterProgressNew, [&] { TaskOps::DealAllChapterProgressNew(note); }},
        {PlaneTcp::ClaimPvpRankReward, [&] { PvpRoomOps::ClaimPvpRankReward({0, 1}, note); }},
        {PlaneTcp::SignInDay, [&] { RewardClaimOps::SignInDay(2, 0, -1, -1, 1, note); }},
        {PlaneTcp::SignInDayProgress, [&] { RewardClaimOps::SignInDayProgress(1, 0, note); }},
        {PlaneTcp::GetBattlePassFreeReward, [&] { RewardClaimOps::GetBattlePassFreeReward(3, note); }},
        {PlaneTcp::GetBattlePassTokenReward, [&] { RewardClaimOps::GetBattlePassTokenReward(3, note); }},
        {PlaneTcp::GetGrowthFundReward, [&] { RewardClaimOps::GetGrowthFundReward(1, 2, note); }},
        {PlaneTcp::GetSweepReward, [&] { EndlessOps::GetSweepReward(SweepType::ST_bossRush, 3, note); }},
        {PlaneTcp::GetAllMainTraceSweepRewards, [&] { EndlessOps::GetAllMainTraceSweepRewards({1, 2}, note); }},
        {PlaneTcp::DealEmail, [&] { MailOps::DealEmails(&mails, note, false); }},
        {PlaneTcp::GetEmailReward, [&] { MailOps::NewGetEmailReword(mails, note, false); }},
        {PlaneTcp::ClaimPvpPassReward, [&] { PvpRoomOps::ClaimPvpPassReward({1}, {1, 2}, note); }},
        {PlaneTcp::HomelandBattlePassRewardGet, [&] { HomelandIncomeOps::GetHomeLandBPReward(note, {0}, {0}); }},
        {PlaneTcp::HomelandRankReward, [&] { HomelandIncomeOps::GetHomeLandRankReward(note, {2}); }},
        {PlaneTcp::GetHomelandOfflineReward, [&] { HomelandIncomeOps::GetHomelandOfflineReward(note, nullptr); }},
        {PlaneTcp::GetHomelandInvadeReward, [&] { HomelandRaidOps::GetHomelandInvadeReward("raid-1", 60, note); }},
    };
    for (const Claim& claim : claims) {
        CAPTURE(claim.handler);
        // The outcome counts below are per claim, so the previous row's entries have to go first.
        outcomes.clear();
        // Each kind's reply, empty: what matters is that it comes.
        answers[claim.handler] = [this](const ScriptedServer::Request& sent) { server->Refuse(sent, 404); };
        // Lives for one pass of the loop and so covers both refusals of this claim, the one before
        // and the one after it is asked again.
        const ExpectedError refused("error code:404");
        // The two asks run back to back with no game frame between them, so the second one is made
        // before any answer can be handled.
        claim.ask();
        claim.ask();
        REQUIRE(AwaitOutcomes(1));
        // A second request or a second callback would need a moment to appear; the two checks
        // below count after it.
        game.RunSeconds(1);
        CHECK(Count(claim.handler) == 1);
        // Two asks give one outcome, so only one of the two callbacks is heard.
        CHECK(outcomes.size() == 1);
        // Answered, it may be asked again.
        claim.ask();
        // Both numbers are totals for this claim: one request and one outcome from the pair above,
        // plus one of each from this ask. A refusal therefore frees the claim just as a reply
        // would.
        REQUIRE(AwaitOutcomes(2));
        CHECK(Count(claim.handler) == 2);
    }
}

// A claim whose request is still queued when the link goes down goes on the next link, and its answer comes there:
// it holds through a reconnect that fails, and through the time-out of one that was lost with the link before it.
TEST_CASE_FIXTURE(ReplyRig, "a claim queued while the link is down goes once when the link is back") {
    OperationFrame::Init();
    const auto claim = [this] {
        TaskOps::DealDailyTask(DailyTaskType(3), [this](auto...) { outcomes.push_back("answered"); });
    };
    // Refusing is switched on before the close, so a reconnect that starts at once is turned away
    // too. The wait makes sure that the client has noticed the loss, so whatever is claimed next
    // is claimed with the link down.
    const auto linkDown = [this] {
        server->SetRefusing(true);
        server->Close();
        REQUIRE(game.RunUntil([&] { return !tcp->IsConnect(); }));
    };
    // Once the reconnect in course has given up, its window's button makes the link anew.
    const auto linkBack = [this] {
        // The server must accept again before the window is confirmed, or the new link would be
        // refused like the ones before it.
        server->SetRefusing(false);
        game.RunSeconds(8);
        REQUIRE_FALSE(host.errorWindows.empty());
        // Takes the newest window, as earlier ones may still be in the list.
        host.errorWindows.back().confirm();
        REQUIRE(game.RunUntil([&] { return tcp->IsCheckHearBeat(); }, 5));
    };
    // Expected number of requests and also of outcomes, since each claim that is sent gets one
    // outcome. The second subcase raises it to 2.
    size_t answered = 1;
    // Both claims are made with the link down. They share one request, which goes out after
    // linkBack, so the count stays 1.
    SUBCASE("tapped again after a reconnect that failed") {
        Reply(PlaneTcp::DealDailyTask, PlaneTcp::RespDealDailyTask{});
        linkDown();
        claim();
        game.RunSeconds(3);
        claim();
    }
    // Three claims give two requests: the first is lost with the old link, the second waits in the
    // queue, and the third adds nothing because the second is still waiting.
    SUBCASE("tapped again after the claim lost with the link before it timed out") {
        claim();
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::DealDailyTask) == 1; }));
        // Set only after the first request has arrived, so that one stays unanswered. Set any
        // earlier, it would be answered and there would be no time-out to test.
        Reply(PlaneTcp::DealDailyTask, PlaneTcp::RespDealDailyTask{});
        linkDown();
        claim();
        // The first outcome is the time-out of the lost claim. It must come before the next tap,
        // because the test is about that time-out not releasing the queued claim.
        REQUIRE(game.RunUntil([&] { return outcomes.size() == 1; }, 25));
        claim();
        answered = 2;
    }
    linkBack();
    REQUIRE(AwaitOutcomes(answered));
    // Leaves time for a duplicate to arrive, so that the equal counts below rule one out.
    game.RunSeconds(1);
    CHECK(Count(PlaneTcp::DealDailyTask) == answered);
    CHECK(outcomes.size() == answered);
}

TEST_CASE_FIXTURE(ReplyRig, "a gift code refused as unknown may be sent again") {
    const ExpectedError logged("error code:9527");
    Refuse(PlaneTcp::ExchangeCdKey, 9527);
    // The count is cumulative, so the passes wait for 1 and then 2. The second at the end of a
    // pass lets the refusal arrive; a code that is still waiting for its answer would not be sent
    // again.
    for (size_t sent = 1; sent <= 2; ++sent) {
        RewardClaimOps::ExchangeCdKey("NOPE", nullptr);
        REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::ExchangeCdKey) == sent; }));
        game.RunSeconds(1);
    }
}

TEST_CASE_FIXTURE(ReplyRig, "failed claims answer their own markers of failure") {
    const ExpectedError logged("error code:500");
    // Both refusals are set before either call, and the single expectation above covers the two
    // errors.
    for (const uint32_t handler : {PlaneTcp::DealDailyTask, PlaneTcp::GetBattlePassKillCount}) Refuse(handler, 500);
    TaskOps::DealDailyTask(
        DailyTaskType(3), [&](bool success, int points) { outcomes.push_back(fmt::format("{} {}", success, points)); });
    RewardClaimOps::GetBattlePassKillCount([&](int kills) { outcomes.push_back(std::to_string(kills)); });
    REQUIRE(AwaitOutcomes(2));
    // Each callback has its own form of failure: the daily task gives false with -1 points, the
    // kill count gives -1 alone. The list also fixes the order, with the first asked answered
    // first.
    CHECK(outcomes == Lines{"false -1", "-1"});
    CHECK(Sent<PlaneTcp::ReqDealDailyTask>(PlaneTcp::DealDailyTask).taskindex() == 3);
}

TEST_CASE_FIXTURE(ReplyRig, "a novice chest without rewards answers none, and only the last one carries a pick") {
    // The reply is a success with nothing in it, so "none" here comes from missing rewards and not
    // from a refusal.
    Reply(PlaneTcp::OpenNoviceTaskBox, PlaneTcp::RespOpenNoviceTaskBox{});
    TaskOps::OpenNoviceTaskBox(1, nullptr, [&](const auto& items) { outcomes.push_back(items ? "items" : "none"); });
    REQUIRE(AwaitOutcomes(1));
    CHECK(outcomes == Lines{"none"});
    // This box was opened with a null second argument, and the request then has the field absent,
    // not present and empty.
    CHECK_FALSE(Sent<PlaneTcp::ReqOpenNoviceTaskBox>(PlaneTcp::OpenNoviceTaskBox).has_equipitem());
}

TEST_CASE_FIXTURE(ReplyRig, "a forge sends only the groups of three, and an absent cannon leaves its field unset") {
    // Builds a cannon whose item id ends in its level: level 2 gives 111'000'002, which the checks
    // below use to tell the groups apart.
    const auto cannon = [](int level) {
        auto record = std::make_shared<HL_CannonData>();
        record->InitData(tables::Cannon::kNumber, 0, level, 1);
        return record;
    };
    using Group = HomelandLayoutOps::CannonGroup;
    // One group for each case: two cannons, three places with an empty middle, no group at all,
    // and four cannons. Only the second has exactly three places; an empty place still counts
    // towards the three.
    const std::vector<std::shared_ptr<Group>> groups = {
        std::make_shared<Group>(Group{cannon(1), cannon(1)}),
        std::make_shared<Group>(Group{cannon(2), nullptr, cannon(2)}),
        nullptr,
        std::make_shared<Group>(Group{cannon(1), cannon(1), cannon(1), cannon(1)}),
    };
    Reply(PlaneTcp::CompositeCannon, PlaneTcp::RespCompositeCannon{});
    HomelandLayoutOps::HomeLandCannonComposite(
        groups, [&](bool success, auto, auto) { outcomes.push_back(fmt::format("{}", success)); });
    REQUIRE(AwaitOutcomes(1));
    const auto request = Sent<PlaneTcp::ReqCompositeCannon>(PlaneTcp::CompositeCannon);
    // One entry left of four groups. The check has to stop the test when it fails, because the
    // next line reads entry 0.
    REQUIRE(request.cannoncompositearray_size() == 1);
    const auto& forge = request.cannoncompositearray(0);
    // The level 2 ids show that the second group is the one that went. Its cannons keep their
    // places: the third is not moved up into the empty second field.
    CHECK(forge.cannon1().itemid() == 111'000'002);
    CHECK_FALSE(forge.has_cannon2());
    CHECK(forge.cannon3().itemid() == 111'000'002);
}

TEST_CASE_FIXTURE(ReplyRig, "a booster that no kind lists is sent with no duration") {
    Reply(PlaneTcp::HomelandSetSkillItem, PlaneTcp::RespHomelandSetSkillItem{});
    HomelandLayoutOps::SetHLPlatBooster(110'000, 2,
                                        [&](bool success) { outcomes.push_back(fmt::format("{}", success)); });
    REQUIRE(AwaitOutcomes(1));
    const auto request = Sent<PlaneTcp::ReqHomelandSetSkillItem>(PlaneTcp::HomelandSetSkillItem);
    // A protobuf number that was never set reads as its default, so this check does not tell a
    // zero that was sent from a field left out.
    CHECK(request.skillduration() == 0);
    CHECK(request.position() == 2);
}

TEST_CASE_FIXTURE(ReplyRig, "a proving-ground reply without its state only calls back") {
    // Has a cost but no tfdata, and the callback still hears true: a missing state is not treated
    // as a failure.
    PlaneTcp::RespUpgradePlaneAttribute reply;
    reply.mutable_reduce()->set_gold(100);
    Reply(PlaneTcp::UpgradePlaneAttribute, reply);
    HitBallOps::UpgradePlaneAttribute(1, [&](bool success) { outcomes.push_back(fmt::format("{}", success)); });
    REQUIRE(AwaitOutcomes(1));
    CHECK(outcomes == Lines{"true"});
    CHECK(Sent<PlaneTcp::ReqUpgradePlaneAttribute>(PlaneTcp::UpgradePlaneAttribute).attributetype() == 1);
}

TEST_CASE_FIXTURE(ReplyRig, "the proving ground counts the gold that its upgrades cost and its runs bring") {
    // Keeps only events whose category starts with "trialfield_", so other events that the host
    // records do not disturb the exact comparison at the end.
    const auto trackedCoins = [&] {
        Lines coins;
        for (const auto& event : host.events)
            if (event.category.starts_with("trialfield_")) coins.push_back(event.category + " " + event.data);
        return coins;
    };
    // Enough for both upgrades below, which cost 100 each.
    NewPlayer::Give(ItemType::eGold, 1000);
    PlaneTcp::RespUpgradePlaneAttribute upgrade;
    // Calling the mutable accessor makes the message present even though it stays empty. That is
    // what sets this reply apart from the one in the test before, which has no state.
    upgrade.mutable_tfdata();
    upgrade.mutable_reduce()->set_gold(100);
    Reply(PlaneTcp::UpgradePlaneAttribute, upgrade);
    // Unlike the claims above, two calls made before any answer both go out and both are answered.
    for (int i = 0; i < 2; ++i)
        HitBallOps::UpgradePlaneAttribute(1, [&](bool success) { outcomes.push_back(fmt::format("{}", success)); });
    REQUIRE(AwaitOutcomes(2));

    PlaneTcp::RespSetTrialFieldTallScore score;
    score.mutable_tfdata();
    // This first score has a state but no gold, and no event may follow from it.
    Reply(PlaneTcp::SetTrialFieldTallScore, score);
    HitBallOps::SetTrialFieldTallScore(1, 500, true, 0, [&](bool) { outcomes.push_back("no gold"); });
    REQUIRE(AwaitOutcomes(3));
    // The same field that held the upgrade's cost holds the run's gain here.
    score.mutable_reduce()->set_gold(30);
    Reply(PlaneTcp::SetTrialFieldTallScore, score);
    HitBallOps::SetTrialFieldTallScore(1, 900, true, 30, [&](bool) { outcomes.push_back("gold"); });
    REQUIRE(AwaitOutcomes(4));

    // The values are running totals, not single amounts: two upgrades of 100 report 100 and then
    // 200. The score without gold leaves no entry, and the one with gold reports 30.
    CHECK(trackedCoins() ==
          Lines{"trialfield_use_coins value,100", "trialfield_use_coins value,200", "trialfield_get_coins value,30"});
    CHECK(Manager<AnalyticsCounters>().mTrialfieldUseCoins == 200);
    CHECK(Manager<AnalyticsCounters>().mTrialfieldGetCoins == 30);
}
