/*
 * Events that track what the player spends or has bought keep their numbers in EventCounters, tied
 * to one run of the event by its start time. A record for a known run brings the server's numbers,
 * and a new start time resets them. Without the server, Storage does the counting itself as items
 * are consumed. The running offers are held in OfferLists, and a null or ended one is removed from
 * there. The server flag is static, so a case that switches it off switches it on again at its
 * end.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "game/sync/IdleGold.h"

#include "game/offers/EventCounters.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/DelayedActions.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/OfferLists.h"
#include "game/sync/TimedEventChecks.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Offers.pb.h"
#include "support/game/NewPlayer.h"

namespace {

constexpr uint64_t kNow = TestEngine::kStartUtcMillis;
constexpr uint64_t kHour = 3'600'000;

// All runs end an hour from now and carry the same five numbers, each different from the rest, so
// a value copied into the wrong counter shows up.
std::shared_ptr<Rebate> RebateRun(uint64_t id, uint64_t start) {
    auto rebate = std::make_shared<Rebate>();
    rebate->set_rebateid(id);
    rebate->set_starttime(start);
    rebate->set_endtime(kNow + kHour);
    rebate->set_goldperhour(90);
    rebate->set_comsumedgem(40);
    rebate->set_consumedgold(500);
    rebate->set_consumedequipmt(6);
    rebate->set_consumedplanemt(2);
    return rebate;
}

// Listed in the order in which RebateRun sets them, so its numbers read back as 90, 40, 500, 6, 2.
std::vector<int> Spending() {
    const EventCounters& counters = Manager<EventCounters>();
    return {counters.mRebateGoldPerHour_, counters.mRebateComsumedGem_, counters.mRebateConsumedGold_,
            counters.mRebateConsumedEquipMt_, counters.mRebateConsumedPlaneMt_};
}

}  // namespace

TEST_CASE("a rebate's spending belongs to its run: a new run starts from nothing, a known one takes the server's") {
    NewPlayer game;
    const SaveWatch saves;
    TimedEventChecks& checks = Running<TimedEventChecks>();
    EventCounters& counters = Manager<EventCounters>();
    const uint64_t start = kNow - kHour;
    const RefreshWatch popUp("CheckToAutoPopRebate");
    const RefreshWatch redraw("CheckRebateData");

    // The id that seeds the key differs from the start time, so the first sight is a new run.
    checks.CheckRebateData(RebateRun(5, start), true);
    // The stored key is the start time, not the rebate id of 5.
    CHECK(counters.mRebateId_ == static_cast<int64_t>(start));
    // A new run pays back the idle gold rate of an hour, plus one a minute, and has spent nothing yet.
    const int idleHour = static_cast<int>(std::ceil((Running<IdleGold>().GetTimeCollecGoldVal(false) + 1.f) * 60.f));
    // An idle rate of 0 would give exactly ceil((0 + 1) * 60) = 60, so more than 60 shows that the
    // rate really enters the sum.
    CHECK(idleHour > 60);
    CHECK(Spending() == std::vector{idleHour, 0, 0, 0, 0});
    // The same start time again, so the run is now known and the server's five numbers replace the
    // fresh ones.
    checks.CheckRebateData(RebateRun(5, start), false);
    CHECK(Spending() == std::vector{90, 40, 500, 6, 2});
    CHECK(Running<OfferLists>().mRebateData);
    CHECK(Manager<DelayedActions>().HasDelayEvent("RebateData"));
    // Each of the two calls saves once and redraws once, but only the first, which passed true,
    // asks for the pop-up.
    CHECK(saves.Sections() == std::vector{ArchiveSection::eRebate, ArchiveSection::eRebate});
    CHECK(popUp.Texts().size() == 1);
    CHECK(redraw.Texts().size() == 2);

    // A start time of 0 is enough to have the offer removed, although its end is still an hour
    // away. The screen is redrawn for that as well.
    auto ended = RebateRun(5, 0);
    checks.CheckRebateData(ended, false);
    CHECK_FALSE(Running<OfferLists>().mRebateData);
    CHECK(redraw.Texts().size() == 3);

    // Without the server, the record's numbers stand, whatever the key.
    *SessionFlags::IsUseTcp = false;
    // This start time differs from the stored key, which would mean a new run with the server.
    // Here the numbers are not reset and the key stays.
    checks.CheckRebateData(RebateRun(8, kNow - 2 * kHour), false);
    CHECK(Spending() == std::vector{90, 40, 500, 6, 2});
    CHECK(counters.mRebateId_ == static_cast<int64_t>(start));
    *SessionFlags::IsUseTcp = true;
}

TEST_CASE("the self-service shop's bought counts are taken for a known run only") {
    NewPlayer game;
    TimedEventChecks& checks = Running<TimedEventChecks>();
    EventCounters& counters = Manager<EventCounters>();
    auto shop = std::make_shared<SelfServicShop>();
    // The id equals the start time, so even the first sight counts as a known run and its bought
    // counts are taken.
    shop->set_shopid(kNow - kHour);
    shop->set_starttime(kNow - kHour);
    shop->set_endtime(kNow + kHour);
    for (const int bought : {2, 0, 1}) shop->add_itemboughttimes(bought);
    const SaveWatch saves;
    const RefreshWatch redraw("RefreshSelfServiceShop");

    checks.CheckSelfServiceData(shop);
    CHECK(counters.mSelfServiceShopBoughtTimes_ == std::vector{2, 0, 1});
    CHECK(saves.Saw(ArchiveSection::eSelfServiceShop));
    CHECK(Manager<DelayedActions>().HasDelayEvent("SelfServiceShopData"));

    // Only the start time moves, and the id stays. That makes it a new run: the counts 2, 0, 1 are
    // dropped and the new start becomes the key.
    shop->set_starttime(kNow - 1000);
    checks.CheckSelfServiceData(shop);
    CHECK(counters.mSelfServiceShopBoughtTimes_.empty());
    CHECK(counters.mSelfServiceShopId_ == static_cast<int64_t>(kNow - 1000));
    checks.CheckSelfServiceData(nullptr);
    CHECK_FALSE(Running<OfferLists>().mSelfServiceShopData);
    // One redraw for each of the three calls, the null one included, so the screen can also take
    // the shop away.
    CHECK(redraw.Texts() == std::vector<std::string>(3));
}

TEST_CASE("the cards held before a list of activities arrives are noted first") {
    NewPlayer game;
    MonthCards& cards = Manager<MonthCards>();
    // Even an empty list notes the cards, and each call notes them afresh.
    Running<ActivitySchedule>().CheckActivities({});
    CHECK_FALSE(cards.mIsSuperMonthCardBeforeActivitesUpdate);
    CHECK_FALSE(cards.mIsHonorCardBeforeActivitesUpdate);

    // Any date but 0 is enough for the card to count as held. The honor card alone sets only its
    // own mark.
    cards.mHonorCardFoeverPurchaseDate_ = 1;
    Running<ActivitySchedule>().CheckActivities({});
    CHECK_FALSE(cards.mIsSuperMonthCardBeforeActivitesUpdate);
    CHECK(cards.mIsHonorCardBeforeActivitesUpdate);

    // Now both dates are set, and the other mark follows.
    cards.mDiscountsCardFoeverPurchaseDate_ = 1;
    Running<ActivitySchedule>().CheckActivities({});
    CHECK(cards.mIsSuperMonthCardBeforeActivitesUpdate);
}

TEST_CASE("without the server, what is spent during a rebate run is counted by its kind") {
    NewPlayer game;
    *SessionFlags::IsUseTcp = false;
    // Placed directly into the list without going through CheckRebateData, so the counters are not
    // filled from the record and start at 0.
    Running<OfferLists>().mRebateData = RebateRun(1, kNow - kHour);
    EventCounters& counters = Manager<EventCounters>();
    const SaveWatch saves;
    Storage& storage = Running<Storage>();
    storage.ConsumeStorageItem(ItemType::eGold, 100, true);
    NewPlayer::Give(ItemType::eMaterialChip, 10);
    storage.ConsumeStorageItem(ItemType::eMaterialChip, 4, true);
    // A kind that no rebate counter stands for. Consuming it must not cause a rebate save, which
    // is why two are expected after three purchases: one for the gold and one for the chips.
    NewPlayer::Give(ItemType::eKeyGood, 2);
    storage.ConsumeStorageItem(ItemType::eKeyGood, 1, true);
    CHECK(counters.mRebateConsumedGold_ == 100);
    CHECK(counters.mRebateConsumedEquipMt_ == 4);
    CHECK(std::ranges::count(saves.Sections(), ArchiveSection::eRebate) == 2);

    // The end is now the present moment, and spending at that moment no longer counts: the gold
    // stays at 100, not 200.
    Running<OfferLists>().mRebateData->set_endtime(kNow);
    storage.ConsumeStorageItem(ItemType::eGold, 100, true);
    CHECK(counters.mRebateConsumedGold_ == 100);
    *SessionFlags::IsUseTcp = true;
}
