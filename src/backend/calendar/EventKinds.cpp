/*
 * Holds the table of event kinds that a calendar row can be of, and the lookups into it. An entry
 * ties a kind's name to its protobuf record type and, where the kind has them, to the data set,
 * the wire fields for its times and run id, and the fields that carry it at login and on refresh.
 * Two sorts of function hang off the entries: checks, which look at a row and return a complaint
 * or an empty string, and time writers, which fill a run's times and week number into its record.
 * The table is constant, so the lookups share it without a lock.
 */
#include "backend/calendar/EventKinds.h"

#include <algorithm>
#include <array>

#include "backend/calendar/Calendar.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/common/Offers.pb.h"

namespace backend {
namespace {

// Three days in milliseconds: 259,200 s * 1000 = 259,200,000. It is the `longestMillis` of the
// new-player total-pay kind, whose unit must stay the same as that of the calendar's own times.
constexpr int64_t kNewPlayerLongest = int64_t{259'200} * 1000;
// Seven days in milliseconds, 604,800,000, as the `longestMillis` of the new-player dice kind.
constexpr int64_t kNewPlayerDiceLongest = int64_t{7} * 86'400'000;

// The check of the flash-sale kind. An empty string means that the row passes; anything else is
// the message that tells the row's writer what to put right, so a new check must keep to the same
// convention.
std::string GroupOfSix(const CalendarRow& row) {
    // The group is one of the row's server-side words, not a field of the record. A row that
    // leaves it out gets the fallback 0, which lies outside the range below, so a missing group is
    // refused by the same test as a wrong one.
    const int64_t group = row.IntParam("group");
    // Both ends count: 1 and 6 pass, while 0 and 7 get the message.
    return group >= 1 && group <= 6 ? std::string() : "a flash sale names its group, group=1 to group=6";
}

// The check of the timed-login kind, with the same convention as `GroupOfSix`: empty for a good
// row, otherwise the message. The slot matters because it decides where the pack is placed in
// PaymentKAC.
std::string NoonOrNight(const CalendarRow& row) {
    // Falls back to 0 when the row has no slot, and 0 is neither of the two accepted values.
    const int64_t slot = row.IntParam("slot");
    return slot == 1 || slot == 2 ? std::string()
                                  : "a timed-login supply names its slot, slot=1 (noon) or slot=2 (night)";
}

/// An activity's times are absolute, and its world-boss ranking goes by the week of its start.
void PutActivityTimes(google::protobuf::Message& record, const EventRun& run) {
    // 604,800,000 ms. Weeks are counted in fixed steps from the epoch, a Monday at 00:00 UTC, so
    // the index moves on at that moment of the week and not at the turn of a year.
    constexpr int64_t kWeekMillis = 7 * int64_t{86'400'000};
    // The cast is unchecked, so this function may be attached only to a kind whose record is an
    // `Activity`; with another record type the writes below would be undefined behaviour.
    auto& activity = static_cast<Activity&>(record);
    // The run's milliseconds go in as they are, with no conversion to seconds.
    activity.set_starttime(static_cast<uint64_t>(run.startMillis));
    activity.set_endtime(static_cast<uint64_t>(run.endMillis));
    // Set on every activity run, so a value for this field in the row's record is overwritten.
    activity.set_distributetype(1);
    // A run that starts 10 days after the epoch gives 864,000,000 / 604,800,000 = 1, plus 1, so
    // week 2; a start at the epoch itself gives week 1. The floor of 1 is for starts before the
    // epoch: 15 days earlier gives -2 + 1 = -1, which would wrap to a huge number in the unsigned
    // field if it were cast first.
    activity.set_weekindex(
        static_cast<uint32_t>(std::max<int64_t>((run.startMillis - Calendar::kEpochMillis) / kWeekMillis + 1, 1)));
}

/// A weekly pass's season is numbered by its week from the calendar's start, from 1: the number that the game shows,
/// and that keeps the pass's state of one season apart from the next. A homeland season's number also names its
/// "homeland" board; the ball pass's starts the player's pass afresh each week.
template <class Pass>
void PutWeeklyPassTimes(google::protobuf::Message& record, const EventRun& run) {
    // The same week length and the same epoch as the activities use, so a pass and an activity
    // that start in the same week carry the same number.
    constexpr int64_t kWeekMillis = 7 * int64_t{86'400'000};
    // Unchecked as well: the template argument in the kind's entry must be the type named in its
    // `RecordOf`, as it is for the ball pass and the homeland pass. The compiler does not notice
    // if the two differ.
    auto& pass = static_cast<Pass&>(record);
    // Milliseconds again, unlike the homeland season's record, whose entry asks for seconds.
    pass.set_starttime(static_cast<uint64_t>(run.startMillis));
    pass.set_endtime(static_cast<uint64_t>(run.endMillis));
    // Only the start counts, not the length of the run: starts on day 0 and day 6 both give season
    // 1, and a start on day 7 gives season 2. Two runs that start within one week therefore share
    // a season number. Starts before the epoch are held at 1, so the season is never 0 or
    // negative.
    pass.set_battlepassseasion(
        static_cast<int32_t>(std::max<int64_t>((run.startMillis - Calendar::kEpochMillis) / kWeekMillis + 1, 1)));
}

/// An activity names its row of the activity table twice, as its id and its activityID; row 0, the gold raid, is an
/// activityID that the record cannot tell from an absent one, so the id must say it too.
std::string KnownActivity(const CalendarRow& row) {
    // Needs a row whose record is already set and is an `Activity`; neither is tested here, and a
    // null record would be dereferenced.
    const auto& activity = static_cast<const Activity&>(*row.record);
    // With id "12" and activityID 12 the row passes. With id "0" and activityID 0 it passes
    // through the second alternative. With id "5" and no activityID it fails, since the number
    // reads as 0 and the id does not say "0"; an empty id fails whatever the number is.
    const bool named = !activity.id().empty() && (activity.activityid() > 0 || activity.id() == "0");
    return named ? std::string() : "an activity needs its id and its activityID";
}

// Where a run's times go, and in which unit, as each record's client reads them.
const std::array kKinds = {
    EventKind{.name = events::kLuckyChest,
              .record = &RecordOf<LuckyChestConfig30>,
              .dataSet = "lucky_chest_thirty",
              .startField = "startTime",
              .endField = "endTime",
              .unit = TimeUnit::eSeconds,
              .runIdField = "versionId",
              .loginField = "luckyChestConfig30s",
              .refreshField = "luckyChestConfig30s"},
    EventKind{.name = events::kEpicLotto,
              .record = &RecordOf<EpicLotto>,
              .dataSet = "epic_lotto",
              .startField = "StartTime",
              .endField = "EndTime",
              .runIdField = "EpicLottoId",
              .loginField = "epicLottoDatas",
              .refreshField = "epicLottoDatas"},
    EventKind{.name = events::kLuckyEpicBox,
              .record = &RecordOf<LuckyEpicBox>,
              .dataSet = "lucky_epicbox",
              .startField = "StartTime",
              .endField = "EndTime",
              .runIdField = "Id",
              .loginField = "luckyEpicBoxData",
              .refreshField = "luckyEpicBoxData"},
    EventKind{.name = events::kGemWheel,
              .record = &RecordOf<GemWheelConfig>,
              .dataSet = "gem_wheel",
              .startField = "startTime",
              .endField = "endTime",
              .loginField = "gemWheelConfigs",
              .refreshField = "gemWheelConfigs"},
    EventKind{.name = events::kDice,
              .record = &RecordOf<DiceConfigData>,
              .dataSet = "dice",
              .startField = "diceActivityStartTime",
              .endField = "diceActivityEndTime",
              .runIdField = "diceVersionIndex",
              .loginField = "diceConfigDatas",
              .refreshField = "diceConfigDatas"},
    // At login only: the refresh reply has no field for it.
    EventKind{.name = events::kNewPlayerDice,
              .record = &RecordOf<DiceConfigData>,
              .startField = "diceActivityStartTime",
              .endField = "diceActivityEndTime",
              .runIdField = "diceVersionIndex",
              .loginField = "newUser7DaysDiceConfigData",
              .longestMillis = kNewPlayerDiceLongest},
    EventKind{.name = events::kForging,
              .record = &RecordOf<ForgingTwoConfigData>,
              .dataSet = "forgingTwo",
              .startField = "startTime",
              .endField = "endTime",
              .unit = TimeUnit::eSeconds,
              .runIdField = "version",
              .loginField = "forgingTwoConfigArray",
              .refreshField = "forgingTwoConfigArray"},
    EventKind{.name = events::kChristmas,
              .record = &RecordOf<Christmas>,
              .dataSet = "christmas",
              .startField = "StartTime",
              .endField = "EndTime",
              .runIdField = "Id",
              .loginField = "christmasDatas",
              .refreshField = "christmasDatas"},
    EventKind{.name = events::kSpringFestival,
              .record = &RecordOf<SpringFestival>,
              .dataSet = "spring_festival",
              .startField = "StartTime",
              .endField = "EndTime",
              .runIdField = "Id",
              .loginField = "springFestivalDatas",
              .refreshField = "springFestivalDatas"},
    EventKind{.name = events::kAnniversary,
              .record = &RecordOf<Anniversary>,
              .dataSet = "anniversary",
              .startField = "StartTime",
              .endField = "EndTime",
              .runIdField = "Id",
              .loginField = "anniversaryDatas",
              .refreshField = "anniversaryDatas"},
    EventKind{.name = events::kGemCarnival,
              .record = &RecordOf<GemCarnival>,
              .dataSet = "rebate",
              .startField = "StartTime",
              .endField = "EndTime",
              .loginField = "gemCarnivaldatas",
              .refreshField = "gemCarnivalDatas"},
    EventKind{.name = events::kDynamicOffer,
              .record = &RecordOf<DynamicOffer>,
              .dataSet = "dynamic_offer",
              .startField = "StartTime",
              .endField = "EndTime",
              .loginField = "dynamicOffers",
              .refreshField = "dynamicOffers"},
    EventKind{.name = events::kBallPass,
              .record = &RecordOf<HitBallBattlePassConfig>,
              .dataSet = "hitBallBattlePass",
              .startField = "startTime",
              .endField = "endTime",
              .loginField = "hitBallBattlePassConfigs",
              .refreshField = "hitBallBattlePassConfigs",
              .putTimes = &PutWeeklyPassTimes<HitBallBattlePassConfig>},
    EventKind{.name = events::kActivity,
              .record = &RecordOf<Activity>,
              .dataSet = "activity",
              .startField = "startTime",
              .endField = "endTime",
              .loginField = "activity",
              .refreshField = "activity",
              .putTimes = &PutActivityTimes,
              .check = &KnownActivity},
    EventKind{.name = events::kProvingGround,
              .record = &RecordOf<TrialFieldConfig>,
              .dataSet = "trialField",
              .startField = "startTime",
              .endField = "endTime",
              .loginField = "trialFieldConfig",
              .refreshField = "trialFieldConfig"},
    EventKind{.name = events::kTotalPay,
              .record = &RecordOf<TotalPay>,
              .dataSet = "total_pay",
              .startField = "StartTime",
              .endField = "EndTime",
              .runIdField = "TotalPayId",
              .loginField = "totalPays",
              .refreshField = "totalPays"},
    EventKind{.name = events::kNewPlayerTotalPay,
              .record = &RecordOf<TotalPay>,
              .dataSet = "total_pay",
              .startField = "StartTime",
              .endField = "EndTime",
              .runIdField = "TotalPayId",
              .loginField = "newUser7DaysTotalPay",
              .longestMillis = kNewPlayerLongest},
    // Placed in PaymentKAC by its slot, at login only.
    EventKind{.name = events::kTimedLogin,
              .record = &RecordOf<KAC>,
              .startField = "startTime",
              .endField = "endTime",
              .check = &NoonOrNight},
    // The shop's free gift of the day: placed in PaymentKAC, at login only.
    EventKind{.name = events::kLoginGift, .record = &RecordOf<KAC>},
    EventKind{.name = events::kDailyGift,
              .record = &RecordOf<DailyGifts>,
              .dataSet = "daily_gift",
              .loginField = "dailyGift",
              .refreshField = "AllDailyGifts"},
    EventKind{.name = events::kCustomGift,
              .record = &RecordOf<CustomGift>,
              .dataSet = "custom_gift",
              .startField = "startTime",
              .endField = "endTime",
              .runIdField = "customGiftId",
              .loginField = "customGifts",
              .refreshField = "customGifts"},
    // Only the timed-login packs read their window.
    EventKind{.name = events::kSuperValue, .record = &RecordOf<KAC>, .loginField = "superValueGift"},
    EventKind{.name = events::kFlashSale,
              .record = &RecordOf<UserDifferentGift>,
              .dataSet = "user_distinct",
              .loginField = "AllUserDifferentGifts",
              .refreshField = "AllUserDifferentGifts",
              .check = &GroupOfSix},
    EventKind{.name = events::kTokenStore,
              .record = &RecordOf<VantorExchange>,
              .dataSet = "shop_vantor_currency",
              .endField = "endTime",
              .loginField = "vantorExchangeList",
              .refreshField = "vantorExchangeList"},
    // The bank's own end time is set only once it is full, by the offers' handler.
    EventKind{.name = events::kPiggyBank, .record = &RecordOf<PiggyBankData>},
    EventKind{.name = events::kHomelandSeason,
              .record = &RecordOf<HomelandActivity>,
              .dataSet = "homeland_PlayerData",
              .startField = "startTime",
              .endField = "endTime",
              .unit = TimeUnit::eSeconds,
              .runIdField = "versionId"},
    EventKind{.name = events::kHomelandPass,
              .record = &RecordOf<HLBattlePassConfig>,
              .dataSet = "hitHomelandBattlePass",
              .startField = "startTime",
              .endField = "endTime",
              .refreshField = "homelandBattlePassConfigs",
              .putTimes = &PutWeeklyPassTimes<HLBattlePassConfig>},
    EventKind{.name = events::kRaid},
};

}  // namespace

// A view of the table itself, in the order in which the entries are written. Nothing is copied,
// and the table lasts as long as the program, so the span and pointers into it may be kept.
std::span<const EventKind> EventKinds() {
    // The array's size is deduced from its entries and the span takes it from there, so a new kind
    // needs no count changed.
    return kKinds;
}

// Finds a kind by its exact name, case included, with a walk through the table. The pointer it
// returns needs no freeing and stays valid while the program runs, which suits a row that holds
// its kind as a plain pointer.
const EventKind* FindEventKind(std::string_view name) {
    // The loop variable must stay a reference: with a copy, the address returned below would
    // dangle as soon as the function ended.
    for (const EventKind& kind : kKinds) {
        // The first match wins, so a second entry under the same name would not be reached.
        if (kind.name == name) return &kind;
    }
    // An unknown name is an ordinary answer rather than an exception, so the caller must test for
    // null before it uses the kind.
    return nullptr;
}

}  // namespace backend
