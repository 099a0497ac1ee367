/*
 * Checks the records of recent spending and of the choices made in the monthly gifts. Payments and
 * ad counts go into maps keyed by time, which lose old entries as the calendar is moved on. The
 * gift choices are written to a text in ArchiveData and read back from it. The gifts' buy times
 * live in PersonFields but travel in the same text, so both places are reset before it is loaded.
 */
#include <doctest/doctest.h>

#include "data/shop/NewComerSign.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/Calendar.h"
#include "game/sync/PersonFields.h"
#include "save/files/ArchiveData.h"
#include "support/game/NewPlayer.h"

namespace {

constexpr uint64_t kNoonSeconds = 1'772'452'800;
constexpr uint64_t kDaySeconds = 86'400;

// The calendar counts milliseconds while the records' keys are seconds, hence the factor.
void At(uint64_t seconds) {
    Manager<Calendar>().mSyncTime_ = seconds * 1000;
}

}  // namespace

TEST_CASE("a day's payments share one entry, and entries older than thirty days go") {
    NewPlayer game;
    SpendingRecords& records = Manager<SpendingRecords>();
    At(kNoonSeconds);
    records.AddMonthPayTimeStamp(4.99f);
    At(kNoonSeconds + 3600);
    records.AddMonthPayTimeStamp(1.f);
    REQUIRE(records.mMonthPayTimeStampDic_.size() == 1);
    // The entry keeps the first payment's time as its key; the payment an hour later only adds to
    // the sum, 4.99 + 1 = 5.99.
    CHECK(records.mMonthPayTimeStampDic_.begin()->first == kNoonSeconds);
    CHECK(records.mMonthPayTimeStampDic_.begin()->second == doctest::Approx(5.99f));

    // A report only changes nothing but the age of what it holds.
    At(kNoonSeconds + 30 * kDaySeconds);
    // A negative amount adds no entry but still clears out old ones: at exactly thirty days the
    // entry stays, at thirty-one it goes.
    records.AddMonthPayTimeStamp(-1.f);
    CHECK(records.mMonthPayTimeStampDic_.size() == 1);
    At(kNoonSeconds + 31 * kDaySeconds);
    records.AddMonthPayTimeStamp(-1.f);
    CHECK(records.mMonthPayTimeStampDic_.empty());

    records.AddMonthAdTimeStamp(2);
    records.AddMonthAdTimeStamp(1);
    REQUIRE(records.mMonthAdTimeStampDic_.size() == 1);
    CHECK(records.mMonthAdTimeStampDic_.begin()->second == 3);
}

TEST_CASE("the monthly gifts' choices read back as they were written, and keys beyond the gifts are skipped") {
    NewPlayer game;
    SpendingRecords& records = Manager<SpendingRecords>();
    Manager<PersonFields>().mMonthlyGiftBuyTimes_ = {1, 0, 2};
    auto sign = std::make_shared<NewComerSign>(NewComerSign{11, 15, 10});
    // The outer key is the gift and the inner one the place within it. The one sign is shared by
    // two gifts and is written out in full under both.
    records.mSelectMonthlyGiftItemDic_[0][1] = sign;
    records.mSelectMonthlyGiftItemDic_[2][0] = sign;
    ArchiveData data("MonthlyGiftTest");
    records.SaveMonthlyGiftData(&data, false);
    CHECK(
        data._mMonthlyGiftData_ ==
        R"({"GiftDic":[{"0":[{"1":{"Type":11,"Index":15,"Count":10}}]},{"2":[{"0":{"Type":11,"Index":15,"Count":10}}]}],"BuyTimes":[1,0,2]})");

    records.mSelectMonthlyGiftItemDic_.clear();
    Manager<PersonFields>().mMonthlyGiftBuyTimes_ = {0, 0, 0};
    records.LoadMonthlyGiftData(&data);
    REQUIRE(records.mSelectMonthlyGiftItemDic_.size() == 2);
    CHECK(records.mSelectMonthlyGiftItemDic_[0][1]->mRewardDataIndex_ == 15);
    CHECK(Manager<PersonFields>().mMonthlyGiftBuyTimes_ == std::vector<int>{1, 0, 2});

    records.mSelectMonthlyGiftItemDic_.clear();
    // Key 3 lies past the gifts 0 to 2 and is dropped. Gift 1 gets its entry, but the empty choice
    // under it leaves nothing there.
    data._mMonthlyGiftData_ = R"({"GiftDic":[{"3":[{"0":{"Type":1,"Index":2,"Count":3}}]},{"1":[{"2":{}}]}]})";
    records.LoadMonthlyGiftData(&data);
    REQUIRE(records.mSelectMonthlyGiftItemDic_.size() == 1);
    CHECK(records.mSelectMonthlyGiftItemDic_[1].empty());
}
