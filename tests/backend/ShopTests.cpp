/*
 * Plays shop, lucky wheel and free reward requests against a backend through the StoreRig fixture.
 * A test grants what the player needs, sends a request, and compares the reply with the balance
 * the ledger then holds. Get stands where a reply is due, and Refusal where an error code is. The
 * player starts with 700 gold, so expected gold totals begin from that figure. Time limits are
 * tested by running the game's clock on, not by waiting.
 */
#include <algorithm>
#include <array>
#include <map>

#include "backend/StoreRig.h"
#include "backend/handlers/ItemRows.h"
#include "data/Tables.h"
#include "data/rules/LuckyWheelGold.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"
#include "tables/GemShelf.h"

using backend::Holding;

namespace {

// 110070, just outside the span of real badges from 110062 to 110068, so an offer handed out under
// its own id does not pass AreBadges.
constexpr uint32_t kRandomBadges = 11 * 10000 + 70;
constexpr uint32_t kFirstBadge = 11 * 10000 + 62;
constexpr uint32_t kLastBadge = 11 * 10000 + 68;

/// What was bought are pilot badges, which a random badges offer becomes.
bool AreBadges(const RewardItems& goods) {
    // The size test is needed because all_of holds for an empty list, and a purchase that brought
    // nothing would then count as badges.
    return goods.goods_size() > 0 && std::ranges::all_of(goods.goods(), [](const GoodsItem& item) {
               return item.itemid() >= kFirstBadge && item.itemid() <= kLastBadge;
           });
}

// Adds up the rows of a reward, since a batch of rolled badges can be spread over several item
// ids.
uint32_t TotalOf(const RewardItems& goods) {
    uint32_t total = 0;
    for (const GoodsItem& item : goods.goods()) total += item.count();
    return total;
}

PlaneTcp::ReqBuyEnergy Stamina(uint32_t mode) {
    PlaneTcp::ReqBuyEnergy request;
    request.set_modeindex(mode);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig,
                  "gold is bought for the offer's gems, with idle gold of the furthest stage, whatever is asked") {
    // Exactly the price of one pack: the first purchase leaves 0 gems, and the second is refused
    // with 1002 for that reason.
    Grant(Holding::eDiamond, 0, 30);
    PlaneTcp::ReqBuyGoldOnStore request;
    request.set_goodsindex(0);
    // A count far above what the pack gives; the reply must still come to 700 + 960 + 200 = 1860.
    request.set_goldcount(99'999'999);
    const auto reply = Get<PlaneTcp::RespBuyGoldOnStore>(std::move(request));
    CHECK(reply.diamond() == 0);
    // The first stage brings 120 gold an hour: eight hours of it, and the pack's own 200.
    CHECK(reply.gold() == 700 + 960 + 200);
    PlaneTcp::ReqBuyGoldOnStore again;
    again.set_goodsindex(0);
    CHECK(Refusal<PlaneTcp::RespBuyGoldOnStore>(std::move(again)) == 1002);
    CHECK(Balance(Holding::eGold) == 700 + 960 + 200);
}

TEST_CASE_FIXTURE(StoreRig, "stamina for gems is sold once a day, and adverts give less, a few times a day") {
    Grant(Holding::eDiamond, 0, 200);
    // The stamina held at the start is not known here, so it is worked back from the first advert,
    // which adds 5. The 25 in the next check is that 5 and the 20 bought for gems.
    const int64_t before = Get<PlaneTcp::RespBuyEnergy>(Stamina(1)).energycount() - 5;
    CHECK(Get<PlaneTcp::RespBuyEnergy>(Stamina(0)).energycount() == before + 25);
    CHECK(Refusal<PlaneTcp::RespBuyEnergy>(Stamina(0)) == 1006);
    CHECK(Balance(Holding::eDiamond) == 100);
    // The advert above was the first of the day, so these four make five, and the sixth is
    // refused.
    for (int advert = 2; advert <= 5; ++advert) Get<PlaneTcp::RespBuyEnergy>(Stamina(1));
    CHECK(Refusal<PlaneTcp::RespBuyEnergy>(Stamina(1)) == 1006);
    // A different code from the daily limit's 1006, so the two reasons for refusal stay apart.
    CHECK(Refusal<PlaneTcp::RespBuyEnergy>(Stamina(2)) == 1004);

    game.RunSeconds(24 * 3600);
    CHECK(Balance(Holding::eDiamond) == 100);
    // The new day opens the gem purchase again at the same price: 200 gems pay for two days at 100
    // each.
    Get<PlaneTcp::RespBuyEnergy>(Stamina(0));
    CHECK(Balance(Holding::eDiamond) == 0);
}

TEST_CASE_FIXTURE(StoreRig, "the hourly gem shop ends in the future, and sells each offer once") {
    const auto shop = Get<PlaneTcp::RespGetDiamondHourlyShop>(PlaneTcp::ReqGetDiamondHourlyShop()).diamondshop();
    REQUIRE(shop.shopcontentarray_size() > 0);
    // The shop's end is in seconds and the clock in milliseconds, hence the factor.
    CHECK(shop.endtimestamp() * 1000 > game.Clock().UtcMillis());
    Grant(Holding::eDiamond, 0, 10'000);
    PlaneTcp::ReqBuyDiamondHourlyShop buy;
    buy.set_shopversion(shop.version());
    buy.set_buyindex(0);
    // Sends a copy, because the same request is repeated below and then altered for the version
    // check.
    const auto bought = Get<PlaneTcp::RespBuyDiamondHourlyShop>(PlaneTcp::ReqBuyDiamondHourlyShop(buy));
    CHECK(bought.diamondshop().shopcontentarray(0).isgot());
    CHECK(bought.increase().goods(0).count() == shop.shopcontentarray(0).shopcount());
    CHECK(Balance(Holding::eGoods, bought.increase().goods(0).itemid()) == shop.shopcontentarray(0).shopcount());
    CHECK(Refusal<PlaneTcp::RespBuyDiamondHourlyShop>(PlaneTcp::ReqBuyDiamondHourlyShop(buy)) == 1005);
    // A stale version with an offer not yet bought: had index 0 been kept, the refusal could have
    // come from the offer being sold already.
    buy.set_shopversion(shop.version() - 1);
    buy.set_buyindex(1);
    CHECK(Refusal<PlaneTcp::RespBuyDiamondHourlyShop>(std::move(buy)) == 1006);
}

TEST_CASE_FIXTURE(
    StoreRig, "random pilot badges of the hourly gem shop are handed out as badges, and the ledger holds the same") {
    Grant(Holding::eDiamond, 0, 1'000'000);
    // Totals by item id over the hours, since the same goods may turn up in several offers and the
    // ledger holds one sum for them.
    std::map<uint32_t, int64_t> handed;
    bool badges = false;
    // The stock differs from hour to hour, so up to 48 shops are bought out until badges turn up.
    // The loop also ends if the raw random id is handed out, which the checks below then report.
    for (int hour = 0; hour < 48 && !badges && !handed.contains(kRandomBadges); ++hour) {
        if (hour > 0) game.RunSeconds(3600);
        const auto shop = Get<PlaneTcp::RespGetDiamondHourlyShop>(PlaneTcp::ReqGetDiamondHourlyShop()).diamondshop();
        for (int index = 0; index < shop.shopcontentarray_size(); ++index) {
            PlaneTcp::ReqBuyDiamondHourlyShop buy;
            buy.set_shopversion(shop.version());
            buy.set_buyindex(index);
            const auto bought = Get<PlaneTcp::RespBuyDiamondHourlyShop>(std::move(buy));
            for (const GoodsItem& item : bought.increase().goods()) handed[item.itemid()] += item.count();
            badges = badges || AreBadges(bought.increase());
        }
    }
    CHECK_FALSE(handed.contains(kRandomBadges));
    CHECK(badges);
    // Compares whole balances with what was handed out, which relies on the player having none of
    // these goods at the start.
    for (const auto& [itemId, count] : handed) {
        CAPTURE(itemId);
        CHECK(Balance(Holding::eGoods, itemId) == count);
    }
    CHECK(Balance(Holding::eGoods, kRandomBadges) == 0);
}

TEST_CASE_FIXTURE(StoreRig, "the lucky wheel books the prize of the slot that it draws, and turns free once a day") {
    PlaneTcp::ReqGetLuckyWheelReward spin;
    spin.set_wheeltype(0);
    spin.set_turnmode(0);
    // Names slot 3, but the prize is looked up by the index in the reply, as the server draws the
    // slot itself.
    spin.set_index(3);
    const auto reply = Get<PlaneTcp::RespGetLuckyWheelReward>(PlaneTcp::ReqGetLuckyWheelReward(spin));
    constexpr std::array<int64_t, 6> kGold = {100, 200, 300, 500, 800, 1500};
    // Must stop the test when it fails, because the index is used to read the array straight
    // after.
    REQUIRE(reply.index() < kGold.size());
    CHECK(reply.increase().gold() == kGold[reply.index()]);
    CHECK(Balance(Holding::eGold) == 700 + kGold[reply.index()]);
    CHECK(Refusal<PlaneTcp::RespGetLuckyWheelReward>(PlaneTcp::ReqGetLuckyWheelReward(spin)) == 1006);
    spin.set_turnmode(1);
    CHECK(Refusal<PlaneTcp::RespGetLuckyWheelReward>(std::move(spin)) == 1004);
}

TEST_CASE_FIXTURE(StoreRig, "the wheel for a video books the gold of the stage flown, up to the frontier") {
    // With chapter 3 in the record, stage index 4 is the last that pays: the loop below flies it,
    // and index 5 is refused with 1007.
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(3); });
    const auto spin = [](uint32_t slot, uint32_t stage) {
        PlaneTcp::ReqGetLuckyWheelReward request;
        request.set_wheeltype(2);
        request.set_turnmode(2);
        request.set_index(slot);
        request.set_curstageindex(stage);
        return request;
    };
    // As the wheel lays its slots out: 200 more a slot and a stage, from 400 at the third slot of the first stage; the
    // last three slots pay gems. The slot is the server's draw, whatever the request names.
    constexpr std::array<int64_t, 6> kGems = {0, 0, 0, 5, 10, 20};
    // Running totals, carried through the turns so that the ledger is checked after each one and
    // again after the refusals.
    int64_t gold = Balance(Holding::eGold);
    int64_t gems = Balance(Holding::eDiamond);
    for (const uint32_t stage : {4U, 0U, 1U, 4U}) {
        CAPTURE(stage);
        const auto reply = Get<PlaneTcp::RespGetLuckyWheelReward>(spin(5, stage));
        REQUIRE(reply.index() < kGems.size());
        const int slot = static_cast<int>(reply.index());
        // Slots 0 to 2 pay gold that depends on the stage, and the others gems alone. Slot 4, for
        // example, gives 0 gold and 10 gems at whichever stage is flown.
        const int64_t won = slot <= 2 ? lucky_wheel::VideoGold(slot, static_cast<int>(stage)) : 0;
        CHECK(reply.increase().gold() == won);
        CHECK(reply.increase().diamond() == kGems[slot]);
        // The check also moves the running total on, so taking it out would upset the comparisons
        // of later turns.
        CHECK(Balance(Holding::eGold) == (gold += won));
        CHECK(Balance(Holding::eDiamond) == (gems += kGems[slot]));
    }
    // A stage past the one being fought for pays nothing, nor does a turn that neither a ticket nor an advert paid.
    CHECK(Refusal<PlaneTcp::RespGetLuckyWheelReward>(spin(2, 5)) == 1007);
    PlaneTcp::ReqGetLuckyWheelReward free = spin(5, 4);
    free.set_turnmode(0);
    CHECK(Refusal<PlaneTcp::RespGetLuckyWheelReward>(std::move(free)) == 400);
    CHECK(Balance(Holding::eGold) == gold);
    CHECK(Balance(Holding::eDiamond) == gems);
}

TEST_CASE_FIXTURE(StoreRig, "the gem wheel, which does not run, is priced at nothing rather than refused") {
    CHECK(Get<PlaneTcp::RespInitGemWheel>(PlaneTcp::ReqInitGemWheel()).consumegem() == 0);
}

TEST_CASE_FIXTURE(StoreRig, "the hourly gem shop's free shelf costs nothing, and every other offer costs gems") {
    const auto shop = Get<PlaneTcp::RespGetDiamondHourlyShop>(PlaneTcp::ReqGetDiamondHourlyShop()).diamondshop();
    Grant(Holding::eDiamond, 0, 100'000);
    for (int index = 0; index < shop.shopcontentarray_size(); ++index) {
        const auto& offer = shop.shopcontentarray(index);
        CAPTURE(offer.shoptype());
        // Read anew before each purchase, so that the price of this offer alone decides the
        // comparison below.
        const int64_t gems = Balance(Holding::eDiamond);
        PlaneTcp::ReqBuyDiamondHourlyShop buy;
        buy.set_shopversion(shop.version());
        buy.set_buyindex(index);
        const auto bought = Get<PlaneTcp::RespBuyDiamondHourlyShop>(std::move(buy));
        if (AreBadges(bought.increase())) {
            // Rolled badges are held to the offer's count as an upper bound over their rows; other
            // goods arrive as a first row with the exact count.
            CHECK(TotalOf(bought.increase()) <= offer.shopcount());
        } else {
            CHECK(bought.increase().goods(0).count() == offer.shopcount());
        }
        // Type 3 is the free shelf: buying from it must leave the gems as they were.
        if (offer.shoptype() == 3) {
            CHECK(Balance(Holding::eDiamond) == gems);
        } else {
            CHECK(Balance(Holding::eDiamond) < gems);
        }
        CHECK(bought.diamond() == Balance(Holding::eDiamond));
    }
}

namespace {

// No call here passes a gold count, so requests carry 0 and the gold paid is the server's own sum.
PlaneTcp::ReqDailyShopVideoReward FreeReward(uint32_t type, bool ticket, uint32_t gold = 0) {
    PlaneTcp::ReqDailyShopVideoReward request;
    request.set_typeindex(type);
    request.set_isuseticket(ticket);
    request.set_goldcount(gold);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig, "the shop's free gems and gold come once a day each, for an advert or a ticket") {
    constexpr int64_t kTicket = backend::GoodsKey(backend::ItemRow::eMovieTicket);
    CHECK(Person().shopvideorewardgems() == 30);
    CHECK_FALSE(Person().isdailydiamondgot());

    const auto gems = Get<PlaneTcp::RespDailyShopVideoReward>(FreeReward(0, false));
    CHECK(gems.increase().diamond() == 30);
    // Gems and gold are tracked apart: claiming the one must leave the other open.
    CHECK(gems.isdailydiamondgot());
    CHECK_FALSE(gems.isdailygoldgot());
    CHECK(Refusal<PlaneTcp::RespDailyShopVideoReward>(FreeReward(0, false)) == 1006);
    CHECK(Balance(Holding::eDiamond) == 30);

    // Gold for a ticket: without one, nothing is claimed.
    CHECK(Refusal<PlaneTcp::RespDailyShopVideoReward>(FreeReward(1, true)) == 1004);
    // Two tickets, so that the one left over shows that a claim takes one and not the whole stock.
    Grant(Holding::eGoods, kTicket, 2);
    const auto gold = Get<PlaneTcp::RespDailyShopVideoReward>(FreeReward(1, true));
    // The first gold pack's: eight hours of the first stage's 120 gold an hour, and its own 200.
    CHECK(gold.increase().gold() == 960 + 200);
    CHECK(gold.reduce().goods_size() == 1);
    CHECK(Balance(Holding::eGoods, kTicket) == 1);
    CHECK(Balance(Holding::eGold) == 700 + 960 + 200);
    CHECK(Person().isdailydiamondgot());
    CHECK(Person().isdailygoldgot());
    // There is no third kind of free reward, so type 2 is a bad request rather than a claim made
    // too often.
    CHECK(Refusal<PlaneTcp::RespDailyShopVideoReward>(FreeReward(2, false)) == 400);
}
