/*
 * Checks the marks and offers that draw a player's eye: the piggy bank, the loyalty card, the
 * total spending event and a gift pack described by remote text. The first three go through the
 * shared RedPoints, which reads clock, purchases, progress and counters from other managers, so
 * the tests set those by hand and then ask. The gift pack is parsed from its text into a value of
 * its own.
 */
#include <doctest/doctest.h>

#include "data/items/BaseItemData.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/PiggyBank.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/session/RedDotMarks.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Offers.pb.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

namespace {

std::shared_ptr<PiggyBankData> Bank(uint32_t payId, uint32_t gems, uint32_t most) {
    auto bank = std::make_shared<PiggyBankData>();
    bank->set_payid(payId);
    bank->set_curdiamond(gems);
    bank->set_maxdiamond(most);
    return bank;
}

}  // namespace

TEST_CASE("the piggy bank's gain is that of the same bank, never a wrapped loss, and a full bank is announced once") {
    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    RedPoints& points = Manager<RedPoints>();
    PiggyBank& piggy = Manager<PiggyBank>();
    struct Case {
        uint32_t payId;
        uint32_t gems;
        uint32_t gain;
    };
    // The first bank keeps the previous gain; then the same bank's difference; fewer gems is no gain.
    for (const Case c : {Case{239, 100, 0}, Case{239, 150, 50}, Case{239, 120, 0}, Case{240, 10, 0}}) {
        CAPTURE(c.gems);
        points.CheckPiggBank(Bank(c.payId, c.gems, 150));
        CHECK(piggy.mPiggAddDiamond == c.gain);
        CHECK(piggy.IsShowAddPiggAnimate() == (c.gain != 0));
        CHECK(points.mPigBankPayID_ == static_cast<int>(c.payId));
    }
    // Only the second row is full, with 150 of 150, hence a single entry.
    CHECK(host.tracked == std::vector<std::string>{"finish_piggy1"});

    Manager<PaymentHistory>().mIsTcpPiggCall = true;
    points.CheckPiggBank(Bank(240, 150, 150));
    CHECK(points.PiggBankShowMaxMark());
    // A null bank clears everything: the data is dropped, the pay id becomes -1 and the full mark
    // goes out.
    points.CheckPiggBank(nullptr);
    CHECK_FALSE(piggy.mPiggyBankData_);
    CHECK(points.mPigBankPayID_ == -1);
    CHECK_FALSE(points.PiggBankShowMaxMark());
}

TEST_CASE(
    "the loyalty card shows once the chests are open and the time is known, and its point waits for a paid-up "
    "player without both cards") {
    NewPlayer game;
    RedPoints& points = Manager<RedPoints>();
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    // The chests are open, but the clock has not been set yet, and that alone keeps the button
    // hidden.
    CHECK_FALSE(points.IsShowMonthCard().mIsShowButton_);
    Manager<Calendar>().mSyncTime_ = 1'772'452'800'000;
    Running<PlayerProgress>().mAchieveStage_ = 2;
    CHECK(points.IsShowMonthCard().mIsShowButton_);
    CHECK(points.IsShowMonthCard().mIsShowRedPoint_);
    Running<Purchases>().mCardVipGotTag_ = true;
    Running<Purchases>().mHonorCardVipGotTage_ = true;
    // Holding both cards takes away only the red point; the button stays.
    CHECK(points.IsShowMonthCard().mIsShowButton_);
    CHECK_FALSE(points.IsShowMonthCard().mIsShowRedPoint_);
}

TEST_CASE("a reached spending tier that is not claimed sets the mark; without an event the mark stays") {
    NewPlayer game;
    RedPoints& points = Manager<RedPoints>();
    // A reference to the shared flag, so what CheckTotalPayMark writes is visible here without
    // reading it again.
    bool& mark = Manager<RedDotMarks>().IsShowTotalPayMark;
    // Set beforehand, so that a mark left alone can be told from one that was cleared. The call
    // returns false all the same.
    mark = true;
    CHECK_FALSE(points.CheckTotalPayMark());
    CHECK(mark);

    auto event = std::make_shared<TotalPay>();
    for (int tier = 0; tier < 3; ++tier) event->add_totalpayrewards();
    Running<TimedOffers>().mTotalPayData = event;
    Running<PlayerProgress>().mAchieveStage_ = 2;
    EventCounters& counters = Manager<EventCounters>();
    // At 4.99 tiers 0 and 1 are reached and tier 2 is not. With only 0 claimed, tier 1 sets the
    // mark; once 1 is claimed too, the unclaimed tier 2 does not count.
    counters.mTotalPayUsd_ = 4.99f;
    counters.mTotalPayRewardGettedIndexs_ = {0};
    CHECK(points.CheckTotalPayMark());
    counters.mTotalPayRewardGettedIndexs_ = {0, 1};
    CHECK_FALSE(points.CheckTotalPayMark());
    CHECK_FALSE(mark);
}

TEST_CASE("a remote gift pack reads its pay id, its items and its times, and hours of gold are idle gold") {
    NewPlayer game;
    struct Case {
        std::string value;
        bool read;
        int items;
    };
    // In the first row two of three items survive: "x7,abc" is dropped without spoiling the pack.
    // The other rows are refused whole, for a false appear, a negative pay id, missing times,
    // items that are no array, and text that is no JSON.
    const std::vector<Case> cases{
        {R"({"appear":true,"payid":120,"times":1,"items":[{"item":"4,2h"},{"item":"5,300"},{"item":"x7,abc"}]})", true,
         2},
        {R"({"appear":false,"payid":120,"times":1,"items":[]})", false, 0},
        {R"({"appear":true,"payid":-1,"times":1,"items":[]})", false, 0},
        {R"({"appear":true,"payid":120,"items":[]})", false, 0},
        {R"({"appear":true,"payid":120,"times":1,"items":{}})", false, 0},
        {"not json", false, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.value);
        const auto pack = BehaviourOffers::ParseRemoteConfigurationGift(c.value);
        REQUIRE(pack.has_value() == c.read);
        if (!pack) continue;
        CHECK(pack->payId == 120);
        // The times field of the text ends up in onlyOnce.
        CHECK(pack->onlyOnce == 1);
        REQUIRE(pack->items.size() == static_cast<size_t>(c.items));
        CHECK(pack->items[0]->mDataIndex_ == 4);
        // The suffix h makes the 2 a number of hours, which is turned into an amount of gold;
        // hence a lower bound instead of an exact count. Without the suffix, "5,300" is taken
        // literally as 300.
        CHECK(pack->items[0]->mCount_ > 120);
        CHECK(pack->items[1]->mCount_ == 300);
    }
}
