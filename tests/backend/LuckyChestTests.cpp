/*
 * Plays the lucky chest event through client requests to a test server: choosing a prize, turning
 * cards, resetting the board and claiming the tiers for cards turned. The rig starts the event and
 * builds the requests, and the board is read either from a reply or from a fresh login's data,
 * which shows what the server has kept. The order of prizes is drawn by the server, so the tests
 * follow the replies and branch on when the chosen prize shows, instead of expecting a fixed
 * sequence.
 */
#include <doctest/doctest.h>

#include <set>

#include "backend/StoreRig.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/LuckyChest.pb.h"

using backend::Holding;

namespace {

constexpr int64_t kLuckyStone = 110081;
/// Prizes 1 to 14 besides the chosen one.
constexpr uint32_t kCards = 15;

// Starts the event in its constructor, so a test that needs it stopped uses StoreRig itself. The
// static helpers only build requests; nothing is sent until a test passes them to Get or Refusal.
struct LuckyRig : StoreRig {
    LuckyRig() { server->Server().StartEventNow("LuckyChest"); }

    // Asks for the third login step again, so the board comes from the server's record and not
    // from an earlier reply. Exactly one board must be there before the first is read.
    LuckyChestDataThirty BoardAtLogin() {
        const auto sync = Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata();
        REQUIRE(sync.luckychestconfig30s_size() == 1);
        return sync.luckychestconfig30s(0).chestdata();
    }
    // The code holds the group in its tens and the place in its units, both from 0: 22 is the
    // third prize of group 2.
    static PlaneTcp::ReqChooseLuckyChestThirtyTwo Choice(int code, int list = 0) {
        PlaneTcp::ReqChooseLuckyChestThirtyTwo request;
        request.set_luckychestindex(code);
        request.set_rewardlistindex(list);
        return request;
    }
    // Places run from 0 to 14. Type 0 pays with gems and type 1 with a stone, once the free card
    // is used.
    static PlaneTcp::ReqOpenLuckyChestThirtyTwo Card(uint32_t place, uint32_t type = 0) {
        PlaneTcp::ReqOpenLuckyChestThirtyTwo request;
        request.set_openindex(place);
        request.set_opentype(type);
        return request;
    }
    static PlaneTcp::ReqLuckyChestThirtyCumReward Tier(uint32_t tier) {
        PlaneTcp::ReqLuckyChestThirtyCumReward request;
        request.set_openindex(tier);
        return request;
    }
};

}  // namespace

// Uses the plain rig, in which the event was not started. Choosing, opening and resetting must
// each give 1007.
TEST_CASE_FIXTURE(StoreRig, "the lucky chest refuses every request while it does not run") {
    PlaneTcp::ReqChooseLuckyChestThirtyTwo choice;
    choice.set_luckychestindex(0);
    CHECK(Refusal<PlaneTcp::RespChooseLuckyChestThirtyTwo>(std::move(choice)) == 1007);
    CHECK(Refusal<PlaneTcp::RespOpenLuckyChestThirtyTwo>(PlaneTcp::ReqOpenLuckyChestThirtyTwo()) == 1007);
    CHECK(Refusal<PlaneTcp::RespResetLuckyChestThirty>(PlaneTcp::ReqResetLuckyChestThirty()) == 1007);
}

TEST_CASE_FIXTURE(LuckyRig, "a prize is chosen by its group and place on the board, and only from the board") {
    const LuckyChestDataThirty fresh = BoardAtLogin();
    // -1 means that no prize is chosen. It can't be 0, since 0 is a valid code: the first place of
    // the first group.
    CHECK(fresh.luckychestindex() == -1);
    CHECK(fresh.rewardlist() == 0);
    CHECK(fresh.cumrewards_size() == 5);

    struct Case {
        int code, list;
        uint32_t error;
    };
    const Case refused[] = {
        {-1, 0, 404},  // no place
        {15, 0, 404},  // the sixth armor of two
        {50, 0, 404},  // beyond the groups
        {22, 1, 400},  // another board
    };
    for (const Case& c : refused) {
        CAPTURE(c.code);
        CHECK(Refusal<PlaneTcp::RespChooseLuckyChestThirtyTwo>(Choice(c.code, c.list)) == c.error);
    }
    // None of the four refused choices may have left a mark on the board.
    CHECK(BoardAtLogin().luckychestindex() == -1);

    // The third chip, whatever piece the request names.
    auto request = Choice(22);
    // The server goes by the code alone: the request names a piece whose id begins with 3, but the
    // prize it gets has an id in the 5 millions.
    request.mutable_reward()->set_itemid(3'000'001);
    const auto chosen = Get<PlaneTcp::RespChooseLuckyChestThirtyTwo>(std::move(request)).chestdata();
    CHECK(chosen.luckychestindex() == 22);
    CHECK(chosen.reward().itemid() / 1'000'000 == 5);
    CHECK_FALSE(chosen.has_rewarditem());
    // An item: the epic keys, five of them.
    const auto keys = Get<PlaneTcp::RespChooseLuckyChestThirtyTwo>(Choice(41)).chestdata();
    CHECK(keys.rewarditem().itemid() == 110008);
    CHECK(keys.rewarditem().count() == 5);
    CHECK(BoardAtLogin().luckychestindex() == 41);
}

TEST_CASE_FIXTURE(LuckyRig, "cards cost nothing first, then a stone or 200 gems, until the chosen prize shows") {
    Get<PlaneTcp::RespChooseLuckyChestThirtyTwo>(Choice(41));
    // Equal to the number of cards, so one past the last place.
    CHECK(Refusal<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(kCards)) == 404);

    // Free, even when it says that a stone pays.
    const int64_t keysBefore = Balance(Holding::eGoods, 110008);
    auto first = Get<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(3, 1));
    CHECK(first.reduce().ByteSizeLong() == 0);
    // The two lists of the board run side by side: clientuiindex tells which place was turned, and
    // rewardindex which prize showed there.
    CHECK(first.chestdata().clientuiindex(0) == 3);
    CHECK(Refusal<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(3)) == 1005);

    // The free card may already show the chosen prize. The paid steps with a stone are then
    // skipped, and card 4 stays face down.
    bool final = first.isfinal();
    std::set<uint32_t> shown{first.chestdata().rewardindex(0)};
    if (!final) {
        // The player has neither gems nor a stone yet, so each way to pay is refused with its own
        // code, and card 4 is still there to be turned.
        CHECK(Refusal<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(4)) == 1002);
        CHECK(Refusal<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(4, 1)) == 1004);
        Grant(Holding::eGoods, kLuckyStone, 1);
        const auto stone = Get<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(4, 1));
        CHECK(stone.reduce().goods(0).itemid() == kLuckyStone);
        CHECK(Balance(Holding::eGoods, kLuckyStone) == 0);
        final = stone.isfinal();
        shown.insert(stone.chestdata().rewardindex(1));
    }
    // 200 × 15 = 3000 gems cover all the cards, so no later refusal can come from a lack of gems.
    Grant(Holding::eDiamond, 0, int64_t{200} * kCards);
    // Turns places 5 to 14 at most, so the chosen prize has to show within 12 cards, counting
    // places 3 and 4. Places 0 to 2 are left face down for the check after it.
    for (uint32_t place = 5; !final && place < kCards; ++place) {
        const auto reply = Get<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(place));
        CHECK(reply.reduce().diamond() == 200);
        final = reply.isfinal();
        // The newest prize is the last in the list. The insert fails on a prize already seen,
        // which catches a draw that repeats one.
        CHECK(shown.insert(reply.chestdata().rewardindex(reply.chestdata().rewardindex_size() - 1)).second);
    }
    REQUIRE(final);
    // Prize 0 is the chosen one; 1 to 14 are the others.
    CHECK(shown.contains(0));
    // A lower bound, which leaves room for keys from the other cards.
    CHECK(Balance(Holding::eGoods, 110008) >= keysBefore + 5);
    CHECK(Refusal<PlaneTcp::RespChooseLuckyChestThirtyTwo>(Choice(0)) == 1005);
    // A card still face down can be turned after the chosen prize, at the same price, for a prize not yet shown.
    const auto after = Get<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(0));
    CHECK_FALSE(after.isfinal());
    CHECK(after.reduce().diamond() == 200);
    CHECK(shown.insert(after.chestdata().rewardindex(after.chestdata().rewardindex_size() - 1)).second);

    const LuckyChestDataThirty turned = BoardAtLogin();
    // The set holds each prize once, so its size equals the count of turned cards only if no card,
    // the stone's included, repeated a prize.
    CHECK(turned.opentimes() == shown.size());
    const auto reset = Get<PlaneTcp::RespResetLuckyChestThirty>(PlaneTcp::ReqResetLuckyChestThirty()).chestdata();
    CHECK(reset.luckychestindex() == -1);
    CHECK(reset.rewardindex().empty());
    // A reset clears the choice and the cards but not the count, which the tiers are measured by.
    // A board just reset can't be reset again.
    CHECK(reset.opentimes() == turned.opentimes());
    CHECK(Refusal<PlaneTcp::RespResetLuckyChestThirty>(PlaneTcp::ReqResetLuckyChestThirty()) == 1005);
}

TEST_CASE_FIXTURE(LuckyRig, "a replacement keeps the turned cards, and a tier pays once when it is reached") {
    Get<PlaneTcp::RespChooseLuckyChestThirtyTwo>(Choice(0));
    Grant(Holding::eDiamond, 0, int64_t{200} * kCards);
    // The draw decides when the chosen prize shows: the board is reset whenever it does.
    uint32_t place = 0;
    LuckyChestDataThirty board;
    // Stops at five turned cards or at the chosen prize, whichever comes first. The bound on the
    // place keeps the loop finite if neither comes.
    while (place < kCards) {
        const auto reply = Get<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(place++));
        board = reply.chestdata();
        if (reply.isfinal() || board.opentimes() >= 5) break;
    }
    // A choice can be replaced only while prize 0 has not shown; after that the server refuses it.
    // The turned places must stay as they were.
    if (!std::ranges::count(board.rewardindex(), 0u)) {
        const auto replaced = Get<PlaneTcp::RespChooseLuckyChestThirtyTwo>(Choice(10)).chestdata();
        CHECK(replaced.luckychestindex() == 10);
        CHECK(replaced.clientuiindex_size() == board.clientuiindex_size());
    }
    // Runs only if the chosen prize came before the fifth card. If it was the third, the count is
    // 3: the board is reset, a prize chosen anew, and places 0 and 1 bring the count to 5.
    while (board.opentimes() < 5 && place < kCards) {
        if (std::ranges::count(board.rewardindex(), 0u)) {
            Get<PlaneTcp::RespResetLuckyChestThirty>(PlaneTcp::ReqResetLuckyChestThirty());
            Get<PlaneTcp::RespChooseLuckyChestThirtyTwo>(Choice(0));
            place = 0;
        }
        board = Get<PlaneTcp::RespOpenLuckyChestThirtyTwo>(Card(place++)).chestdata();
    }
    REQUIRE(board.opentimes() >= 5);

    // Five cards reach the first tier but not the second, which gives 1007. There are five tiers,
    // so 9 names none and gives 404.
    CHECK(Refusal<PlaneTcp::RespLuckyChestThirtyCumReward>(Tier(1)) == 1007);
    CHECK(Refusal<PlaneTcp::RespLuckyChestThirtyCumReward>(Tier(9)) == 404);
    const int64_t gold = Balance(Holding::eGold);
    const auto claim = Get<PlaneTcp::RespLuckyChestThirtyCumReward>(Tier(0));
    CHECK(claim.increase().gold() == 20000);
    CHECK(claim.chestdata().cumrewards(0) == 1);
    CHECK(Balance(Holding::eGold) == gold + 20000);
    CHECK(Refusal<PlaneTcp::RespLuckyChestThirtyCumReward>(Tier(0)) == 1005);
    // The claim must be in the server's record too, or a new login would offer the tier again.
    CHECK(BoardAtLogin().cumrewards(0) == 1);
}
