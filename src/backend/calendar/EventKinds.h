#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace backend {

struct CalendarRow;
struct EventRun;

/// The unit of a record's times on the wire.
enum class TimeUnit { eMillis, eSeconds };

/// What the calendar knows of a kind of event: its record's wire type, the timed data set that carries it, where its
/// times go and in which unit, and where login and the timed refresh put it. A kind is one row of the list in
/// EventKinds.cpp; add one there.
struct EventKind {
    /// As the calendar's rows name it, such as "lucky_chest".
    std::string_view name;
    /// The record's wire type, as `&RecordOf<LuckyChestConfig30>`; null for a kind that only the server reads.
    const google::protobuf::Message* (*record)() = nullptr;
    /// The timed data set whose version follows the kind's runs, such as "lucky_chest_thirty"; empty for none.
    std::string_view dataSet;
    /// The record's fields that take a run's start and end, at its top level; either may be empty.
    std::string_view startField;
    std::string_view endField;
    TimeUnit unit = TimeUnit::eMillis;
    /// The record's field that tells one run from the next, such as `EpicLottoId`: the calendar puts the run's start
    /// there, in the record's unit, which the client takes for the run it already holds the first time it sees it, and
    /// each later run for a new one whose counts start afresh. A field of 32 bits, such as `diceVersionIndex`, gets
    /// the hours from the calendar's epoch to the run's start, from 1. Empty for none.
    std::string_view runIdField;
    /// The field of the login's Syncdata, and of the timed refresh's reply, that carries the running records: a
    /// repeated field takes every run, a single one the earliest. Empty for neither.
    std::string_view loginField;
    std::string_view refreshField;
    /// For a kind whose times or place are not plain fields: puts the run's times into its record. Null for the
    /// plain ones.
    void (*putTimes)(google::protobuf::Message& record, const EventRun& run) = nullptr;
    /// The longest that a run may last; 0 for no bound.
    int64_t longestMillis = 0;
    /// A rule of the kind's own for its rows: the fault's text, or empty.
    std::string (*check)(const CalendarRow& row) = nullptr;
};

template <class T>
const google::protobuf::Message* RecordOf() {
    return &T::default_instance();
}

/// Every kind, in the order of the list.
std::span<const EventKind> EventKinds();
/// Null for a name that no kind has.
const EventKind* FindEventKind(std::string_view name);

/// The names of the kinds, for handlers to ask the calendar by.
namespace events {
inline constexpr std::string_view kLuckyChest = "lucky_chest";
inline constexpr std::string_view kEpicLotto = "epic_lotto";
inline constexpr std::string_view kLuckyEpicBox = "lucky_epicbox";
inline constexpr std::string_view kGemWheel = "gem_wheel";
inline constexpr std::string_view kDice = "dice";
/// The new player's own dice board: counted from registration, for at most the first week.
inline constexpr std::string_view kNewPlayerDice = "new_player_dice";
inline constexpr std::string_view kForging = "forging";
inline constexpr std::string_view kChristmas = "christmas";
inline constexpr std::string_view kSpringFestival = "spring_festival";
inline constexpr std::string_view kAnniversary = "anniversary";
inline constexpr std::string_view kGemCarnival = "gem_carnival";
inline constexpr std::string_view kDynamicOffer = "dynamic_offer";
inline constexpr std::string_view kBallPass = "ball_pass";
/// The list of timed activities: each row one `Activity`, whose `activityID` names its mode (3 the illegal zone, 5
/// the world boss, 8 the expedition).
inline constexpr std::string_view kActivity = "activity";
inline constexpr std::string_view kProvingGround = "proving_ground";
inline constexpr std::string_view kTotalPay = "total_pay";
/// The new player's spending tiers: counted from registration, for at most 259,200 s.
inline constexpr std::string_view kNewPlayerTotalPay = "new_player_total_pay";
/// Today's noon and night supplies of PaymentKAC: a row's `slot=1` or `slot=2` says which.
inline constexpr std::string_view kTimedLogin = "timed_login";
inline constexpr std::string_view kLoginGift = "login_gift";
inline constexpr std::string_view kDailyGift = "daily_gift";
inline constexpr std::string_view kCustomGift = "custom_gift";
inline constexpr std::string_view kSuperValue = "super_value";
/// One of the six flash-sale groups: a row's `group=1` to `group=6` says which.
inline constexpr std::string_view kFlashSale = "flash_sale";
inline constexpr std::string_view kTokenStore = "token_store";
inline constexpr std::string_view kPiggyBank = "piggy_bank";
inline constexpr std::string_view kHomelandSeason = "homeland_season";
inline constexpr std::string_view kHomelandPass = "homeland_pass";
/// The simulated raider's attacks on the player's base; only the server reads it.
inline constexpr std::string_view kRaid = "raid";
}  // namespace events

}  // namespace backend
