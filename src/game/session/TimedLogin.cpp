/*
 * Keeps the state and time rules behind daily claims. The two claim windows live inside the offers
 * message held by Purchases, so the static accessors hand out pointers into that message, while
 * the last claim times live in DailyAllowances and are saved through OtherInfoSections.
 * CheckAndResetTimingloginTimeInfo has to run on a new day before the window times mean that day.
 * The remaining methods answer from the saved allowances, the month card, the stage reached or the
 * activity table.
 */
#include "game/session/TimedLogin.h"

#include "data/Tables.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/DailyAllowances.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "tables/Activity.h"

namespace {

constexpr int kIdleHours = 8;
constexpr int kIdleHoursWithCard = 24;

// Adds the hour to local midnight and marks the reading as local, so that hour 19 means 19:00 on
// the device's clock and not 19:00 UTC.
uint64_t TodayAt(std::chrono::local_days today, int hour) {
    DateTime moment;
    moment.reading = std::chrono::time_point_cast<std::chrono::milliseconds>(today + std::chrono::hours(hour));
    moment.kind = DateTime::Kind::eLocal;
    return Calendar::DateTimeToTimestamp(moment);
}

}  // namespace

KAC* TimedLogin::NoonTimingLoginKAC() {
    const auto& offers = Running<Purchases>().mPaymentKAC_;
    return offers ? offers->mutable_timinglogin1() : nullptr;
}

KAC* TimedLogin::NightTimingLoginKAC() {
    const auto& offers = Running<Purchases>().mPaymentKAC_;
    return offers ? offers->mutable_timinglogin2() : nullptr;
}

uint64_t TimedLogin::GetLastTimingLoginTimestamp(TimingloginType type) const {
    const DailyAllowances& daily = Manager<DailyAllowances>();
    return type != TimingloginType::eNoon ? daily.mLastGetNightTimingLogintimestamp
                                          : daily.mLastGetNoonTimingLoginTimestamp;
}

void TimedLogin::SetLastTimingLoginTimestamp(TimingloginType type, uint64_t time) {
    DailyAllowances& daily = Manager<DailyAllowances>();
    (type == TimingloginType::eNight ? daily.mLastGetNightTimingLogintimestamp
                                     : daily.mLastGetNoonTimingLoginTimestamp) = time;
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
}

void TimedLogin::CheckAndResetTimingloginTimeInfo() {
    KAC* noon = NoonTimingLoginKAC();
    KAC* night = NightTimingLoginKAC();
    if (!noon || !night) return;
    const auto today = Calendar::TimestampToDateTime(Calendar::GetTimeStamp(true)).Date();
    // The noon start stands for all four times, which are written together below. Zero means never
    // laid out; a start dated yesterday makes the first call of today rewrite all four, and later
    // calls today change nothing.
    if (noon->starttime() != 0 &&
        Calendar::TimestampToDateTime(static_cast<int64_t>(noon->starttime())).Date() == today)
        return;
    noon->set_starttime(TodayAt(today, 12));
    noon->set_endtime(TodayAt(today, 14));
    night->set_starttime(TodayAt(today, 19));
    night->set_endtime(TodayAt(today, 21));
}

bool TimedLogin::IsHaveDailyAdReward() const {
    const int64_t next = Manager<DailyAllowances>().mNextValidDailyAdRewardTimestamp;
    // Zero means no wait is set. The moment itself already counts: with 1000 stored, 999 is too
    // early and 1000 is ready.
    return next == 0 || Calendar::GetTimeStamp(true) >= next;
}

int TimedLogin::mTimeRewardHours() const {
    return Manager<MonthCards>().IsDiscountCardVip() ? kIdleHoursWithCard : kIdleHours;
}

bool TimedLogin::IsDismateEquipmentVaild() const {
    return Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_EquipDismate;
}

int TimedLogin::GetActivityUnlockLevel(int activityId) {
    if (activityId < 0 || activityId >= RowCount(tables::Activity::kTable)) return -1;
    return Cell(tables::Activity::UnlockStage, activityId);
}

int TimedLogin::UL_ActivityLevel() {
    if (*mUL_ActivityLevel == -1) {
        const int level = Cell(tables::Activity::UnlockStage, 0);
        // A negative cell is not cached, so the answer falls back to 3 and the table is read again
        // on the next call.
        if (level >= 0) *mUL_ActivityLevel = level;
    }
    return *mUL_ActivityLevel == -1 ? 3 : *mUL_ActivityLevel;
}
