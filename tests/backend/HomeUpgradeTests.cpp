// The home base's goods as the server levels, dismantles, forges and sells them: charged from its own tables and
// the stored stock, answered with totals, and kept for the next login.

#include <doctest/doctest.h>

#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "support/client/HostileClient.h"

namespace {

using backend::Holding;
namespace ids = backend::home_ids;

// Added on top of whatever a new account holds, so the tests compare gold with startGold and not
// with this figure.
constexpr int64_t kGold = 1'000'000;
// The tests compare the material with this figure directly, which holds only while the account has
// none of it before the grant.
constexpr int64_t kFort = 1000;
// Comes to 110082, the one key under which the material is both granted and read back.
const int64_t kFortKey = 11 * 10000 + 82;

/// A player past the homeland's stages with the starter deck (the first platform on deck 0, a level-1 light cannon
/// on its slot 0, two more in store), plenty of gold and of the homeland's material.
struct HomeOwner {
    // The order matters: the login comes first because the later steps need the player's uuid and
    // record, and the gold is read last so that whatever the login, the reward and the grant gave
    // is already in startGold.
    HomeOwner() {
        // Each request is a new one, as the game's own are.
        player.utcMillis = [this] { return server.now; };
        player.LogIn();
        server.EditRecord(player.uuid, [](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(29); });
        player.Get<PlaneTcp::RespPopUpReward>(PlaneTcp::PopUpReward, PlaneTcp::ReqPopUpReward());
        server.Fund(player.uuid, [](backend::Ledger& ledger) {
            ledger.Grant(Holding::eGold, 0, kGold);
            ledger.Grant(Holding::eGoods, kFortKey, kFort);
        });
        startGold = Gold();
    }

    int64_t Gold() { return player.Holdings().Gold(); }
    int64_t Fort() { return player.Holdings().Of(static_cast<int>(Holding::eGoods), kFortKey); }
    // Reads the stock from the server's store file through a connection of its own, so the tests
    // see what was really written and not what a reply claimed.
    RewardItems Stock() {
        backend::Database db(server.StoreFile());
        return backend::HomeBases::LoadStock(db, player.uuid);
    }
    // Appends a row and does not look for an existing one. Use it only for an id that the stock
    // does not list yet: CountOf stops at the first row of an id and would miss the count added
    // here.
    void PutInStore(uint32_t id, int count) {
        backend::Database db(server.StoreFile());
        RewardItems stock = backend::HomeBases::LoadStock(db, player.uuid);
        HLCannonItem& cannon = *stock.add_cannonarray();
        cannon.set_itemid(id);
        cannon.set_count(count);
        backend::HomeBases::SaveStock(db, player.uuid, stock);
    }
    // Gives 0 both for an id with no row and for a row whose count is 0, so a used-up cannon reads
    // the same however the server stores it.
    int CountOf(uint32_t id) {
        const RewardItems stock = Stock();
        for (const HLCannonItem& cannon : stock.cannonarray())
            if (cannon.itemid() == id) return cannon.count();
        return 0;
    }
    // Repeats only the last login step for the known uuid and returns the home base it carries,
    // which shows that a change outlives the request that made it.
    HomelandPlayer Login() {
        PlaneTcp::ReqLoginStepTri three;
        three.set_uuid(player.uuid);
        return player.Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::LoginStepTri, std::move(three))
            .syncdata()
            .homelandplayerconfig();
    }

    // `raised` is the level wanted and `addLevel` the steps to it, so the cannon to be raised is
    // the one at `raised - addLevel`: (0, 4, 3, -1, -1) asks for a level 1 cannon to become level
    // 4. Deck and slot are both -1 for a cannon in store.
    static PlaneTcp::ReqHomelandUpgradeCannon CannonUpgrade(int row, int raised, int addLevel, int deck, int slot) {
        PlaneTcp::ReqHomelandUpgradeCannon request;
        request.mutable_cannon()->set_itemid(ids::Cannon(row, raised));
        request.set_addlevel(addLevel);
        request.set_platformid(deck);
        request.set_equipindex(slot);
        return request;
    }

    // Must stay above `player`, which is built from it: members are made in this order and
    // destroyed in the reverse one, so the server outlives its client.
    HostileServer server;
    HostileClient player{server};
    int64_t startGold = 0;
};

/// What the cannon cost table asks for the steps from level `from` to `to`.
std::pair<int64_t, int64_t> CannonSteps(int from, int to) {
    int64_t gold = 0;
    int64_t material = 0;
    // The step out of `level` is charged and `to` itself is not. From 1 to 4 the gold is 200 + 350
    // + 500 = 1050 and the material 1 + 1 + 1 = 3; the integer division makes a step cost 2 pieces
    // from level 6 on.
    for (int level = from; level < to; ++level) {
        gold += 200 + 150 * (level - 1);
        material += 1 + (level - 1) / 5;
    }
    return {gold, material};
}

}  // namespace

TEST_CASE_FIXTURE(HomeOwner, "a stored cannon raised by several levels pays every step from its stored level once") {
    // Without its envelope's stamp a request that reads the same is the same one, as a resent one is.
    player.utcMillis = {};
    const auto request = CannonUpgrade(0, 4, 3, -1, -1);
    // A copy is sent here and below, so that `request` stays whole and both sends carry the same
    // content.
    const auto reply = player.Get<PlaneTcp::RespHomelandUpgradeCannon>(PlaneTcp::HomelandUpgradeCannon,
                                                                       PlaneTcp::ReqHomelandUpgradeCannon(request));
    const auto [gold, material] = CannonSteps(1, 4);
    CHECK(Gold() == startGold - gold);
    CHECK(Fort() == kFort - material);
    // The totals, and the new count of both ids, the one left at level 1 included.
    CHECK(reply.increase().gold() == startGold - gold);
    REQUIRE(reply.increase().goods_size() == 1);
    CHECK(reply.increase().goods(0).count() == kFort - material);
    REQUIRE(reply.increase().cannonarray_size() == 2);
    CHECK(reply.increase().cannonarray(0).itemid() == ids::Cannon(0, 1));
    // One of the two level 1 cannons in store became the level 4 one, so one is left. The rows
    // carry new counts, not differences.
    CHECK(reply.increase().cannonarray(0).count() == 1);
    CHECK(reply.increase().cannonarray(1).itemid() == ids::Cannon(0, 4));
    CHECK(reply.increase().cannonarray(1).count() == 1);

    // The same request again, as a lost reply makes the client send it, is the same one.
    const auto again = player.Get<PlaneTcp::RespHomelandUpgradeCannon>(PlaneTcp::HomelandUpgradeCannon,
                                                                       PlaneTcp::ReqHomelandUpgradeCannon(request));
    // Equal bytes mean that the second answer repeats the first one's totals; the checks after it
    // show that neither the 1050 gold nor a second cannon was taken.
    CHECK(again.SerializeAsString() == reply.SerializeAsString());
    CHECK(Gold() == startGold - gold);
    CHECK(CountOf(ids::Cannon(0, 1)) == 1);
    CHECK(CountOf(ids::Cannon(0, 4)) == 1);
    CHECK(player.LoginRecord().homecannonarray_size() == 2);
}

TEST_CASE_FIXTURE(HomeOwner, "a placed cannon is raised on its slot, and the same step asked anew is refused") {
    // Names deck 0, slot 0, where the starter cannon stands. The two of the same id in store must
    // not be touched, which the count of 2 below checks.
    player.Get<PlaneTcp::RespHomelandUpgradeCannon>(PlaneTcp::HomelandUpgradeCannon, CannonUpgrade(0, 2, 1, 0, 0));
    const HomelandPlayer base = Login();
    REQUIRE(base.platformarray_size() == 1);
    CHECK(base.platformarray(0).hl_cannondata(0).cannon().itemid() == ids::Cannon(0, 2));
    CHECK(CountOf(ids::Cannon(0, 1)) == 2);
    const int64_t gold = Gold();
    // The constructor's clock is still set here, so this counts as a new request and not as a
    // resend. The slot now holds level 2, while one step up to level 2 needs a level 1 cannon
    // there.
    player.Refusal<PlaneTcp::RespHomelandUpgradeCannon>(PlaneTcp::HomelandUpgradeCannon, CannonUpgrade(0, 2, 1, 0, 0));
    CHECK(Gold() == gold);
}

TEST_CASE_FIXTURE(HomeOwner, "cannon upgrades that name no owned cannon or no level are refused and charge nothing") {
    struct Case {
        const char* what;
        PlaneTcp::ReqHomelandUpgradeCannon request;
    };
    // The levels, deck and slot are those of a valid upgrade; only the id is swapped for a
    // platform's, so the id alone is the reason to refuse.
    PlaneTcp::ReqHomelandUpgradeCannon platformId = CannonUpgrade(0, 2, 1, -1, -1);
    platformId.mutable_cannon()->set_itemid(ids::Platform(0));
    // Most cases bend one part of the valid request (0, 2, 1, -1, -1). The level case asks for 60
    // steps from level 1 to 61, so that its starting level is one the player does own.
    const Case cases[] = {
        {"no level added", CannonUpgrade(0, 2, 0, -1, -1)},
        {"a negative step", CannonUpgrade(0, 2, -5, -1, -1)},
        {"past the highest level", CannonUpgrade(0, 61, 60, -1, -1)},
        {"a kind not owned", CannonUpgrade(1, 2, 1, -1, -1)},
        {"a row past the table", CannonUpgrade(900, 2, 1, -1, -1)},
        {"a deck past the base", CannonUpgrade(0, 2, 1, 7, 0)},
        {"an empty slot", CannonUpgrade(0, 2, 1, 0, 3)},
        {"not a cannon", platformId},
    };
    const int64_t gold = Gold();
    for (const Case& entry : cases) {
        CAPTURE(entry.what);
        player.Refusal<PlaneTcp::RespHomelandUpgradeCannon>(PlaneTcp::HomelandUpgradeCannon,
                                                            PlaneTcp::ReqHomelandUpgradeCannon(entry.request));
    }
    CHECK(Gold() == gold);
    CHECK(CountOf(ids::Cannon(0, 1)) == 2);

    // Short of gold: nothing is taken.
    server.Fund(player.uuid,
                [](backend::Ledger& ledger) { ledger.Spend(Holding::eGold, 0, ledger.Balance(Holding::eGold)); });
    // Two steps would cost 550 gold and 2 pieces of material. The checks below make sure that the
    // material and the cannon are not taken when the gold fails.
    player.Refusal<PlaneTcp::RespHomelandUpgradeCannon>(PlaneTcp::HomelandUpgradeCannon,
                                                        CannonUpgrade(0, 3, 2, -1, -1));
    CHECK(Fort() == kFort);
    CHECK(CountOf(ids::Cannon(0, 1)) == 2);
}

TEST_CASE_FIXTURE(HomeOwner, "a platform and a guardian are raised from their stored level, on their deck too") {
    PlaneTcp::ReqHomelandUpgradePlatform platform;
    platform.mutable_platform()->set_itemid(ids::Platform(0));
    // Unlike a cannon's request, this one names only the level wanted; the steps to pay are
    // counted from the stored level, here 1 to 3.
    platform.mutable_platform()->set_level(3);
    const auto reply = player.Get<PlaneTcp::RespHomelandUpgradePlatform>(
        PlaneTcp::HomelandUpgradePlatform, PlaneTcp::ReqHomelandUpgradePlatform(platform));
    // The first step costs 400 gold and the second 250 more, 1050 in all; the two steps together
    // take 4 pieces of material.
    const int64_t cost = (400) + (400 + 250);
    CHECK(Gold() == startGold - cost);
    CHECK(Fort() == kFort - 4);
    // The new totals of a platform upgrade come under `reduce`, where a cannon upgrade has them
    // under `increase`.
    CHECK(reply.reduce().gold() == startGold - cost);
    REQUIRE(reply.reduce().platformarray_size() == 1);
    CHECK(reply.reduce().platformarray(0).level() == 3);
    // The platform on the deck shows the new level too, though the request named no deck.
    CHECK(Login().platformarray(0).platform().level() == 3);
    // Asked again it raises nothing: the stored level is the one asked for.
    player.Refusal<PlaneTcp::RespHomelandUpgradePlatform>(PlaneTcp::HomelandUpgradePlatform,
                                                          PlaneTcp::ReqHomelandUpgradePlatform(platform));
    CHECK(Gold() == startGold - cost);

    // A guardian that the player does not own cannot be raised.
    PlaneTcp::ReqHomelandUpgradeBoss boss;
    boss.mutable_boss()->set_itemid(ids::Boss(0));
    boss.mutable_boss()->set_level(2);
    player.Refusal<PlaneTcp::RespHomelandUpgradeBoss>(PlaneTcp::HomelandUpgradeBoss,
                                                      PlaneTcp::ReqHomelandUpgradeBoss(boss));
}

TEST_CASE_FIXTURE(HomeOwner, "a dismantled cannon gives its goods and what its levels cost, and leaves its slot") {
    PutInStore(ids::Cannon(0, 3), 1);
    PlaneTcp::ReqHomelandDecomposeCannon stored;
    stored.mutable_cannon()->set_itemid(ids::Cannon(0, 3));
    stored.set_platformid(-1);
    stored.set_equipindex(-1);
    const auto reply = player.Get<PlaneTcp::RespHomelandDecomposeCannon>(PlaneTcp::HomelandDecomposeCannon,
                                                                         PlaneTcp::ReqHomelandDecomposeCannon(stored));
    // The light cannon's own two pieces of material, and the two steps' material.
    const int64_t refund = 2 + CannonSteps(1, 3).second;
    CHECK(Fort() == kFort + refund);
    REQUIRE(reply.reduce().goods_size() == 1);
    // The two lists differ in meaning: `reduce` holds the new total, 1004, and `increase` the 4
    // pieces gained.
    CHECK(reply.reduce().goods(0).count() == kFort + refund);
    CHECK(reply.increase().goods(0).count() == refund);
    CHECK(CountOf(ids::Cannon(0, 3)) == 0);
    // The only cannon of this id is gone, so asking again must not pay the refund a second time.
    player.Refusal<PlaneTcp::RespHomelandDecomposeCannon>(PlaneTcp::HomelandDecomposeCannon,
                                                          PlaneTcp::ReqHomelandDecomposeCannon(stored));

    PlaneTcp::ReqHomelandDecomposeCannon placed;
    placed.mutable_cannon()->set_itemid(ids::Cannon(0, 1));
    placed.set_platformid(0);
    placed.set_equipindex(0);
    const auto off = player.Get<PlaneTcp::RespHomelandDecomposeCannon>(PlaneTcp::HomelandDecomposeCannon,
                                                                       PlaneTcp::ReqHomelandDecomposeCannon(placed));
    REQUIRE(off.platformarray_size() == 1);
    // The slot's entry is removed, not left behind with an empty cannon, both in this answer and
    // at the next login.
    CHECK(off.platformarray(0).hl_cannondata_size() == 0);
    CHECK(Login().platformarray(0).hl_cannondata_size() == 0);
    // The store holds two cannons of the same id as the placed one; taking from the store by id
    // would make this 1.
    CHECK(CountOf(ids::Cannon(0, 1)) == 2);

    // The highest grade is kept whole.
    PutInStore(ids::Cannon(4, 1), 1);
    PlaneTcp::ReqHomelandDecomposeCannon orange;
    orange.mutable_cannon()->set_itemid(ids::Cannon(4, 1));
    orange.set_platformid(-1);
    player.Refusal<PlaneTcp::RespHomelandDecomposeCannon>(PlaneTcp::HomelandDecomposeCannon, std::move(orange));
    CHECK(CountOf(ids::Cannon(4, 1)) == 1);
}

TEST_CASE_FIXTURE(HomeOwner, "three cannons of a kind forge into the next kind at the highest of their levels") {
    PutInStore(ids::Cannon(0, 5), 1);
    PutInStore(ids::Cannon(0, 7), 1);
    const auto group = [](uint32_t a, uint32_t b, uint32_t c) {
        CannonCompositeGroup forge;
        forge.mutable_cannon1()->set_itemid(a);
        forge.mutable_cannon2()->set_itemid(b);
        forge.mutable_cannon3()->set_itemid(c);
        return forge;
    };
    PlaneTcp::ReqCompositeCannon request;
    *request.add_cannoncompositearray() = group(ids::Cannon(0, 7), ids::Cannon(0, 5), ids::Cannon(0, 1));
    const auto reply =
        player.Get<PlaneTcp::RespCompositeCannon>(PlaneTcp::CompositeCannon, PlaneTcp::ReqCompositeCannon(request));
    REQUIRE(reply.increase().cannonarray_size() == 1);
    // Three cannons of kind 0 at levels 7, 5 and 1 give one of kind 1 at level 7, the highest of
    // the three; the levels are not added up.
    CHECK(reply.increase().cannonarray(0).itemid() == ids::Cannon(1, 7));
    CHECK(reply.increase().cannonarray(0).count() == 1);
    // The new count of every id touched, those used up included.
    CHECK(reply.change().cannonarray_size() == 4);
    CHECK(CountOf(ids::Cannon(0, 7)) == 0);
    CHECK(CountOf(ids::Cannon(0, 1)) == 1);
    CHECK(CountOf(ids::Cannon(1, 7)) == 1);

    // A unit may serve one group only, kinds may not mix, and a group needs three.
    PlaneTcp::ReqCompositeCannon twice;
    // With two at level 2 and one left at level 1, either group could be forged alone. Together
    // they need four and two, so the units must be counted over the whole request.
    PutInStore(ids::Cannon(0, 2), 2);
    *twice.add_cannoncompositearray() = group(ids::Cannon(0, 2), ids::Cannon(0, 2), ids::Cannon(0, 1));
    *twice.add_cannoncompositearray() = group(ids::Cannon(0, 2), ids::Cannon(0, 2), ids::Cannon(0, 1));
    player.Refusal<PlaneTcp::RespCompositeCannon>(PlaneTcp::CompositeCannon, std::move(twice));
    PlaneTcp::ReqCompositeCannon mixed;
    *mixed.add_cannoncompositearray() = group(ids::Cannon(0, 2), ids::Cannon(0, 2), ids::Cannon(1, 7));
    // The kind 1 cannon is the one forged above, so each unit named is owned and only the mix of
    // kinds is wrong.
    player.Refusal<PlaneTcp::RespCompositeCannon>(PlaneTcp::CompositeCannon, std::move(mixed));
    PlaneTcp::ReqCompositeCannon shortGroup;
    CannonCompositeGroup two = group(ids::Cannon(0, 2), ids::Cannon(0, 2), 0);
    // Clears the field, so the third cannon is absent and not merely present with id 0.
    two.clear_cannon3();
    *shortGroup.add_cannoncompositearray() = two;
    player.Refusal<PlaneTcp::RespCompositeCannon>(PlaneTcp::CompositeCannon, std::move(shortGroup));
    // Checked after all three refusals: a refused request uses up nothing, not even for a first
    // group that could have been forged.
    CHECK(CountOf(ids::Cannon(0, 2)) == 2);
}

TEST_CASE_FIXTURE(HomeOwner, "a platform is bought once at its table's price, and only for a price") {
    // Row 3 is sold for gems; rows 1 and 2 open with the ladder score.
    server.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eDiamond, 0, 5000); });
    const int64_t gems = player.Holdings().Gems();
    PlaneTcp::ReqUnlockHomelandPlatform buy;
    buy.set_platformid(3);
    const auto reply = player.Get<PlaneTcp::RespUnlockHomelandPlatform>(PlaneTcp::UnlockHomelandPlatform,
                                                                        PlaneTcp::ReqUnlockHomelandPlatform(buy));
    CHECK(player.Holdings().Gems() == gems - 4000);
    // The reply carries the gems left after the price of 4000, not the price itself.
    CHECK(reply.change().diamond() == gems - 4000);
    REQUIRE(reply.homeplatformarray_size() == 1);
    CHECK(reply.homeplatformarray(0).itemid() == ids::Platform(3));
    CHECK(reply.homeplatformarray(0).count() == 1);
    // The starter platform and the one just bought.
    CHECK(player.LoginRecord().homeplatformarray_size() == 2);

    player.Refusal<PlaneTcp::RespUnlockHomelandPlatform>(PlaneTcp::UnlockHomelandPlatform,
                                                         PlaneTcp::ReqUnlockHomelandPlatform(buy));
    CHECK(player.Holdings().Gems() == gems - 4000);
    // Rows 1 and 2 exist but have no price to pay, and -1 and 40 try numbers outside the rows on
    // sale; neither may be given away for nothing.
    for (const int row : {1, 2, -1, 40}) {
        CAPTURE(row);
        PlaneTcp::ReqUnlockHomelandPlatform other;
        other.set_platformid(row);
        player.Refusal<PlaneTcp::RespUnlockHomelandPlatform>(PlaneTcp::UnlockHomelandPlatform, std::move(other));
    }
    // A guardian for gems, short of them.
    PlaneTcp::ReqUnlockHomelandBoss boss;
    boss.set_bossid(2);
    player.Refusal<PlaneTcp::RespUnlockHomelandBoss>(PlaneTcp::UnlockHomelandBoss, std::move(boss));
}
