/*
 * Checks how PlaneTcpOp sends equipment, plane, stamina and payment requests and what it makes of
 * the answers. A test connects through OpsRig, calls an op, takes the request with Next and parses
 * it, then replies, refuses or stays silent by hand. The game has to run before a callback is
 * heard, so tests wait in RunUntil on a variable that the callback sets. Several tests also count
 * server->requests, which keeps every request since the start of the test.
 */
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/payments/PaymentHistory.h"
#include "game/session/PlayerHistory.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/PersonFields.h"
#include "game/sync/UpgradeBatches.h"
#include "ops/OpsRig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"

namespace {

// Gives the player a new piece on each call, so two calls never return the same one. The level
// comes back as the last three digits of the item id in a request, which is how the tests
// recognise a piece.
NewPlayer::Piece Weapon(int level = 1) {
    return NewPlayer::Give(tables::Weapon::kTable, "PulseBlue", level);
}

}  // namespace

// The level of the new piece comes from the id in the reply, not from adding up: a piece of level
// 4 is sent with 3 levels to add, the reply names the level 4 id again, and the fresh piece has
// level 4, not 7.
TEST_CASE_FIXTURE(
    OpsRig, "an upgrade sends the raised piece, and hands back a fresh piece of the level that the server names") {
    Connect();
    const auto piece = Weapon(4);
    NewPlayer::Piece upgraded;
    bool answered = false;
    PlaneTcpOp::UpgradeEquipment(piece, 3, EquipGoodPos::eWeapon, [&](bool success, NewPlayer::Piece fresh) {
        upgraded = std::move(fresh);
        answered = success;
    });
    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqUpgradeEquipment>(sent);
    CHECK(request.addlevel() == 3);
    CHECK(request.item().itemid() % 1000 == 4);
    CHECK(request.wearpos() == 0);

    PlaneTcp::RespUpgradeEquipment reply;
    reply.set_itemid(request.item().itemid());
    reply.set_gold(10);
    server->Reply(sent, reply);
    REQUIRE(game.RunUntil([&] { return answered; }));
    REQUIRE(upgraded);
    // Compares identity, not content: the callback gets an object of its own, even when its level
    // is the same as the old one's.
    CHECK(upgraded != piece);
    CHECK(upgraded->mLv_ == 4);
    CHECK(Manager<PlayerHistory>().mUpgradeEquipmentTag_);
}

TEST_CASE_FIXTURE(OpsRig,
                  "an upgrade answered without a piece fails but counts as upgraded; a refused one does not count") {
    Connect();
    // Empty until the callback runs, so a failure can be told from an answer that has not come
    // yet.
    std::optional<bool> answered;
    PlaneTcpOp::UpgradeEquipment(Weapon(4), 1, EquipGoodPos::eWeapon,
                                 [&](bool success, NewPlayer::Piece fresh) { answered = success && fresh; });
    const auto sent = Next();
    // What the history flag should be afterwards. A reply counts as an upgrade even when it names
    // no piece; a refusal does not.
    bool counted = false;
    SUBCASE("a reply that names no piece") {
        server->Reply(sent, PlaneTcp::RespUpgradeEquipment{});
        counted = true;
    }
    SUBCASE("a refusal") {
        const ExpectedError refused("error code:12");
        server->Refuse(sent, 12);
        // Waits inside the subcase because the expected error is only in force until the end of
        // this scope, and the refusal is handled while the game runs.
        REQUIRE(game.RunUntil([&] { return answered.has_value(); }));
    }
    REQUIRE(game.RunUntil([&] { return answered.has_value(); }));
    CHECK_FALSE(*answered);
    CHECK(Manager<PlayerHistory>().mUpgradeEquipmentTag_ == counted);
}

TEST_CASE_FIXTURE(OpsRig, "a recast needs three pieces: two send nothing, and of four only the first three go") {
    Connect();
    // Four different levels, so that the ids in the request show which pieces were taken and in
    // what order.
    const std::vector pieces{Weapon(1), Weapon(2), Weapon(3), Weapon(4)};
    {
        // The block ends the expectation before the valid call, which must not log this error.
        const ExpectedError logged("[PlaneTcpOp] [RecastEquipment] Arguments Error!!!");
        PlaneTcpOp::RecastEquipment({pieces[0], pieces[1]}, {});
    }
    PlaneTcpOp::RecastEquipment(pieces, {});
    const auto request = Parse<PlaneTcp::ReqRecastEquipment>(Next());
    CHECK(request.equipment1().itemid() % 1000 == 1);
    CHECK(request.equipment3().itemid() % 1000 == 3);
    game.RunSeconds(0.5);
    // Counts over both calls: none for the two pieces and one for the four.
    CHECK(server->requests.size() == 1);
}

TEST_CASE_FIXTURE(OpsRig, "forging with an empty list sends nothing, and a reply without new pieces is a failure") {
    Connect();
    // An empty list is dropped without a word: no request, and no callback either, so a caller
    // must not wait for one.
    PlaneTcpOp::CompositeEquipment({}, [](auto, auto) { FAIL("an empty forging calls back"); });
    std::optional<size_t> made;
    // The outer braces are the list of groups, the inner ones a single group of three pieces.
    PlaneTcpOp::CompositeEquipment({{Weapon(), Weapon(), Weapon()}}, [&](auto pieces, auto) { made = pieces.size(); });
    const auto sent = Next();
    CHECK(Parse<PlaneTcp::ReqCompositeEquipment>(sent).equipmentgroups_size() == 1);
    server->Reply(sent, PlaneTcp::RespCompositeEquipment{});
    REQUIRE(game.RunUntil([&] { return made.has_value(); }));
    // The callback does run, and an empty list of pieces is how it hears of the failure.
    CHECK(*made == 0);
    CHECK(server->requests.size() == 1);
}

TEST_CASE_FIXTURE(OpsRig, "an emptied slot goes out quietly and without a piece") {
    Connect();
    // A null piece means that the slot is emptied, and the empty callback shows that none is
    // required.
    PlaneTcpOp::ChangeEquipment(EquipGoodPos::eLeftWingman, nullptr, {});
    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqChangeEquipment>(sent);
    CHECK(request.equipindex() == static_cast<uint32_t>(EquipGoodPos::eLeftWingman));
    CHECK_FALSE(request.has_equipitem());
    // The change runs in the background: it does not bring up the connecting display.
    CHECK_FALSE(host.connectingShown);
}

TEST_CASE_FIXTURE(OpsRig,
                  "a change of the worn set that goes unanswered is sent again while it is its slot's latest and "
                  "nothing else has changed the slot") {
    Connect();
    // Filters by handler, so that only changes of the worn set are counted, whatever else the
    // client sends in that time.
    const auto changes = [&] {
        return std::ranges::count_if(
            server->requests, [](const auto& sent) { return sent.header.handler() == PlaneTcp::ChangeEquipment; });
    };
    std::vector<bool> heard;
    const auto change = [&] {
        PlaneTcpOp::ChangeEquipment(EquipGoodPos::eLeftWingman, nullptr, [&](bool done) { heard.push_back(done); });
    };
    // Defaults for the first subcase: one first try and three repeats make 4 requests, and the one
    // callback hears one failure.
    long sent = 4;
    size_t failed = 1;
    SUBCASE("alone: three times more, then it fails") {
        change();
    }
    // The first change goes once, as the second has replaced it by the time it would be repeated.
    // The second goes four times, so 1 + 4 = 5 requests, and both callbacks hear false.
    SUBCASE("followed by another of its slot, which alone goes again") {
        change();
        change();
        sent = 5;
        failed = 2;
    }
    // The slot is changed locally, without a request. The change that was already sent no longer
    // matches the slot, so it is not repeated: 1 request, and still 1 failure.
    SUBCASE("its slot given a piece since, as a forge of the worn piece does: not again") {
        change();
        Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eLeftWingman, Weapon(), false);
        sent = 1;
    }
    // The server beats but never answers; each try waits out its time.
    for (int second = 0; second < 100; ++second) {
        server->SendFrame(ScriptedServer::NetPacket::TYPE_HEARTBEAT);
        game.RunSeconds(1);
    }
    CHECK(changes() == sent);
    // Every callback is heard exactly once and with false, whatever the number of tries behind it.
    CHECK(heard == std::vector<bool>(failed, false));
}

// A start's login takes the chosen plane and pilot as the server holds them: a choice that it never heard of would be
// undone there.
TEST_CASE_FIXTURE(OpsRig, "a choice of plane or pilot that goes unanswered goes again while no later choice has gone") {
    // Lets planes and pilots run through the same steps. The members are plain function pointers,
    // so the lambdas below must not capture anything.
    struct Case {
        const char* name;
        void (*choose)(int, HangarOps::Done);
        uint32_t handler;
        // Reads the chosen index out of a request, as the two kinds use different messages and
        // field names.
        int (*chosen)(const ScriptedServer::Request&);
    };
    const Case cases[] = {
        {"plane", &PlaneTcpOp::ChangePlane, PlaneTcp::ChangePlane,
         [](const ScriptedServer::Request& sent) {
             return static_cast<int>(Parse<PlaneTcp::ReqChangePlane>(sent).planeindex());
         }},
        {"pilot", &PlaneTcpOp::ChangePilot, PlaneTcp::ChangePilot,
         [](const ScriptedServer::Request& sent) {
             return static_cast<int>(Parse<PlaneTcp::ReqChangePilot>(sent).index());
         }},
    };
    Connect();
    for (const Case& one : cases) {
        CAPTURE(one.name);
        // The requests of the previous case stay in the list, so this one starts reading where
        // that one ended.
        const size_t before = server->requests.size();
        std::vector<bool> heard;
        one.choose(1, [&](bool done) { heard.push_back(done); });
        one.choose(2, [&](bool done) { heard.push_back(done); });
        // The server beats but never answers; each try waits out its time.
        for (int second = 0; second < 100; ++second) {
            server->SendFrame(ScriptedServer::NetPacket::TYPE_HEARTBEAT);
            game.RunSeconds(1);
        }
        // Strings the chosen indices together in the order they were sent, which checks number and
        // order at once.
        std::string sent;
        for (size_t i = before; i < server->requests.size(); ++i)
            if (server->requests[i].header.handler() == one.handler)
                sent += std::to_string(one.chosen(server->requests[i]));
        // Choice 1 goes once and is dropped when choice 2 has gone; choice 2 goes first and then
        // three times more.
        CHECK(sent == "12222");
        // The choice that was replaced is not silent either: its callback hears a failure like the
        // other's.
        CHECK(heard == std::vector{false, false});
    }
}

TEST_CASE_FIXTURE(OpsRig, "a plane with a bad index is sent all the same, and an upgrade carries its whole batch") {
    Connect();
    {
        // The bad index is logged, but the request still goes out, as the next check shows.
        const ExpectedError logged("[PlaneTcpOp] [BuyPlane] Arguments Error!!!");
        PlaneTcpOp::BuyPlane(-1, {});
    }
    // The field is unsigned, so -1 wraps round to 4294967295.
    CHECK(Parse<PlaneTcp::ReqBuyPlane>(Next()).planeindex() == 4294967295u);
    PlaneTcpOp::UpgradePlane(2, 5, {});
    const auto request = Parse<PlaneTcp::ReqUpgradePlane>(Next());
    CHECK(request.planeindex() == 2);
    // Five levels travel in one request, not in five.
    CHECK(request.addlevel() == 5);
}

TEST_CASE_FIXTURE(OpsRig, "a payment carries only its order, and tells the server's refusal from no answer") {
    Connect();
    using enum PaymentOps::PayAnswer;
    std::optional<PaymentOps::PayAnswer> heard;
    // A marker that is not null and must never be dereferenced. It makes the null check below
    // prove that the callback really passed null.
    const PaymentItems* lastGoods = reinterpret_cast<const PaymentItems*>(1);
    // Sends one payment and hands its request back unanswered, so the caller decides how it ends.
    // Clearing heard first keeps the previous answer from ending the next wait early.
    const auto pay = [&] {
        heard.reset();
        PlaneTcpOp::Pay(3, "order-17", [&](const PaymentItems* goods, float, PaymentOps::PayAnswer answer) {
            lastGoods = goods;
            heard = answer;
        });
        const auto sent = Next();
        CHECK(Parse<PlaneTcp::ReqPay>(sent).orderinfo() == "order-17");
        return sent;
    };

    // A successful reply without rewards counts as a refusal, and there are no goods to hand over.
    server->Reply(pay(), PlaneTcp::RespPay{});
    REQUIRE(game.RunUntil([&] { return heard.has_value(); }));
    CHECK(*heard == eRefused);
    CHECK(lastGoods == nullptr);

    PlaneTcp::RespPay delivered;
    delivered.mutable_rewards()->set_diamond(80);
    // With this flag set, the rewards in the reply are reported as delivered before, not as a new
    // delivery.
    delivered.set_deliveredbefore(true);
    server->Reply(pay(), delivered);
    REQUIRE(game.RunUntil([&] { return heard.has_value(); }));
    CHECK(*heard == eDeliveredBefore);

    // The server's refusal is its word on the order; a product that it does not deliver yet is none.
    for (const auto [code, answer] : {std::pair{12u, eRefused}, std::pair{501u, eNoAnswer}}) {
        CAPTURE(code);
        const ExpectedError refused(fmt::format("error code:{}", code));
        server->Refuse(pay(), code);
        REQUIRE(game.RunUntil([&] { return heard.has_value(); }));
        CHECK(*heard == answer);
    }

    // A time-out is no answer at all.
    pay();
    // Long enough for the payment to time out with nothing sent back.
    game.RunSeconds(21);
    REQUIRE(heard.has_value());
    CHECK(*heard == eNoAnswer);
}

TEST_CASE_FIXTURE(OpsRig, "the spending ladder's claim goes to the new players' ladder while the first week lasts") {
    Connect();
    for (const bool newUser : {true, false}) {
        Manager<PersonFields>().mIsNewUser7Day = newUser;
        PlaneTcpOp::GetTotalPayReward(2, {});
        const auto sent = Next();
        // Only the handler differs between the two ladders; the message has the same type and the
        // same index.
        CHECK(sent.header.handler() == (newUser ? PlaneTcp::GetNewUserTotalPayReward : PlaneTcp::GetTotalPayReward));
        CHECK(Parse<PlaneTcp::ReqGetTotalPayReward>(sent).index() == 2);
    }
}

TEST_CASE_FIXTURE(OpsRig, "a failed stamina purchase calls back with -1, never with counts") {
    Connect();
    std::vector<int64_t> outcome;
    // Puts the three arguments into one list, with the success flag as 0 or 1, so that a single
    // comparison covers them all.
    PlaneTcpOp::BuyEnergy(0, [&](bool success, int count, int64_t time) { outcome = {success, count, time}; });
    const ExpectedError refused("error code:12");
    server->Refuse(Next(), 12);
    REQUIRE(game.RunUntil([&] { return !outcome.empty(); }));
    CHECK(outcome == std::vector<int64_t>{0, -1, -1});
}

TEST_CASE_FIXTURE(OpsRig, "five plane level-ups go as one request, and a refusal takes all five back") {
    Connect();
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    auto plane = std::make_shared<PlayerPlaneData>();
    plane->mDataIndex_ = 1;
    plane->mLv_ = 9;
    batches.InitPlaneUpgradeData(plane);
    // Each press is worth 100 gold and 4 material. Nothing is sent here; the presses add up in the
    // batch until UpgradePlaneREQ.
    for (int press = 0; press < 5; ++press) batches.PlaneUpgrade(100, 4);
    // Both stocks are read after the presses, so the checks below measure only what the refusal
    // gives back.
    const int gold = Running<Wallet>().mGold;
    const int material = NewPlayer::CountOf(ItemType::eMaterialPlane);
    batches.UpgradePlaneREQ();

    const auto sent = Next();
    const auto request = Parse<PlaneTcp::ReqUpgradePlane>(sent);
    CHECK(request.planeindex() == 1);
    CHECK(request.addlevel() == 5);
    const ExpectedError refused("error code:5");
    server->Refuse(sent, 5);
    // The refusal takes one level off for each press: 9 - 5 = 4.
    REQUIRE(game.RunUntil([&] { return plane->mLv_ == 4; }));
    // The refund covers the whole batch: 5 x 100 gold here and 5 x 4 = 20 material below.
    CHECK(Running<Wallet>().mGold == gold + 500);
    CHECK(NewPlayer::CountOf(ItemType::eMaterialPlane) == material + 20);
    game.RunSeconds(0.5);
    CHECK(server->requests.size() == 1);
}
