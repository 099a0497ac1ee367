/*
 * Runs the shop and exchange operations against scripted answers and checks how each reply,
 * refusal or unusable argument appears to the callback. The answers are set by handler number
 * before the call, and the callbacks note what they got as text in the order of arrival. Many
 * replies are left at their defaults on purpose, to show which missing parts still count as
 * success. Some tests also read PersonFields, which chooses the message sent for a dice roll and
 * takes up the flags of a shop reply.
 */
#include "game/sync/PersonFields.h"
#include "ops/ReplyRig.h"
#include "ops/shop/ExchangeOps.h"
#include "ops/shop/ShopOps.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/shop/Exchanges.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"

using PlaneTcp::ExchangeOps;
using PlaneTcp::ShopOps;

TEST_CASE_FIXTURE(ReplyRig, "spent tickets answer what is left, 0 included, and -1 for a failure") {
    // The reply is left at its defaults, so the count in it is 0. That is a real answer and has to
    // stay distinct from the -1 of a failure.
    Reply(PlaneTcp::ConsumeVideoTickets, PlaneTcp::RespConsumeVideoTickets{});
    ShopOps::ConsumeVideoTickets([&](int left) { outcomes.push_back(std::to_string(left)); },
                                 ShopOps::TicketType::eTimeReward, 1);
    REQUIRE(AwaitOutcomes(1));
    const auto request = Sent<PlaneTcp::ReqConsumeVideoTickets>(PlaneTcp::ConsumeVideoTickets);
    CHECK(request.type() == 3);
    CHECK(request.count() == 1);

    // This replaces the answer set above for the same handler, so the second request is refused.
    Refuse(PlaneTcp::ConsumeVideoTickets, 1004);
    const ExpectedError logged("error code:1004");
    ShopOps::ConsumeVideoTickets([&](int left) { outcomes.push_back(std::to_string(left)); },
                                 ShopOps::TicketType::eGameOver, 1);
    REQUIRE(AwaitOutcomes(2));
    CHECK(outcomes == Lines{"0", "-1"});
}

TEST_CASE_FIXTURE(ReplyRig, "the shop's daily gift hands both sets over, and its flags change after the callback") {
    PlaneTcp::RespDailyShopVideoReward reply;
    reply.mutable_increase()->set_diamond(20);
    reply.set_isdailydiamondgot(true);
    Reply(PlaneTcp::DailyShopVideoReward, reply);
    ShopOps::VideoGetItemsOfShop(0, false, 0, [&](bool success, auto increase, auto reduce) {
        // The flag is read while the callback runs and still holds its old value, false, although
        // the reply says true; the check after the wait finds it changed. The reply has no reduce
        // set either, yet the callback gets a pointer that is not null.
        outcomes.push_back(fmt::format("{} {} {} {}", success, increase->diamond(), reduce != nullptr,
                                       Manager<PersonFields>().isDailyDiamondGot));
    });
    REQUIRE(AwaitOutcomes(1));
    CHECK(outcomes.at(0) == "true 20 true false");
    CHECK(Manager<PersonFields>().isDailyDiamondGot);
}

TEST_CASE_FIXTURE(ReplyRig, "the dice board speaks the new player's messages while the player is new") {
    Reply(PlaneTcp::DiceActivity, PlaneTcp::RespDiceActivity{});
    Reply(PlaneTcp::NewUserDiceActivity, PlaneTcp::RespNewUserDiceActivity{});
    // Both rolls use the same arguments, so the player's flag alone decides which of the two
    // messages goes out.
    const auto roll = [&] {
        ExchangeOps::DiceActivity([&](bool success, const auto&, auto, unsigned) { outcomes.push_back("rolled"); }, 1,
                                  3, false, 250);
    };
    Manager<PersonFields>().mIsNewUser7Day = true;
    roll();
    // The first roll is sent and answered before the flag changes, so its whole course runs under
    // one value.
    REQUIRE(AwaitOutcomes(1));
    Manager<PersonFields>().mIsNewUser7Day = false;
    roll();
    REQUIRE(AwaitOutcomes(2));
    CHECK(Count(PlaneTcp::NewUserDiceActivity) == 1);
    CHECK(Count(PlaneTcp::DiceActivity) == 1);
    CHECK(Sent<PlaneTcp::ReqDiceActivity>(PlaneTcp::DiceActivity).coinratio() == 250);
}

TEST_CASE_FIXTURE(ReplyRig,
                  "a single throw sends only a face of the die, and answers a die that was not read at once") {
    Reply(PlaneTcp::DiceActivity, PlaneTcp::RespDiceActivity{});
    // 0 and 7 lie directly beside the faces 1 to 6, and -1 covers a negative value.
    for (const int face : {-1, 0, 7}) {
        ExchangeOps::DiceActivity(
            [&](bool success, const auto&, auto, unsigned) { outcomes.push_back(fmt::format("{}", success)); }, 1, face,
            true, 100);
    }
    // The game has not run since the calls, so the callbacks must have been called before
    // DiceActivity returned.
    CHECK(outcomes == Lines{"false", "false", "false"});
    ExchangeOps::DiceActivity(
        [&](bool success, const auto&, auto, unsigned) { outcomes.push_back(fmt::format("{}", success)); }, 1, 6, false,
        100);
    REQUIRE(AwaitOutcomes(4));
    // Four calls were made and one request arrived, the one with face 6, so the refused faces
    // never reached the server.
    CHECK(Count(PlaneTcp::DiceActivity) == 1);
    CHECK(Sent<PlaneTcp::ReqDiceActivity>(PlaneTcp::DiceActivity).rollpoint() == 6);
}

TEST_CASE_FIXTURE(ReplyRig, "an empty token store is a list, and a store reply without its reward is a failure") {
    // All three replies arrive as successes but empty. For the list that means 0 offers and not
    // "none", while the two purchases, whose reward is absent, report false.
    Reply(PlaneTcp::GetVantorExchangeList, PlaneTcp::RespGetVantorExchangeList{});
    Reply(PlaneTcp::VantorExchangeItem, PlaneTcp::RespVantorExchangeItem{});
    Reply(PlaneTcp::GetVoucherReward, PlaneTcp::RespGetVoucherReward{});
    ExchangeOps::GetVantorExchangeList(
        [&](const auto& offers) { outcomes.push_back(offers ? std::to_string(offers->size()) : "none"); });
    ExchangeOps::VantorExchangeItem([&](bool success) { outcomes.push_back(fmt::format("{}", success)); }, "x", 2);
    // The null selection is allowed: the request still goes out, only without selected indexes.
    ExchangeOps::GetVoucherRewards([&](bool success) { outcomes.push_back(fmt::format("{}", success)); }, 3, nullptr);
    REQUIRE(AwaitOutcomes(3));
    // The outcomes stand in the order in which the three requests were made.
    CHECK(outcomes == Lines{"0", "false", "false"});
    CHECK(Sent<PlaneTcp::ReqGetVoucherReward>(PlaneTcp::GetVoucherReward).selectitemindex_size() == 0);
}
