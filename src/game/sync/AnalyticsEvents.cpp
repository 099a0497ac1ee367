/*
 * Builds the analytics reports as comma-separated keys and values from the current game state, and
 * sends them on the general or the own channel. The helpers supply the fields that reports share,
 * such as payments, highest level and worn equipment. Totals come from AnalyticsCounters, so a
 * caller that wants a change included must book it before reporting. Reports that go out once set
 * their mark before they send, so a repeated call finds it set.
 */
#include "game/sync/AnalyticsEvents.h"

#include <algorithm>
#include <array>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/EquipmentTypes.h"
#include "data/hangar/HangarTypes.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "engine/core/runtime/Routine.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/payments/PaymentHistory.h"
#include "game/session/Calendar.h"
#include "game/session/PlaneSelection.h"
#include "game/session/StageRecords.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/stats/PlayerStats.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/ServerSync.h"
#include "game/sync/SpendingCounters.h"
#include "net/http/BackEndEnvelope.h"

namespace {

using enum ItemType;

/// The resources whose changes are reported, with the names that the reports give them.
constexpr std::array<std::pair<ItemType, std::string_view>, 21> kTrackedResources{{
    {eMaterialWeapon, "eMaterialWeapon"},
    {eMaterialAmor, "eMaterialAmor"},
    {eMaterialChip, "eMaterialChip"},
    {eMaterialWingman, "eMaterialWingman"},
    {eKeyGood, "eKeyGood"},
    {eKeyEpic, "eKeyEpic"},
    {eMoreLife, "eMoreLife"},
    {eMaterialPlane, "eMaterialPlane"},
    {eMaterialSkillEq, "eMaterialSkillEq"},
    {eWeekCoin, "eWeekCoin"},
    {eWorldBossCoin, "eWorldBossCoin"},
    {eMovieTicket, "eMovieTicket"},
    {eEvolution, "eEvolution"},
    {eMaterialPilot0, "eMaterialPilot0"},
    {eMaterialPilot1, "eMaterialPilot1"},
    {eMaterialPilot2, "eMaterialPilot2"},
    {eMaterialPilot3, "eMaterialPilot3"},
    {eMaterialPilot4, "eMaterialPilot4"},
    {eMaterialPilot5, "eMaterialPilot5"},
    {eMaterialPilot6, "eMaterialPilot6"},
    {eRemakeCard, "eRemakeCard"},
}};

/// The worn slots in the order of the summary, with their keys.
constexpr std::array<std::pair<EquipGoodPos, std::string_view>, 8> kSummarySlots{{
    {EquipGoodPos::eWeapon, "wp"},
    {EquipGoodPos::eArmor, "ar"},
    {EquipGoodPos::eLeftMicrochip, "c1"},
    {EquipGoodPos::eRightMicrochip, "c2"},
    {EquipGoodPos::eLeftWingman, "w1"},
    {EquipGoodPos::eRightWingman, "w2"},
    {EquipGoodPos::eLeftSkill, "s1"},
    {EquipGoodPos::eRightSkill, "s2"},
}};

/// The stages whose first pass is reported, counted from the second.
constexpr int kLastReportedStage = 42;
/// The first pass of the first stage reports the play time only within the first hour.
constexpr int64_t kFirstHourSeconds = 3599;
// Numbers of ads played, at which a report goes out. The second also ends the counting.
constexpr int kFirstAdReport = 2;
constexpr int kSecondAdReport = 4;
/// The only interface that the engine draws with.
constexpr std::string_view kGraphicsInterface = "OpenGLES3";

// Gold and diamonds are not in the table and give nothing; callers have to treat them separately.
std::optional<std::string_view> ResourceName(ItemType type) {
    for (const auto& [resource, name] : kTrackedResources) {
        if (resource == type) return name;
    }
    return std::nullopt;
}

/// The player's text: "1" or "0", or "true" or "false" for the goods reports.
std::string PaidPlayer(bool asWord) {
    const bool paid = Manager<FailureOffer>().mIsPayPlayer_;
    if (asWord) return paid ? "true" : "false";
    return paid ? "1" : "0";
}

std::string TotalPay() {
    return fmt::format("{}", Manager<PaymentHistory>().mTotalPayments_);
}

// Gold and diamonds are held in the wallet, the other kinds in storage. A kind with no stack there
// counts as 0.
int HeldCount(ItemType type) {
    if (type == eGold) return Running<Wallet>().GoldCount();
    if (type == eDiamond) return Running<Wallet>().DiamondCount();
    const auto item = Running<Storage>().GetStorageItemByType(type);
    return item ? item->mCount_ : 0;
}

// The stage is written as stored, without the 1 that DoPaymentDot adds.
std::string HighestLevel() {
    const PlayerProgress& progress = Running<PlayerProgress>();
    return fmt::format("{}-{}", progress.mAchieveStage_, progress.mAchieveWave_);
}

// Table, row and level in one number, so the id of a piece changes as it is upgraded. The suit is
// not part of it, which is why PieceText appends it.
int ItemIdOf(const BaseEquipmentData& piece) {
    return piece.mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
           piece.mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + piece.mLv_;
}

/// A piece as "<item id>_<suit>".
std::string PieceText(const BaseEquipmentData& piece) {
    return fmt::format("{}_{}", ItemIdOf(piece), piece.mSuitIndex_);
}

void Send(bool ownChannel, std::string_view category, std::string_view data) {
    if (ownChannel) {
        analytics::TrackOwnEvent(category, data);
    } else {
        analytics::TrackEvent(category, data);
    }
}

}  // namespace

// The text begins with a comma, so callers put it straight after the value before it. An empty
// slot is written as 0 instead of being left out: with nothing worn it starts ",wp,0,ar,0". The
// keys and their order are therefore the same in every report.
std::string AnalyticsEvents::getEquipmentData() {
    WornEquipment& worn = Running<WornEquipment>();
    std::string summary;
    for (const auto& [slot, key] : kSummarySlots) {
        const auto piece = worn.GetEquipmentByPos(slot);
        summary += fmt::format(",{},{}", key, piece ? ItemIdOf(*piece) : 0);
    }
    return summary;
}

// Set `isAddChangeCount` when the stock does not contain the change yet. With 50 held and a change
// of -20, true reports 30 as current and false reports 50. Types that are neither gold, diamonds
// nor a tracked resource are ignored without a report.
void AnalyticsEvents::GoodsChangeByTypeDoDot(ItemType type, std::string_view action, int changeCount,
                                             bool isAddChangeCount, bool useVelkEvent) {
    const bool coins = type == eGold;
    const bool gems = type == eDiamond;
    const std::optional<std::string_view> resource = ResourceName(type);
    if (!coins && !gems && !resource) return;

    const int held = HeldCount(type);
    // Keeps a change larger than the stock from being reported as a negative amount.
    const int current = std::max(0, isAddChangeCount ? held + changeCount : held);
    const AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    // The totals count what was gained, not what is held. DoSaveGoodsGetValue skips some tracked
    // resources, such as eMoreLife, so it adds nothing to their totals.
    const int total = coins  ? counters.mGetCoinValue_
                      : gems ? counters.mGetDiamondValue_
                             : counters.GetSaveGoodsValueByType(type);

    std::string data = fmt::format("is_pay_player,{},total_pay,{}", PaidPlayer(true), TotalPay());
    // All resources share one category and need their name in the text; gold and diamonds have
    // categories of their own.
    if (resource) data += fmt::format(",change_res,{}", *resource);
    data +=
        fmt::format(",change_event,{},change_value,{},current,{},totalvalue,{}", action, changeCount, current, total);

    const std::string_view category = coins ? "coinChange" : gems ? "gemChange" : "resChange";
    // `useVelkEvent` matters for gold and diamonds only; a resource goes to the general channel
    // whatever it says.
    Send(!resource && useVelkEvent, category, data);
}

// One report covers the whole batch, with the pieces joined by '/'. Null pieces are skipped
// without leaving an empty place, and if none remain nothing is sent.
void AnalyticsEvents::doEquipmentChangeDot(bool isAdd, std::string_view action,
                                           std::span<const std::shared_ptr<BaseEquipmentData>> pieces) {
    std::string joined;
    for (const auto& piece : pieces) {
        if (!piece) continue;
        if (!joined.empty()) joined += '/';
        joined += PieceText(*piece);
    }
    if (joined.empty()) return;
    // The add and the reduce keys are both written each time; those of the other direction get
    // this empty text, so the layout stays the same.
    const std::string_view none;
    // The size of the bag at this moment: whether it includes the change depends on whether the
    // caller has already altered the bag.
    const size_t owned = Running<EquipmentBag>().mAllEquipmentsList_.size();
    analytics::TrackEvent(
        "equipmentChange",
        fmt::format(
            "is_pay_player,{},total_pay,{},add_event,{},add_value,{},reduce_event,{},reduce_value,{},current,{}",
            PaidPlayer(false), TotalPay(), isAdd ? action : none, isAdd ? std::string_view(joined) : none,
            isAdd ? none : action, isAdd ? none : std::string_view(joined), owned));
}

// Books the spending: one more time, and the amount onto the total, saved at once. The overload
// below only reads these counters, so call this one first if its report is to include the same
// spending.
void AnalyticsEvents::doConsumeStaminaDot(int changeCount) {
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    ++counters.mConsumeStaminaTimes_;
    counters.mConsumeStaminaValue_ += changeCount;
    SaveSection(ArchiveSection::eAnalyticsCounters);

    const SpendingCounters& forging = Manager<SpendingCounters>();
    const int64_t now = Calendar::GetTimeStamp(false);
    // Both bounds are exclusive: at the exact start or end of the forging activity nothing is
    // sent.
    if (forging.mForgingActivityStartTime_ < now && now < forging.mForgingActivityEndTime_)
        analytics::TrackOwnEvent(Format("building_energy{0}", changeCount));
}

// Changes no counter. The current stamina is read from the wallet as it stands, so the caller's
// order decides whether the change is already in it.
void AnalyticsEvents::doConsumeStaminaDot(std::string_view action, int changeCount) {
    const AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    analytics::TrackEvent(
        "energyChange",
        fmt::format("is_pay_player,{},total_pay,{},change_event,{},change_value,{},current,{},totalvalue,{},"
                    "total_reduce_times,{}",
                    PaidPlayer(false), TotalPay(), action, changeCount, Running<Wallet>().mStamina_,
                    counters.mConsumeStaminaValue_, counters.mConsumeStaminaTimes_));
}

// The last level is that of the last battle that ended, while the highest level comes from the
// player's progress. The equipment summary brings its own leading comma, so none stands before its
// placeholder.
void AnalyticsEvents::doEquipmentAmountDot(int billingId, float billingValue, int gold, int diamond) {
    const AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    analytics::TrackEvent(
        "vantor_purchase",
        fmt::format("product_id,{},purchase_value,{},last_level,{}-{},highest_level,{}{},coin,{},germ,{}", billingId,
                    billingValue, counters.mLastLevel_, counters.mLastWave_, HighestLevel(), getEquipmentData(), gold,
                    diamond));
}

// Joins three parts, of which the first two end with a comma. Stage and rank are raised by 1 but
// the wave is not: stage 2, wave 5 and rank 6 give "level,3-5,text2,level7".
void AnalyticsEvents::DoPaymentDot(int payId) {
    const PlayerProgress& progress = Running<PlayerProgress>();
    analytics::TrackEvent("AppPurchase",
                          Format("text,com.velk.vantor{0},", payId) +
                              Format("level,{0}-{1},", progress.mAchieveStage_ + 1, progress.mAchieveWave_) +
                              Format("text2,level{0}", progress.mRankLevel_ + 1));
}

// Reports a battle's end under one of two event names with the same fields. Activity, endless and
// honor road battles are left out.
void AnalyticsEvents::doLevelSuccessDot(bool isSuccess) {
    using enum GameModeType;
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsMode(eActivityMode) || battle.IsMode(eEndlessMode) || battle.IsMode(eHonorRoadMode)) return;
    // Tested before the fields are gathered, which spares that work when nothing is tracked.
    if (!analytics::Tracking()) return;
    // The first-play battle has no stage number of its own here and is written as -1. The wave is
    // written one lower than the current one: stage index 4 in wave 8 gives "4-7".
    const int stage = battle.IsMode(eFirstPlayMode) ? -1 : battle.mCurrentStageIndex_;
    const PlayerStats& stats = Running<PlayerStats>();
    // May be null when the roster has no such plane; the level is then reported as 0.
    const auto plane =
        Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(Manager<PlaneSelection>().mCurSelectedPlaneIndex_));
    analytics::TrackEvent(
        isSuccess ? "success" : "failed",
        fmt::format("is_pay_player,{},level,{}-{},highest_level,{}{},coin,{},germ,{},revive,{},atk,{},hp,{},"
                    "playerlevel,{},planelevel,{}",
                    PaidPlayer(false), stage, battle.mCurrentWave_ - 1, HighestLevel(), getEquipmentData(),
                    Running<Wallet>().GoldCount(), Running<Wallet>().DiamondCount(), mRevive_,
                    stats.GetPlayerBaseAttackValue(), stats.GetPlayerBaseMaxHp(), Running<PlayerProgress>().mRankLevel_,
                    plane ? plane->mLv_ : 0));
}

// The count rises to 4 and stops there. Calls 2 and 4 send a report, and from the fifth on the
// method returns without counting or saving.
void AnalyticsEvents::doAdPlayDot() {
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    if (counters.mAdPlayTimes_ > kSecondAdReport - 1) return;
    // Counted before the comparisons, so that the ad just played is included.
    ++counters.mAdPlayTimes_;
    if (counters.mAdPlayTimes_ == kFirstAdReport) analytics::TrackEvent("ad_play_2_times");
    if (counters.mAdPlayTimes_ == kSecondAdReport) analytics::TrackEvent("ad_play_4_times");
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

// Sends the login reports once, until the flag is raised again. While the end point is still empty
// it returns with the flag untouched, so a later call can still send them.
void AnalyticsEvents::DoAFDotPointLogic() {
    const std::string& endPoint = Manager<ServerSync>().EndPoint();
    if (endPoint.empty() || !IsNeedDoDotTotalPayments) return;
    IsNeedDoDotTotalPayments = false;
    const std::string& uuid = BackEndEnvelope::UUID();
    // The user id joins end point and UUID with a comma, whereas the login event below carries the
    // UUID alone.
    analytics::SetUserProperty("af_customer_user_id", endPoint + "," + uuid);
    analytics::TrackEvent("login_completed", Format("paidTotal,{0}", TotalPay()));
    analytics::TrackEvent("login_uuid", Format("value,{0},device,{1}", uuid, kGraphicsInterface));
}

// Runs as a routine because the logic waits for a frame; callers go on before it has finished.
void AnalyticsEvents::doFirstPassStageDoDotLogic() {
    Host().StartRoutine(FirstPassStageDoDotLogic(), "FirstPassStageDoDotLogic");
}

// Reports the first pass of a stage in normal mode. The stage is the current index less 1, so
// index 1 means stage 0, which has its own mark and counter. Stages from 1 up use bit stage - 1:
// index 3 means stage 2 and bit 1. The highest reported stage, 42, uses bit 41, which lies within
// the 43 stage bits.
Routine AnalyticsEvents::FirstPassStageDoDotLogic() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (!battle.IsNormalModeType()) co_return;
    const int stage = battle.mCurrentStageIndex_ - 1;
    if (stage < 0 || stage > kLastReportedStage) co_return;

    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    if (stage == 0) {
        bool& reported = Manager<StageRecords>().mFirstPassFirstStage_;
        if (reported) co_return;
        // Set before the wait below, so a second routine started in the meantime ends at the test
        // above.
        reported = true;
        SaveSection(ArchiveSection::eAnalyticsCounters);
        const int entered = counters.mFirstPassFirstStageEnterTimes_;
        analytics::TrackOwnEvent(Format("wintime_level{0}", 0), Format("value,{0}", entered));
        Log::Info("首次通关-{}打点：{}", stage, entered);
        co_await NextFrame();
        // Read after the wait, so this is the play time as it stands one frame later. 3599 is
        // still reported, 3600 no longer.
        const int64_t played = Running<BattleTally>().mGameTime_;
        if (played <= kFirstHourSeconds)
            analytics::TrackEvent(Format("winlevelTime_{0}", 0), Format("value,{0}", played));
        co_return;
    }
    if (counters.mFirstPassSevenStage_[stage - 1]) co_return;
    counters.mFirstPassSevenStage_[stage - 1] = true;
    SaveSection(ArchiveSection::eAnalyticsCounters);
    if (stage == 1) analytics::TrackEvent("passlevel1first");
    // at() throws if the entry is missing, so this list has to stay as long as the list of marks;
    // initDotData sizes it that way.
    const int entered = counters.mFirstPassStageEnterTimes_.at(stage - 1);
    analytics::TrackOwnEvent(Format("wintime_level{0}", stage), Format("value,{0}", entered));
    Log::Info("首次通关-{}打点：{}", stage, entered);
    co_await NextFrame();
}

// Reports a funnel step once per index. The tag is not compared, so two steps must not share an
// index, or the second would stay silent.
void AnalyticsEvents::DoLoudouTrackLogic(int index, std::string_view tag, bool useVelkEvent) {
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    // Returns before the bit is set, so a step skipped for this reason can still be reported
    // later.
    if (Manager<TutorialFlags>().mNotCallForceTudor_) return;
    // Steps outside the range are ignored, which keeps the access to the bits within bounds.
    if (index < 0 || index >= std::ssize(counters.mLoudouTrackBit_) || counters.mLoudouTrackBit_[index]) return;
    counters.mLoudouTrackBit_[index] = true;
    Send(useVelkEvent, tag, {});
    SaveSection(ArchiveSection::eFunnelSteps);
}
