#include <vector>

#include "backend/StoreRig.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Tutorial.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "tables/Chest.h"

using backend::Holding;

namespace {

constexpr int64_t kEpicKey = 110008;

PlaneTcp::ReqBuyBoxOne Chest(uint32_t index, uint32_t mode, uint32_t discounted = 0) {
    PlaneTcp::ReqBuyBoxOne request;
    request.set_index(index);
    request.set_openmode(mode);
    request.set_isdiscounts(discounted);
    return request;
}

int PieceCount(const PlaneTcp::Person& person) {
    int count = 0;
    for (const auto& piece : person.equipmentpackage().items()) count += static_cast<int>(piece.count());
    return count;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig, "chests that cannot be paid, are not due or do not exist change nothing") {
    const PlaneTcp::Person before = Person();
    struct Case {
        uint32_t index, mode;
        uint32_t code;
    };
    const Case cases[] = {
        {1, 3, 1002},  // a legend chest for gems, with none
        {2, 2, 1004},  // ten legend chests for keys, with none
        {4, 3, 1007},  // the epic chest before it is due
        {1, 6, 1005},  // a month card's chest that is not waiting
        {1, 0, 400},   // an advert for a legend chest
        {9, 3, 404},   // no such chest
        {0, 5, 400},   // no such way to pay
    };
    for (const Case& c : cases) {
        CAPTURE(c.index);
        CAPTURE(c.mode);
        CHECK(Refusal<PlaneTcp::RespBuyBoxOne>(Chest(c.index, c.mode)) == c.code);
    }
    const PlaneTcp::Person after = Person();
    CHECK(PieceCount(after) == PieceCount(before));
    CHECK(after.gold() == before.gold());
    CHECK(after.currentboxchestnumber() == 0);
}

TEST_CASE_FIXTURE(StoreRig, "a free gold chest comes once a day, and its piece is the player's at the next login") {
    const int before = PieceCount(Person());
    const auto reply = Get<PlaneTcp::RespBuyBoxOne>(Chest(0, 0));
    REQUIRE(reply.equipments_size() == 1);
    CHECK(reply.gold() == 700);
    CHECK(Refusal<PlaneTcp::RespBuyBoxOne>(Chest(0, 0)) == 1006);
    CHECK(PieceCount(Person()) == before + 1);

    game.RunSeconds(24 * 3600);
    CHECK(Get<PlaneTcp::RespBuyBoxOne>(Chest(0, 0)).equipments_size() == 1);
}

TEST_CASE_FIXTURE(StoreRig, "legend chests count towards the epic chest, whose rare piece resets the count") {
    const int price = 300;
    Grant(Holding::eDiamond, 0, price + (price - 40));
    auto reply = Get<PlaneTcp::RespBuyBoxOne>(Chest(1, 3));
    CHECK(reply.diamond() == price - 40);
    reply = Get<PlaneTcp::RespBuyBoxOne>(Chest(1, 3, 1));
    CHECK(reply.diamond() == 0);
    CHECK(reply.currentboxchestnumber() == 2);
    CHECK(reply.epic_chest());
    CHECK(reply.epic_chestnumber() == 10);

    Grant(Holding::eGoods, kEpicKey, 10);
    reply = Get<PlaneTcp::RespBuyBoxOne>(Chest(2, 2));
    CHECK(reply.equipments_size() == 10);
    CHECK(reply.currentboxchestnumber() == 10);
    CHECK(Balance(Holding::eGoods, kEpicKey) == 0);

    Grant(Holding::eGoods, kEpicKey, 1);
    reply = Get<PlaneTcp::RespBuyBoxOne>(Chest(4, 2));
    REQUIRE(reply.equipments_size() == 1);
    CHECK(reply.equipments(0).itemid() % 1000 == 1);
    CHECK(reply.currentboxchestnumber() == 0);
    CHECK(Person().currentboxchestnumber() == 0);
}

TEST_CASE_FIXTURE(StoreRig, "the lessons' free legend chest opens once, also as the epic chest when that is due") {
    // The game sends a legend chest as the epic chest once enough are opened, the lessons' free one too.
    Grant(Holding::eGoods, kEpicKey, 10);
    REQUIRE(Get<PlaneTcp::RespBuyBoxOne>(Chest(2, 2)).currentboxchestnumber() == 10);
    const int before = PieceCount(Person());
    PlaneTcp::ReqBuyBoxOne lessons = Chest(4, 2);
    lessons.set_isteach(true);
    const auto reply = Get<PlaneTcp::RespBuyBoxOne>(PlaneTcp::ReqBuyBoxOne(lessons));
    REQUIRE(reply.equipments_size() == 1);
    CHECK(reply.currentboxchestnumber() == 0);
    CHECK(PieceCount(Person()) == before + 1);

    // The next login says that the lesson is over, whatever the game reported of it, also after a game that lost the
    // answer has sent its lessons with that one still to come.
    CHECK(Person().teachtags().isopentreasureboxtag());
    PlaneTcp::ReqUpdateTeachVars untaught;
    untaught.mutable_teachvars()->set_isopenequipmenu(true);
    Get<PlaneTcp::RespUpdateTeachVars>(std::move(untaught));
    CHECK(Person().teachtags().isopenequipmenu());
    CHECK(Person().teachtags().isopentreasureboxtag());

    lessons.set_index(1);
    CHECK(Refusal<PlaneTcp::RespBuyBoxOne>(PlaneTcp::ReqBuyBoxOne(lessons)) == 1005);
    lessons.set_index(0);
    CHECK(Refusal<PlaneTcp::RespBuyBoxOne>(PlaneTcp::ReqBuyBoxOne(lessons)) == 1005);
    CHECK(PieceCount(Person()) == before + 1);
}

TEST_CASE_FIXTURE(StoreRig,
                  "a lucky epic box prize is claimed once per cycle, when enough obsidian chests are opened") {
    // The first prize takes 10 openings and offers blue armour; the last one's 100 make the cycle. The box runs from
    // now, and counts the openings of its run.
    server->Server().StartEventNow("EpicBoxTiers");
    const auto claim = [](int index, uint32_t itemId) {
        PlaneTcp::ReqOpenCumulativeBox request;
        request.set_index(index);
        request.set_itemid(itemId);
        return request;
    };
    const PlaneTcp::Person before = Person();
    // Not yet opened, not in the prize, no such prize.
    const uint32_t blueArmour = 4 * 1'000'000 + 2 * 1000 + 1;  // AlloyBlue
    CHECK(Refusal<PlaneTcp::RespOpenCumulativeBox>(claim(0, blueArmour)) == 1007);
    CHECK(Refusal<PlaneTcp::RespOpenCumulativeBox>(claim(9, blueArmour)) == 404);

    Grant(Holding::eGoods, kEpicKey, 10);
    REQUIRE(Get<PlaneTcp::RespBuyBoxOne>(Chest(2, 2)).equipments_size() == 10);
    CHECK(Refusal<PlaneTcp::RespOpenCumulativeBox>(claim(0, 2 * 1'000'000 + 2 * 1000 + 1)) == 404);
    PlaneTcp::ReqOpenCumulativeBox first = claim(0, blueArmour);
    first.mutable_reqbase()->set_token("00000000000000000000e901");
    const auto reply = Get<PlaneTcp::RespOpenCumulativeBox>(PlaneTcp::ReqOpenCumulativeBox(first));
    REQUIRE(reply.equipments_size() == 1);
    CHECK(reply.equipments(0).itemid() == blueArmour);
    // The same claim sent again after a lost reply is answered as before and grants nothing more.
    CHECK(Get<PlaneTcp::RespOpenCumulativeBox>(PlaneTcp::ReqOpenCumulativeBox(first)).SerializeAsString() ==
          reply.SerializeAsString());
    CHECK(Refusal<PlaneTcp::RespOpenCumulativeBox>(claim(0, blueArmour)) == 1005);
    CHECK(PieceCount(Person()) == PieceCount(before) + 11);

    // The second prize's random wingman is rolled into a piece here, which the ledger keeps.
    Grant(Holding::eGoods, kEpicKey, 20);
    REQUIRE(Get<PlaneTcp::RespBuyBoxOne>(Chest(2, 2)).equipments_size() == 10);
    REQUIRE(Get<PlaneTcp::RespBuyBoxOne>(Chest(2, 2)).equipments_size() == 10);
    const auto rolled = Get<PlaneTcp::RespOpenCumulativeBox>(claim(1, 110000 + 39));
    REQUIRE(rolled.equipments_size() == 1);
    CHECK(rolled.equipments(0).itemid() / 1'000'000 == 2);
    CHECK(PieceCount(Person()) == PieceCount(before) + 32);
}

TEST_CASE_FIXTURE(StoreRig, "a chest's discount for buying it again is due only right after it was bought for gems") {
    // The gold chest costs 60 gems, and 10 fewer bought again; a legend chest 300, and 40 fewer.
    struct Step {
        const char* what;
        PlaneTcp::ReqBuyBoxOne request;
        int64_t cost;
    };
    Grant(Holding::eDiamond, 0, 2000);
    const std::vector<Step> steps{
        {"a first gold chest that asks for the discount", Chest(0, 3, 1), 60},
        {"the same again", Chest(0, 3, 1), 50},
        {"a first legend chest that asks for it, after a gold chest", Chest(1, 3, 1), 300},
        {"a legend chest again", Chest(1, 3, 1), 260},
        {"a free gold chest, for an advert", Chest(0, 0), 0},
        {"a gold chest after the free one asks for it", Chest(0, 3, 1), 60},
    };
    int64_t gems = 2000;
    for (const Step& step : steps) {
        CAPTURE(step.what);
        PlaneTcp::ReqBuyBoxOne request = step.request;
        gems -= step.cost;
        CHECK(Get<PlaneTcp::RespBuyBoxOne>(std::move(request)).diamond() == gems);
    }
    CHECK(Balance(Holding::eDiamond) == gems);
}

// The wish is a purple piece of the legend chest's pool; the chests favour it and the three rows below it threefold.
TEST_CASE_FIXTURE(StoreRig,
                  "the chests favour the wished piece and the rows below it, and a wish outside the pool "
                  "is refused") {
    constexpr int kOpenings = 100;
    // PulsePurple, weapon row 3: with Pulse Green and Blue, about one piece in twenty of the legend chest, which a
    // thousand pieces tell from three in twenty by far.
    constexpr uint32_t kWish = 3'003;
    const auto favoured = [this] {
        Grant(Holding::eGoods, kEpicKey, 10 * kOpenings);
        int count = 0;
        for (int opening = 0; opening < kOpenings; ++opening) {
            const auto reply = Get<PlaneTcp::RespBuyBoxOne>(Chest(2, 2));
            for (const auto& piece : reply.equipments()) {
                const uint32_t table = piece.itemid() / 1'000'000;
                const uint32_t row = piece.itemid() / 1000 % 1000;
                if (table == kWish / 1000 && row <= kWish % 1000) ++count;
            }
        }
        return count;
    };
    const int plain = favoured();
    const auto wish = [](uint32_t index) {
        PlaneTcp::ReqWishingBottle request;
        request.set_wishequipindex(index);
        return request;
    };
    // A weapon row that no chest links, and one of the gold chest's only.
    CHECK(Refusal<PlaneTcp::RespWishingBottle>(wish(3'006)) == 404);
    CHECK(Refusal<PlaneTcp::RespWishingBottle>(wish(3'000)) == 404);
    Get<PlaneTcp::RespWishingBottle>(wish(kWish));
    const int wished = favoured();
    CAPTURE(plain);
    CAPTURE(wished);
    CHECK(plain < 90);
    CHECK(wished > 90);
}
