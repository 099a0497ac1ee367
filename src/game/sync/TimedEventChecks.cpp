/*
 * Takes in the records of timed events, either as a list from which one is chosen by its time
 * window or as a single record used as it stands. The choice goes into shared state such as
 * TimedOffers, OfferLists or SeasonPass, and the player's counts that come with it go into
 * managers such as EventCounters. Several single-record checks first compare the record with a
 * stored run key, so that the counts of one run do not pass into the next. Many checks then
 * register a time for looking at the data set again and send the UI a named refresh. Some records
 * give seconds and others milliseconds, but the windows handed to PickWindow are in milliseconds.
 */
#include "game/sync/TimedEventChecks.h"

#include <cmath>

#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/offers/EventCounters.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/IdleGold.h"
#include "game/sync/OfferLists.h"
#include "game/sync/ServerConfig.h"
#include "game/sync/ServerSync.h"
#include "game/sync/SpendingCounters.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/WindowPick.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/common/Offers.pb.h"

namespace {

/// What the rebate pays back for an hour when the server names no amount: the idle gold rate, by its old rule, plus
/// one.
int RebateGoldPerHour() {
    // The one is added before the factor of 60, so it is worth 60 gold an hour. A rate of 2.51
    // gives 3.51 * 60 = 210.6, rounded up to 211.
    return static_cast<int>(std::ceil((Running<IdleGold>().GetTimeCollecGoldVal(false) + 1.f) * 60.f));
}

constexpr uint64_t kMillisPerSecond = 1000;

/// Most records name their window in milliseconds, as StartTime and EndTime or in lower case.
template <class Record>
std::pair<uint64_t, uint64_t> UpperWindow(const Record& record) {
    return {record.starttime(), record.endtime()};
}

// Replaces the whole vector, so its length follows the record: {1, 2, 3} with a record holding {4}
// becomes {4}. An empty field leaves it empty.
void TakeCounts(std::vector<int>& into, const auto& counts) {
    into.assign(counts.begin(), counts.end());
}

/// Unreadable text reads as 0.
float ReadFloat(const std::string& text) {
    try {
        size_t used = 0;
        // Reads the longest leading number and ignores the rest, so "3.5x" gives 3.5. Text without
        // a number, or with one too large for a float, makes stof throw and ends in the handler
        // below.
        const float value = std::stof(text, &used);
        return used > 0 ? value : 0.f;
    } catch (const std::exception&) {
        return 0.f;
    }
}

/// Whether the counts held belong to the record's run. The key is seeded from the record's own id when it is 0, and
/// names the run by its start from then on: a record whose id is not its start is a new run the first time it is seen.
bool IsSameRun(int64_t& key, uint64_t id, uint64_t start) {
    // Example: key 0, id 7 and start 1700000000000. The key becomes 7, differs from the start, is
    // set to the start, and the answer is false; the next call with that record answers true. Had
    // the id equalled the start, the first answer would be true already.
    if (key == 0) key = static_cast<int64_t>(id);
    if (key == static_cast<int64_t>(start)) return true;
    // The key changes as part of the question, so ask once for each record taken in and keep the
    // answer. A second call with the same start says true and would hide that the run is new.
    key = static_cast<int64_t>(start);
    return false;
}

void RecheckIfSet(const std::string& event, uint64_t recheck, const std::string& dataSet) {
    // With 0 no call is made, so whatever was registered for the event earlier is left as it is.
    if (recheck != 0) RegisterRefreshAt(event, recheck, dataSet);
}

/// The three holiday exchanges differ only in their names, their counts and their token.
struct HolidayNames {
    const char* event;
    const char* dataSet;
    const char* refresh;
    ItemType token;
};

// The list form shared by the holidays. It keeps the full list, stores the chosen record through
// the caller's reference and takes the counts from that record without looking at a run key or at
// the token.
template <class Record>
void CheckHolidayList(const SharedList<Record>& list, SharedList<Record>& kept, std::shared_ptr<Record>& chosen,
                      std::vector<int>& counts, const HolidayNames& names, bool autoPop) {
    kept = list;
    uint64_t recheck = 0;
    chosen = PickWindow(list, UpperWindow<Record>, recheck);
    // When nothing is chosen, the counts keep their earlier values, although the chosen record is
    // now null.
    if (chosen) TakeCounts(counts, chosen->exchangetimes());
    RecheckIfSet(names.event, recheck, names.dataSet);
    UI_Manager::Refresh(names.refresh, TimedEventChecks::PopText(autoPop));
}

// The single-record form shared by the holidays. The references point straight into TimedOffers
// and EventCounters, so the writes here are the update itself. The record comes by value, which
// keeps it alive while the stored pointer is replaced, even if both name the same object.
template <class Record>
void CheckHolidayRecord(std::shared_ptr<Record> record, std::shared_ptr<Record>& chosen, std::vector<int>& counts,
                        int64_t& periodKey, const HolidayNames& names, bool autoPop, ArchiveSection section,
                        bool localOnlyRecheck) {
    // A protobuf number that was not set reads as 0 by default, so a record without a window is
    // treated like a missing one. This exit leaves the counts, the run key and any registered
    // re-check untouched.
    if (!record || record->starttime() == 0 || record->endtime() == 0) {
        chosen = nullptr;
        return UI_Manager::Refresh(names.refresh, TimedEventChecks::PopText(autoPop));
    }
    chosen = record;
    // Emptied before the branches, because the new-run branch below fills nothing in and must not
    // keep the old counts.
    counts.clear();
    const bool server = *SessionFlags::IsUseTcp;
    // With the server on, the record's counts are taken without question and the run key is not
    // consulted. Without it, the key decides whether those counts still apply.
    if (server) {
        TakeCounts(counts, record->exchangetimes());
    } else {
        if (IsSameRun(periodKey, record->id(), record->starttime())) {
            TakeCounts(counts, record->exchangetimes());
        } else {
            // Tokens left over from an earlier run are worth nothing in a new one. The storage may
            // hold no such item, hence the test. The key, the counts and the token are all in
            // their new state before the sync.
            if (const auto token = Running<Storage>().GetStorageItemByType(names.token)) token->mCount_ = 0;
            Manager<ServerSync>().Sync();
        }
    }
    // Skipped in one case only: the flag is set and the server is on. The anniversary passes true,
    // so it registers and saves in local mode alone; the other two pass false and do both in
    // either mode.
    if (!localOnlyRecheck || !server) {
        RegisterRefreshAt(names.event, record->endtime(), names.dataSet);
        SaveSection(section);
    }
    UI_Manager::Refresh(names.refresh, TimedEventChecks::PopText(autoPop));
}

// The list check and the single-record check of a holiday use the same entry, so both register
// their re-check under one event name and send the same refresh. Changing a name here changes both
// paths.
constexpr HolidayNames kChristmas{"ChristmasData", "christmas", "CheckChristmasData", ItemType::eChristmasStocking};
constexpr HolidayNames kSpringFestival{"SpringFestivalData", "spring_festival", "CheckSpringFestivalData",
                                       ItemType::eLantern};
constexpr HolidayNames kAnniversary{"AnniversaryData", "anniversary", "CheckAnniversaryData", ItemType::eCake};

// Carries the four fields across from the newer record type to the one SeasonPass holds. It does
// not look at the window, so a caller that cares whether the season has begun must test that
// first.
void TakeBattlePass(const BattlePassConfigNew& config) {
    SeasonPass& pass = Running<SeasonPass>();
    // An existing object is rewritten in place: whoever shares the pointer sees the new season,
    // and fields not set below keep their values.
    if (!pass.mBattlePassConfig) pass.mBattlePassConfig = std::make_shared<BattlePassConfig>();
    pass.mBattlePassConfig->set_starttime(config.starttime());
    pass.mBattlePassConfig->set_expiretime(config.expiretime());
    pass.mBattlePassConfig->set_battlepasseindex(config.battlepasseindex());
    pass.mBattlePassConfig->set_battlepassseason(config.battlepassseason());
    // Both pointers name one object, so a later write through either is seen through both.
    pass.mBattlePassConfigBak = pass.mBattlePassConfig;
}

}  // namespace

// The wheel brings no counts. When no window is chosen the stored config becomes null, and
// CheckGemWheel still runs, after the new choice is in place.
void TimedEventChecks::CheckGemWheelConfigs(const SharedList<GemWheelConfig>& configs) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mGemWheelConfigs_ = configs;
    uint64_t recheck = 0;
    offers.mGemWheelConfig_ = PickWindow(configs, UpperWindow<GemWheelConfig>, recheck);
    Running<OfferLists>().CheckGemWheel();
    RecheckIfSet("GemWheelData", recheck, "gem_wheel");
}

void TimedEventChecks::CheckCustomGifts(const SharedList<CustomGift>& gifts) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mCustomGifts_ = gifts;
    uint64_t recheck = 0;
    offers.mCustomGift_ = PickWindow(gifts, UpperWindow<CustomGift>, recheck);
    // Without a chosen gift the earlier limit counts stay. The run key is not consulted here, so
    // the counts in the list are taken as they are.
    if (offers.mCustomGift_)
        TakeCounts(Manager<EventCounters>().mCustomGiftLimitTimes_, offers.mCustomGift_->limittimes());
    RecheckIfSet("CustomGiftData", recheck, "custom_gift");
    UI_Manager::Refresh("CheckCustomGift");
}

// A repeated call with the same list starts from seconds again, since only the copies made here
// are rewritten. Each entry must be non-null, as it is dereferenced for its copy.
void TimedEventChecks::CheckLuckChestConfigs(const SharedList<LuckyChestConfig30>& configs, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    // Our own copies: the chosen one is rewritten in milliseconds, which must never happen twice to one record.
    SharedList<LuckyChestConfig30> owned;
    for (const auto& config : configs) owned.push_back(std::make_shared<LuckyChestConfig30>(*config));
    offers.mLuckChestConfigs_ = owned;
    uint64_t recheck = 0;
    // The cast comes before the multiplication so that the product is formed in 64 bits:
    // 1700000000 * 1000 = 1700000000000 does not fit in 32.
    const auto inMillis = [](const LuckyChestConfig30& config) {
        return std::pair{static_cast<uint64_t>(config.starttime()) * kMillisPerSecond,
                         static_cast<uint64_t>(config.endtime()) * kMillisPerSecond};
    };
    offers.mLuckChestConfig_ = PickWindow(owned, inMillis, recheck);
    if (const auto& chosen = offers.mLuckChestConfig_) {
        // Both ends are worked out from the seconds before either is written back. After this the
        // chosen record is in milliseconds, so this helper must not be applied to it again.
        const auto [start, end] = inMillis(*chosen);
        chosen->set_starttime(static_cast<int64_t>(start));
        chosen->set_endtime(static_cast<int64_t>(end));
    }
    RecheckIfSet("LuckyChestData", recheck, "lucky_chest_thirty");
    UI_Manager::Refresh("CheckLuckyChest", PopText(autoPop));
}

// This record names its end expiretime, so it needs its own window function in place of
// UpperWindow.
void TimedEventChecks::CheckBattlePassConfigs(const SharedList<BattlePassConfigNew>& configs) {
    SeasonPass& pass = Running<SeasonPass>();
    pass.mBattlePassConfigs = configs;
    uint64_t recheck = 0;
    const auto window = [](const BattlePassConfigNew& config) {
        return std::pair{config.starttime(), config.expiretime()};
    };
    const auto chosen = PickWindow(configs, window, recheck);
    // Only a season that has begun counts; one that is only announced leaves no pass.
    if (chosen && chosen->starttime() <= static_cast<uint64_t>(Calendar::GetTimeStamp(true))) {
        TakeBattlePass(*chosen);
    } else {
        // Both pointers are dropped together; leaving the backup would keep the old season
        // reachable.
        pass.mBattlePassConfig = pass.mBattlePassConfigBak = nullptr;
    }
    Running<ServerConfig>().CheckBattlePass();
    // Registered on both branches, so a season that was turned down above because it has not begun
    // can still be taken at a later check.
    RecheckIfSet("BattlePassData", recheck, "battlePassNew");
}

// Draw total and claimed rewards both come from the chosen lotto and are replaced, not added to,
// so taking in the same list twice gives the same counts. With nothing chosen they stay as they
// were.
void TimedEventChecks::CheckEpicLottoDatas(const SharedList<EpicLotto>& lottos, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mEpicLottos = lottos;
    uint64_t recheck = 0;
    offers.mEpicLotto = PickWindow(lottos, UpperWindow<EpicLotto>, recheck);
    if (const auto& chosen = offers.mEpicLotto) {
        EventCounters& counters = Manager<EventCounters>();
        counters.mGrandTotalTimes_ = static_cast<int>(chosen->grandtotaltimes());
        TakeCounts(counters.mGrandTotalGettedIndexs_, chosen->gettedrewardindexs());
    }
    RecheckIfSet("EpicLottoData", recheck, "epic_lotto");
    UI_Manager::Refresh("CheckEpicLotto", autoPop ? "" : "NotAutoPop");
}

void TimedEventChecks::CheckTotalPayDatas(const SharedList<TotalPay>& pays, bool) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mTotalPayDatas_ = pays;
    uint64_t recheck = 0;
    offers.mTotalPayData = PickWindow(pays, UpperWindow<TotalPay>, recheck);
    if (const auto& chosen = offers.mTotalPayData) {
        EventCounters& counters = Manager<EventCounters>();
        // The two amounts travel as text, so an unreadable one counts as 0 and the check goes on.
        counters.mTotalPayValue_ = ReadFloat(chosen->totalpayvalue());
        counters.mTotalPayUsd_ = ReadFloat(chosen->totalpayjudge());
        TakeCounts(counters.mTotalPayRewardGettedIndexs_, chosen->gettedrewardindexs());
    }
    // Runs whether or not a record was chosen, so the mark is also looked at again when the event
    // has gone. It comes after the amounts and claimed rewards have been updated.
    Manager<RedPoints>().CheckTotalPayMark();
    RecheckIfSet("TotalPayData", recheck, "total_pay");
}

void TimedEventChecks::CheckGemCarnivalDatas(const SharedList<GemCarnival>& carnivals, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mGemCarnivalDatas_ = carnivals;
    uint64_t recheck = 0;
    offers.mGemCarnivalData = PickWindow(carnivals, UpperWindow<GemCarnival>, recheck);
    // The carnival rides on the rebate's data set.
    RecheckIfSet("GemCarnivalData", recheck, "rebate");
    // The auto-pop refresh is an extra one sent ahead of the ordinary refresh, which goes out in
    // either case.
    if (autoPop) UI_Manager::Refresh("CheckToAutoPopGemCarnival");
    UI_Manager::Refresh("CheckGemCarnival");
}

// This and the next two checks only bind a holiday's own fields to the shared list form, so a
// change in behaviour belongs there. Take care that list, record, counts and names all belong to
// the same holiday.
void TimedEventChecks::CheckChristmasDatas(const SharedList<Christmas>& datas, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    CheckHolidayList(datas, offers.mChristmasDatas, offers.mChristmasData,
                     Manager<EventCounters>().mChristmasExchangeTimes_, kChristmas, autoPop);
}

void TimedEventChecks::CheckSpringFestivalDatas(const SharedList<SpringFestival>& datas, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    CheckHolidayList(datas, offers.mSpringFestivalDatas_, offers.mSpringFestivalData,
                     Manager<EventCounters>().mSpringFestivalExchangeTimes_, kSpringFestival, autoPop);
}

void TimedEventChecks::CheckAnniversaryDatas(const SharedList<Anniversary>& datas, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    CheckHolidayList(datas, offers.mAnniversaryDatas_, offers.mAnniversaryData,
                     Manager<EventCounters>().mAnniversaryExchangeTimes_, kAnniversary, autoPop);
}

// Shares its version and activity times with CheckForgingConfigs, which writes the same three
// fields. Whichever of the two last chose a record decides what they hold.
void TimedEventChecks::CheckForgingTwoCongfigs(const SharedList<ForgingTwoConfigData>& configs) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mForgingTwoConfigs = configs;
    uint64_t recheck = 0;
    const auto inMillis = [](const ForgingTwoConfigData& config) {
        return std::pair{static_cast<uint64_t>(config.starttime()) * kMillisPerSecond,
                         static_cast<uint64_t>(config.endtime()) * kMillisPerSecond};
    };
    offers.mForgingTwoConfigData = PickWindow(configs, inMillis, recheck);
    if (const auto& chosen = offers.mForgingTwoConfigData) {
        ForgingProgress& forging = Manager<ForgingProgress>();
        forging.mForgingVersionIndex = chosen->version();
        SpendingCounters& window = Manager<SpendingCounters>();
        // Stored as the record has them, in seconds; the factor of 1000 serves only the choice of
        // the window. CheckForgingConfigs divides its milliseconds to reach the same unit.
        window.mForgingActivityStartTime_ = chosen->starttime();
        window.mForgingActivityEndTime_ = chosen->endtime();
    }
    RecheckIfSet("ForgingConfig", recheck, "forgingTwo");
    UI_Manager::Refresh("CheckForgingConfig");
}

void TimedEventChecks::CheckForgingConfigs(const SharedList<ForgingConfigDataNew>& configs) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mForgingConfigDatas_ = configs;
    uint64_t recheck = 0;
    const auto window = [](const ForgingConfigDataNew& config) {
        return std::pair{config.forgingactivitystarttime(), config.forgingactivityendtime()};
    };
    offers.mForgingConfigData_ = PickWindow(configs, window, recheck);
    // With no record chosen, the version and the times of the last activity remain in place.
    if (const auto& chosen = offers.mForgingConfigData_) {
        ForgingProgress& forging = Manager<ForgingProgress>();
        forging.mForgingVersionIndex = static_cast<int>(chosen->forgingversionindex());
        SpendingCounters& times = Manager<SpendingCounters>();
        // Whole division drops the part of a second: 1700000000999 becomes 1700000000.
        times.mForgingActivityStartTime_ = static_cast<int64_t>(chosen->forgingactivitystarttime() / 1000);
        times.mForgingActivityEndTime_ = static_cast<int64_t>(chosen->forgingactivityendtime() / 1000);
    }
    RecheckIfSet("ForgingConfig", recheck, "forging_new");
    UI_Manager::Refresh("CheckForgingConfig");
}

void TimedEventChecks::CheckDiceConfigs(const SharedList<DiceConfigData>& configs) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mDiceConfigDatas_ = configs;
    uint64_t recheck = 0;
    const auto window = [](const DiceConfigData& config) {
        return std::pair{config.diceactivitystarttime(), config.diceactivityendtime()};
    };
    offers.mDiceConfigData_ = PickWindow(configs, window, recheck);
    if (const auto& chosen = offers.mDiceConfigData_) {
        DiceBoard& dice = Manager<DiceBoard>();
        // The sync and the save are for a change of version only, so a repeated list with the same
        // version causes neither. The times below are refreshed regardless, as the window of one
        // version may move.
        if (static_cast<int>(chosen->diceversionindex()) != dice.mDiceVersionIndex_) {
            dice.mDiceVersionIndex_ = static_cast<int>(chosen->diceversionindex());
            Manager<ServerSync>().Sync();
            SaveSection(ArchiveSection::eDice);
        }
        // The board keeps seconds while the record has milliseconds.
        dice.mDiceActivityStartTime_ = static_cast<int64_t>(chosen->diceactivitystarttime() / 1000);
        dice.mDiceActivityEndTime_ = static_cast<int64_t>(chosen->diceactivityendtime() / 1000);
    }
    RecheckIfSet("DiceActivity", recheck, "dice");
    UI_Manager::Refresh("CheckDiceConfig");
}

void TimedEventChecks::CheckHitBallBattlePassConfigs(const SharedList<HitBallBattlePassConfig>& configs) {
    TimedOffers& offers = Running<TimedOffers>();
    offers.mHitBallBattlePassConfigs_ = configs;
    uint64_t recheck = 0;
    offers.mHitBallBattlePassConfig_ = PickWindow(configs, UpperWindow<HitBallBattlePassConfig>, recheck);
    if (offers.mHitBallBattlePassConfig_) {
        Manager<HitBallPass>().SyncHitBallActivityConfig(*offers.mHitBallBattlePassConfig_);
    } else {
        // The pass keeps its own copy of whether its data counts, so clearing the stored config is
        // not enough; without this line the pass would go on with the last activity.
        Manager<HitBallPass>().mHB_DataVaild_ = false;
    }
    RecheckIfSet("HitBallActivity", recheck, "hitBallBattlePass");
    UI_Manager::Refresh("CheckHitBallBattlePassConfig");
}

// Chooses for itself, without PickWindow: a running window first, then an ended one, then one
// still to open, and within each kind the first in list order. An empty list changes nothing, so
// the earlier config and its re-check stay.
void TimedEventChecks::CheckTrialFieldConfig(const SharedList<TrialFieldConfig>& configs) {
    if (configs.empty()) return;
    const uint64_t now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    const auto first = [&](auto test) -> std::shared_ptr<TrialFieldConfig> {
        const auto found = std::ranges::find_if(configs, [&](const auto& config) { return test(*config); });
        return found != configs.end() ? *found : nullptr;
    };
    // The end is not part of the window. At 500, a window from 100 to 500 is over and one from 500
    // to 900 is running.
    auto chosen = first([&](const TrialFieldConfig& c) { return c.starttime() <= now && now < c.endtime(); });
    if (!chosen) chosen = first([&](const TrialFieldConfig& c) { return c.endtime() <= now; });
    // Nothing is running at this point, so an end that lies ahead belongs to a window that has not
    // opened. Every record passes either this test or the one before it, so a list with entries
    // leaves the choice non-null for the lines below.
    if (!chosen) chosen = first([&](const TrialFieldConfig& c) { return c.endtime() > now; });
    Running<TimedOffers>().mTrialFieldConfig_ = chosen;
    // An ended one cancels what was pending, as its time is past.
    RegisterRefreshAt("TrialFieldData", chosen->endtime(), "trialField");
}

// Takes the record as it comes, null included, which clears the wheel. It registers no re-check
// and leaves the kept list alone.
void TimedEventChecks::CheckGemWheelConfig(std::shared_ptr<GemWheelConfig> config) {
    Running<TimedOffers>().mGemWheelConfig_ = std::move(config);
    Running<OfferLists>().CheckGemWheel();
}

void TimedEventChecks::CheckCustomGift(std::shared_ptr<CustomGift> gift) {
    EventCounters& counters = Manager<EventCounters>();
    // Done before the record is examined, so a missing or windowless gift empties the counts as
    // well. The holiday form differs: there an invalid record leaves them.
    counters.mCustomGiftLimitTimes_.clear();
    TimedOffers& offers = Running<TimedOffers>();
    if (!gift || gift->starttime() == 0 || gift->endtime() == 0) {
        offers.mCustomGift_ = nullptr;
        return UI_Manager::Refresh("CheckCustomGift");
    }
    offers.mCustomGift_ = gift;
    // In the same run the record's counts are restored after the clear above. In a new run they
    // stay empty and the gift data held for the old run is dropped with them.
    if (IsSameRun(counters.mCustomGiftId_, gift->customgiftid(), gift->starttime())) {
        TakeCounts(counters.mCustomGiftLimitTimes_, gift->limittimes());
    } else {
        Manager<ServerSync>().Sync();
        counters.mCustomGiftData_.clear();
    }
    // Looks at the data set again once this gift has ended.
    RegisterRefreshAt("CustomGiftData", gift->endtime(), "custom_gift");
    UI_Manager::Refresh("CheckCustomGift");
}

// A null record means no news here, not no pass: the current season stays. There is no test that
// the season has begun, unlike in the list form.
void TimedEventChecks::CheckBattlePassConfigNew(const std::shared_ptr<BattlePassConfigNew>& config) {
    if (!config) return;
    TakeBattlePass(*config);
    Running<ServerConfig>().CheckBattlePass();
}

// An invalid record takes the lotto away but leaves the draw total, the claimed rewards and the
// run key as they are, since the function returns before touching them.
void TimedEventChecks::CheckEpicLottoData(std::shared_ptr<EpicLotto> lotto, bool autoPop) {
    EventCounters& counters = Manager<EventCounters>();
    TimedOffers& offers = Running<TimedOffers>();
    const std::string text = autoPop ? "" : "NotAutoPop";
    if (!lotto || lotto->starttime() == 0 || lotto->endtime() == 0) {
        offers.mEpicLotto = nullptr;
        return UI_Manager::Refresh("CheckEpicLotto", text);
    }
    counters.mGrandTotalGettedIndexs_.clear();
    offers.mEpicLotto = lotto;
    // Shared by the server branch and the same-run branch. It reads the record through a reference
    // and is used only inside this call.
    const auto takeCounts = [&] {
        counters.mGrandTotalTimes_ = static_cast<int>(lotto->grandtotaltimes());
        TakeCounts(counters.mGrandTotalGettedIndexs_, lotto->gettedrewardindexs());
    };
    if (*SessionFlags::IsUseTcp) {
        takeCounts();
    } else {
        // Without the server the run key is asked first. Counts in a record of another run are
        // ignored, and the totals start from nothing.
        if (IsSameRun(counters.mEpicLottoStartTime_, lotto->epiclottoid(), lotto->starttime())) {
            takeCounts();
        } else {
            // The claimed rewards need no line here, as they were emptied above. The draw total,
            // the once-only tag and the tickets must be reset one by one, or the new run would
            // start with the old run's progress.
            counters.mGrandTotalTimes_ = 0;
            counters.mDrawOnceEpicLottoTag_ = false;
            if (const auto ticket = Running<Storage>().GetStorageItemByType(ItemType::eLottoTicket))
                ticket->mCount_ = 0;
            Manager<ServerSync>().Sync();
        }
    }
    RegisterRefreshAt("EpicLottoData", lotto->endtime(), "epic_lotto");
    // Saved after both branches, so the archive gets the counts that were finally settled on.
    SaveSection(ArchiveSection::eGrandTotal);
    UI_Manager::Refresh("CheckEpicLotto", text);
}

void TimedEventChecks::CheckTotalPayData(std::shared_ptr<TotalPay> pay, bool autoPop) {
    EventCounters& counters = Manager<EventCounters>();
    TimedOffers& offers = Running<TimedOffers>();
    if (!pay || pay->starttime() == 0 || pay->endtime() == 0) {
        offers.mTotalPayData = nullptr;
        return UI_Manager::Refresh("CheckmTotalPayData", PopText(autoPop));
    }
    // Emptied for either branch: taking the counts fills it again, and a new run relies on it
    // being empty.
    counters.mTotalPayRewardGettedIndexs_.clear();
    offers.mTotalPayData = pay;
    const auto takeCounts = [&] {
        counters.mTotalPayValue_ = ReadFloat(pay->totalpayvalue());
        counters.mTotalPayUsd_ = ReadFloat(pay->totalpayjudge());
        TakeCounts(counters.mTotalPayRewardGettedIndexs_, pay->gettedrewardindexs());
    };
    // The server's amounts are used as sent. In local mode they are used only if the record
    // belongs to the run already known; otherwise both amounts start at 0 and a sync follows.
    if (*SessionFlags::IsUseTcp) {
        takeCounts();
    } else {
        if (IsSameRun(counters.mTotalPayStartTime_, pay->totalpayid(), pay->starttime())) {
            takeCounts();
        } else {
            counters.mTotalPayValue_ = counters.mTotalPayUsd_ = 0.f;
            Manager<ServerSync>().Sync();
        }
    }
    RegisterRefreshAt("TotalPayData", pay->endtime(), "total_pay");
    SaveSection(ArchiveSection::eTotalPay);
    UI_Manager::Refresh("CheckmTotalPayData", PopText(autoPop));
}

void TimedEventChecks::CheckGemCarnivalData(std::shared_ptr<GemCarnival> carnival, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    const bool valid = carnival && carnival->starttime() != 0 && carnival->endtime() != 0;
    // An invalid carnival becomes null but still goes through the refreshes below, so the UI
    // learns that it is gone. No re-check is registered in that case.
    offers.mGemCarnivalData = valid ? carnival : nullptr;
    if (valid) RegisterRefreshAt("GemCarnivalData", carnival->endtime(), "rebate");
    if (autoPop) UI_Manager::Refresh("CheckToAutoPopGemCarnival");
    UI_Manager::Refresh("CheckGemCarnival");
}

// The stored id is passed by reference as the run key, so after a local-mode check it holds the
// start time of the run. This and the next two must each pass their own key, or one holiday would
// reset another.
void TimedEventChecks::CheckChristmasData(std::shared_ptr<Christmas> data, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    EventCounters& counters = Manager<EventCounters>();
    CheckHolidayRecord(std::move(data), offers.mChristmasData, counters.mChristmasExchangeTimes_,
                       counters.mChristmasId_, kChristmas, autoPop, ArchiveSection::eChristmas, false);
}

void TimedEventChecks::CheckSpringFestivalData(std::shared_ptr<SpringFestival> data, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    EventCounters& counters = Manager<EventCounters>();
    CheckHolidayRecord(std::move(data), offers.mSpringFestivalData, counters.mSpringFestivalExchangeTimes_,
                       counters.mSpringFestivalId_, kSpringFestival, autoPop, ArchiveSection::eSpringFestival, false);
}

void TimedEventChecks::CheckAnniversaryData(std::shared_ptr<Anniversary> data, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    EventCounters& counters = Manager<EventCounters>();
    // Its re-check and its save belong to the local mode only.
    CheckHolidayRecord(std::move(data), offers.mAnniversaryData, counters.mAnniversaryExchangeTimes_,
                       counters.mAnniversaryId_, kAnniversary, autoPop, ArchiveSection::eAnniversary, true);
}

void TimedEventChecks::CheckDiceConfig(std::shared_ptr<DiceConfigData> config) {
    TimedOffers& offers = Running<TimedOffers>();
    // Null is stored as well and ends the activity here, while the board keeps its version and
    // times. The same version coming back later is therefore not seen as a change.
    offers.mDiceConfigData_ = config;
    if (config) {
        DiceBoard& dice = Manager<DiceBoard>();
        if (static_cast<int>(config->diceversionindex()) != dice.mDiceVersionIndex_) {
            // The board is reset locally only in local mode. The reset comes before the new
            // version is written, so it cannot wipe that version, and the sync follows once both
            // are done.
            if (!*SessionFlags::IsUseTcp) dice.ResetDiceData();
            dice.mDiceVersionIndex_ = static_cast<int>(config->diceversionindex());
            Manager<ServerSync>().Sync();
            SaveSection(ArchiveSection::eDice);
        }
        dice.mDiceActivityStartTime_ = static_cast<int64_t>(config->diceactivitystarttime() / 1000);
        dice.mDiceActivityEndTime_ = static_cast<int64_t>(config->diceactivityendtime() / 1000);
    }
    UI_Manager::Refresh("CheckDiceConfig");
}

void TimedEventChecks::CheckHitBallBattlePassConfig(const std::shared_ptr<HitBallBattlePassConfig>& config) {
    TimedOffers& offers = Running<TimedOffers>();
    HitBallPass& pass = Manager<HitBallPass>();
    // Both halves are cleared together, the stored config and the flag in the pass, so neither
    // claims an activity that the other lacks.
    if (!config || config->starttime() == 0 || config->endtime() == 0) {
        offers.mHitBallBattlePassConfig_ = nullptr;
        pass.mHB_DataVaild_ = false;
    } else {
        offers.mHitBallBattlePassConfig_ = config;
        // A different version means a new activity, whose progress must start over. The reset
        // comes before the config is handed over; the other way round it could undo what the
        // config brings.
        if (pass.mHB_ActivityVersionID_ != config->battlepassseasion())
            Manager<HitBallPass>().ResetHitBallActivityByVersionChanged();
        pass.SyncHitBallActivityConfig(*config);
    }
    UI_Manager::Refresh("CheckHitBallBattlePassConfig");
}

void TimedEventChecks::CheckLuckyEpicBoxData(std::shared_ptr<LuckyEpicBox> box, bool autoPop) {
    TimedOffers& offers = Running<TimedOffers>();
    if (!box || box->starttime() == 0 || box->endtime() == 0) {
        offers.mLuckyEpicBoxData = nullptr;
        return UI_Manager::Refresh("CheckLuckyEpicBoxData", PopText(autoPop));
    }
    LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    event.mLuckyEpicBoxRewardGettedIndexs_.clear();
    offers.mLuckyEpicBoxData = box;
    // The run key is consulted in every mode here; the server flag plays no part. In a known run
    // the record's counts replace those held.
    if (IsSameRun(event.mLuckyEpicBoxID_, box->id(), box->starttime())) {
        event.mLuckyEpicBoxOpenCount_ = box->opencount();
        event.mLuckyEpicBoxGetAllTimes_ = box->getallrewardstimes();
        TakeCounts(event.mLuckyEpicBoxRewardGettedIndexs_, box->gettedrewardindexs());
    } else {
        // Both counters start over, and the list of claimed rewards is already empty from the
        // clear above.
        event.mLuckyEpicBoxOpenCount_ = event.mLuckyEpicBoxGetAllTimes_ = 0;
        Manager<ServerSync>().Sync();
    }
    RegisterRefreshAt("LuckyEpicBoxData", box->endtime(), "lucky_epicbox");
    SaveSection(ArchiveSection::eLuckyEpicBox);
    UI_Manager::Refresh("CheckLuckyEpicBoxData", PopText(autoPop));
}

void TimedEventChecks::CheckSelfServiceData(std::shared_ptr<SelfServicShop> shop) {
    OfferLists& offers = Running<OfferLists>();
    if (!shop || shop->starttime() == 0 || shop->endtime() == 0) {
        offers.mSelfServiceShopData = nullptr;
        return UI_Manager::Refresh("RefreshSelfServiceShop");
    }
    EventCounters& counters = Manager<EventCounters>();
    // Reached only with a valid shop, so an invalid record leaves the bought counts and the run
    // key alone.
    counters.mSelfServiceShopBoughtTimes_.clear();
    offers.mSelfServiceShopData = shop;
    // The purchases in the record count only for the run already known. For a new run the list
    // stays empty and the sync follows.
    if (IsSameRun(counters.mSelfServiceShopId_, shop->shopid(), shop->starttime())) {
        TakeCounts(counters.mSelfServiceShopBoughtTimes_, shop->itemboughttimes());
    } else {
        Manager<ServerSync>().Sync();
    }
    RegisterRefreshAt("SelfServiceShopData", shop->endtime(), "service_shop");
    SaveSection(ArchiveSection::eSelfServiceShop);
    UI_Manager::Refresh("RefreshSelfServiceShop");
}

void TimedEventChecks::CheckRebateData(std::shared_ptr<Rebate> rebate, bool autoPop) {
    OfferLists& offers = Running<OfferLists>();
    // Used at both ways out, so the UI is told when the rebate goes as well as when it arrives.
    const auto refresh = [autoPop] {
        if (autoPop) UI_Manager::Refresh("CheckToAutoPopRebate");
        UI_Manager::Refresh("CheckRebateData");
    };
    if (!rebate || rebate->starttime() == 0 || rebate->endtime() == 0) {
        offers.mRebateData = nullptr;
        return refresh();
    }
    offers.mRebateData = rebate;
    EventCounters& counters = Manager<EventCounters>();
    const auto takeGoldPerHour = [&] {
        counters.mRebateGoldPerHour_ = static_cast<int>(rebate->goldperhour());
        // An amount named in the record stands as it is. Only 0 leads to the computed one: an idle
        // rate of 2.5 then gives 3.5 * 60 = 210, and a sync follows because the value was made
        // here.
        if (counters.mRebateGoldPerHour_ != 0) return;
        counters.mRebateGoldPerHour_ = RebateGoldPerHour();
        Manager<ServerSync>().Sync();
    };
    const auto takeSpending = [&] {
        counters.mRebateComsumedGem_ = static_cast<int>(rebate->comsumedgem());
        counters.mRebateConsumedGold_ = static_cast<int>(rebate->consumedgold());
        counters.mRebateConsumedEquipMt_ = static_cast<int>(rebate->consumedequipmt());
        counters.mRebateConsumedPlaneMt_ = static_cast<int>(rebate->consumedplanemt());
    };
    if (!*SessionFlags::IsUseTcp) {
        takeGoldPerHour();
        takeSpending();
    } else {
        if (IsSameRun(counters.mRebateId_, rebate->rebateid(), rebate->starttime())) {
            takeGoldPerHour();
            takeSpending();
        } else {
            counters.mRebateGoldPerHour_ = RebateGoldPerHour();
            counters.mRebateComsumedGem_ = counters.mRebateConsumedGold_ = 0;
            counters.mRebateConsumedEquipMt_ = counters.mRebateConsumedPlaneMt_ = 0;
            Manager<ServerSync>().Sync();
        }
    }
    // The data set is the one that the gem carnival re-checks as well, but under its own event
    // name.
    RegisterRefreshAt("RebateData", rebate->endtime(), "rebate");
    SaveSection(ArchiveSection::eRebate);
    refresh();
}
