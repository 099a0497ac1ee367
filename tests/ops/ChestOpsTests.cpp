/*
 * Checks how chest purchases, the lucky chest and the wheels turn replies into callbacks and
 * shared state. Replies and refusals are laid down by request type before the call, and the rig
 * hands them out when the request comes. The callbacks write text lines, which show both what was
 * passed and, for the epic chest, what the managers held at that moment. A reply that lacks its
 * main part is treated as a failure.
 */
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "ops/ReplyRig.h"
#include "ops/chests/ChestOps.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "protocol/tcp/shop/LuckyChest.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"
#include "support/game/NewPlayer.h"

using PlaneTcp::ChestOps;

TEST_CASE("a legend chest becomes the epic chest only once the count reaches the epic number") {
    // The three fields of PersonFields, then the index asked for and the one that must be sent.
    struct Case {
        bool epic;
        int number, current, index, sent;
    };
    // With the epic chest on and the count at 10 or above, indexes 1 and 2 move up by 3, to 4 and
    // 5. A count of 9, or the epic chest switched off, leaves 1 as it is, and 0 and 3 never
    // change.
    const Case cases[] = {
        {true, 10, 10, 1, 4},  {true, 10, 10, 2, 5}, {true, 10, 11, 1, 4}, {true, 10, 9, 1, 1},
        {false, 10, 10, 1, 1}, {true, 10, 10, 0, 0}, {true, 10, 10, 3, 3},
    };
    TestGame game;
    for (const Case& c : cases) {
        // The manager is shared by all the cases, so each one sets all three fields.
        auto& shop = Manager<PersonFields>();
        shop.mEpicChest = c.epic;
        shop.mEpicChestNumber = c.number;
        shop.mCurrentBoxChestNumber = c.current;
        CAPTURE(c.index);
        CAPTURE(c.current);
        CHECK(ChestOps::ChestIndexToSend(c.index) == c.sent);
    }
}

TEST_CASE_FIXTURE(ReplyRig, "a chest's callback comes first, and its epic progress changes a frame later") {
    auto& shop = Manager<PersonFields>();
    shop.mEpicChest = true;
    shop.mEpicChestNumber = 10;
    shop.mCurrentBoxChestNumber = 10;
    PlaneTcp::RespBuyBoxOne reply;
    auto& piece = *reply.add_equipments();
    piece.set_itemid(3'000'001);
    // One entry with a count of 2 must reach the callback as two separate pieces.
    piece.set_count(2);
    reply.set_wishequipindex(3001);
    reply.set_wishratecount(7);
    reply.set_epic_chest(true);
    reply.set_epic_chestnumber(10);
    reply.set_currentboxchestnumber(0);
    reply.set_diamond(55);
    reply.set_gold(900);
    Reply(PlaneTcp::BuyBoxOne, reply);
    // In place before the purchase, so that a refresh that came too early would be caught as well.
    const RefreshWatch progress("ShowEpicBoxProgressBuy");

    // Notes the progress and the diamonds as they stand during the callback, which fixes the order
    // of the two steps.
    ChestOps::BuyBoxNew(1, 3, 0, [&](const auto& pieces, int wish, int rate) {
        outcomes.push_back(fmt::format("{} {} {} {} {}", pieces ? pieces->size() : -1, wish, rate,
                                       Manager<PersonFields>().mCurrentBoxChestNumber,
                                       Running<Wallet>().DiamondCount()));
    });
    REQUIRE(game.RunUntil([&] { return !outcomes.empty(); }));
    // Two pieces, wish 3001 and rate 7 come from the reply, while the progress is still 10 and the
    // wallet still holds 0 diamonds.
    CHECK(outcomes.at(0) == "2 3001 7 10 0");
    CHECK(Running<Wallet>().DiamondCount() == 0);
    // The count had reached the epic number, so the chest asked for as 1 went out as 4.
    CHECK(Sent<PlaneTcp::ReqBuyBoxOne>(PlaneTcp::BuyBoxOne).index() == 4);
    CHECK(progress.Texts().empty());
    // A single frame must be enough for the progress, the wallet and the refresh.
    game.Step();
    CHECK(shop.mCurrentBoxChestNumber == 0);
    CHECK(Running<Wallet>().DiamondCount() == 55);
    CHECK(Running<Wallet>().GoldCount() == 900);
    CHECK(progress.Texts().size() == 1);
}

TEST_CASE_FIXTURE(ReplyRig, "a failed chest answers none and changes no progress") {
    Manager<PersonFields>().mCurrentBoxChestNumber = 3;
    Refuse(PlaneTcp::BuyBox, 1002);
    const ExpectedError logged("error code:1002");
    ChestOps::BuyBox(0, 3, 0, [&](const auto& pieces, int wish, int rate) {
        outcomes.push_back(fmt::format("{} {} {}", pieces.has_value(), wish, rate));
    });
    REQUIRE(AwaitOutcomes(1));
    // No pieces at all, which is different from an empty list, and zero for wish and rate.
    CHECK(outcomes == Lines{"false 0 0"});
    CHECK(Manager<PersonFields>().mCurrentBoxChestNumber == 3);
}

TEST_CASE_FIXTURE(ReplyRig,
                  "the lucky chest answers only a reply that holds the board, and a failure not at all, but to the "
                  "card's own hook") {
    // A reply that succeeds but carries no board.
    PlaneTcp::RespOpenLuckyChestThirtyTwo empty;
    Reply(PlaneTcp::OpenLuckyChestThirtyTwo, empty);
    Refuse(PlaneTcp::ResetLuckyChestThirty, 500);
    const ExpectedError logged("error code:500");
    ChestOps::OpenLuckChest(
        2, 0, [&](bool, auto, const auto&) { outcomes.push_back("opened"); },
        [&] { outcomes.push_back("unanswered"); });
    ChestOps::ResetLuckChest([&](auto) { outcomes.push_back("reset"); });
    // The refused reset calls nothing back, so its departure is awaited first and then a second
    // for anything that might follow.
    REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::ResetLuckyChestThirty) == 1; }));
    game.RunSeconds(1);
    // Only the hook given as the last argument of the opening runs; neither "opened" nor "reset"
    // may appear.
    CHECK(outcomes == Lines{"unanswered"});
    outcomes.clear();

    PlaneTcp::RespChooseLuckyChestThirtyTwo chosen;
    chosen.mutable_chestdata()->set_luckychestindex(12);
    Reply(PlaneTcp::ChooseLuckyChestThirtyTwo, chosen);
    ChestOps::LuckChestChoose(nullptr, 12, 1,
                              [&](auto chest) { outcomes.push_back(std::to_string(chest->luckychestindex())); });
    REQUIRE(AwaitOutcomes(1));
    CHECK(outcomes == Lines{"12"});
    const auto request = Sent<PlaneTcp::ReqChooseLuckyChestThirtyTwo>(PlaneTcp::ChooseLuckyChestThirtyTwo);
    // With null for the reward both fields stay unset, which the server can tell apart from empty
    // ones.
    CHECK_FALSE(request.has_reward());
    CHECK_FALSE(request.has_rewarditem());
}

TEST_CASE_FIXTURE(ReplyRig, "a lucky chest's board reaches the running event even when nobody waits for it") {
    // The test keeps a share of the object that the offers hold, so the board must be written into
    // this very object; a new one in its place would leave these values as they are.
    auto running = std::make_shared<LuckyChestConfig30>();
    running->mutable_chestdata()->set_luckychestindex(-1);
    Running<TimedOffers>().mLuckChestConfig_ = running;
    PlaneTcp::RespResetLuckyChestThirty reset;
    reset.mutable_chestdata()->set_opentimes(7);
    Reply(PlaneTcp::ResetLuckyChestThirty, reset);
    // A null callback is allowed and must not keep the board from being stored.
    ChestOps::ResetLuckChest(nullptr);
    REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::ResetLuckyChestThirty) == 1; }));
    game.RunSeconds(1);
    CHECK(running->chestdata().opentimes() == 7);
}

TEST_CASE_FIXTURE(ReplyRig, "the gem wheel's price of nothing is a failure, and the loot wheel needs its reward") {
    // Both replies are left at their defaults, so the price reads as 0 and the loot has no reward.
    Reply(PlaneTcp::InitGemWheel, PlaneTcp::RespInitGemWheel{});
    Reply(PlaneTcp::TurnLootEpic, PlaneTcp::RespTurnLootEpic{});
    ChestOps::InitGemWheel([&](bool success, int price) { outcomes.push_back(fmt::format("{} {}", success, price)); });
    ChestOps::TurnLootEpic(1, 0, [&](const auto& items, const auto& segments) {
        outcomes.push_back(fmt::format("{} {}", items.has_value(), segments.has_value()));
    });
    REQUIRE(AwaitOutcomes(2));
    // A price of 0 is passed on with success false. The loot wheel gives neither items nor
    // segments, not empty lists.
    CHECK(outcomes == Lines{"false 0", "false false"});
}
