/*
 * Packs the player's running state into the record that goes to the server, and reads one part of
 * it back. GenerateSyncPersonTcp gathers the state from the managers into one Person. A further
 * set of flags and counters travels inside that Person as a single prefixed Base64 string, written
 * by GenerateUD; LoadUDTest decodes such a string and LoadUD spreads it over the managers again.
 * Upgrades still waiting in UpgradeBatches are undone in what is sent: their gold and materials
 * are added back and their levels taken off, so that costs and levels agree. The offsets, bit
 * strings and JSON lists used by the writer must match those in the reader.
 */
#include "game/sync/PersonUpload.h"
#include "game/offers/FreeChests.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "data/equipment/BaseEquipmentData.h"
#include "data/expedition/ExpeditionModeData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rules/BoxDraw.h"
#include "data/skills/TalentSkill.h"
#include "data/tasks/RecurringTask.h"
#include "game/flow/drops/BonusDrops.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/flow/events/WaveEvents.h"
#include "game/flow/stage/StageOpening.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/modes/events/NoviceTaskRecords.h"
#include "game/modes/events/VideoShop.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/offers/SignInCalendar.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/PaymentGranting.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlaneSelection.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/IdleGold.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/UpgradeBatches.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/NetHost.h"
#include "net/http/BackEnd.h"
#include "net/wire/Base64.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/PlayerArchive.h"

namespace {

/// The chest advertisements are stored less this while the game works things out locally.
constexpr int kChestAdOffset = 3;
// A goods id is table * kGoodsKeyTableFactor + row. These are the parts of the ids that
// UploadedGoods puts together itself, beside those of the stored items.
constexpr int kGoodsTable = 11;
constexpr int kPlaneMaterialRow = 18;
constexpr int kStaminaRow = 6;

// While this is false, GenerateUD leaves the stage award, level fund and duel rank bits unset, and
// LoadUD leaves the stage awards and level funds as they are.
bool IsRunningData() {
    return HasManager();
}

// Writes numbers in the JSON form that ParsedList reads: 3 and 5 become
// [{"value":"3"},{"value":"5"}]. With zeroWhenEmpty an empty collection becomes a list holding one
// 0, which a reader can tell from a list that carries nothing.
template <class Numbers>
std::string NumberList(const Numbers& numbers, bool zeroWhenEmpty = false) {
    std::vector<std::string> values;
    for (const auto& number : numbers) values.push_back(Format("{0}", number));
    if (values.empty() && zeroWhenEmpty) values.emplace_back("0");
    return PersonUpload::GenerateJsonStr(values);
}

/// The numbers of a list that parse; what does not parse counts as 0.
template <class Number>
std::vector<Number> ParsedList(const std::string& json) {
    std::vector<std::string> values;
    std::vector<Number> numbers;
    // An empty text gives an empty list, the same result as text that is no JSON array, so callers
    // need only one check for "nothing there".
    if (!PersonUpload::LoadFromJsonStr(json, values)) return numbers;
    for (const std::string& value : values) {
        Number number{};
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must take up the whole text: "12a" gives 0, not 12. The 0 still takes its
        // place in the list, and both users of the list, LoadNonZeroSet and the pay orders in
        // LoadUD, drop zeros afterwards.
        numbers.push_back(error == std::errc() && end == value.data() + value.size() ? number : Number{});
    }
    return numbers;
}

/// A card's goods: replaced by the non-zero values of a list that is not empty.
void LoadNonZeroSet(const std::string& json, OrderedSet<uint64_t>& set) {
    // A list holding only zeros is not empty, so it gets past the check below and clears the set
    // without adding anything. That is how an emptied set is carried over, while an empty list
    // keeps the old contents.
    const auto values = ParsedList<uint64_t>(json);
    if (values.empty()) return;
    set.clear();
    for (const uint64_t value : values)
        if (value != 0) set.insert(value);
}

// Raises the count of an entry that is already in the package, or appends a new one. A count of 0
// still appends an entry, which UploadedGoods relies on when it has nothing else to send.
void AddGoods(GoodsPackage& package, int table, int row, int count) {
    for (GoodsItem& goods : *package.mutable_items()) {
        if (static_cast<int>(goods.itemid() % BaseItemData::kGoodsKeyTableFactor) != row) continue;
        return goods.set_count(goods.count() + count);
    }
    GoodsItem& added = *package.add_items();
    added.set_itemid(table * BaseItemData::kGoodsKeyTableFactor + row);
    added.set_count(count);
}

// Lists the stored goods as they would be without the pending upgrades. With 40 of a material left
// in storage and 10 spent in a batch that is not sent yet, 50 goes up, matching the lower level
// that FillEquipment or FillRoster sends for the same upgrade.
GoodsPackage UploadedGoods() {
    const UpgradeBatches& batches = Manager<UpgradeBatches>();
    GoodsPackage package;
    for (const auto& item : Running<Storage>().mAllItemsList_) {
        GoodsItem& goods = *package.add_items();
        goods.set_itemid(item->mDataTypeIndex_ * BaseItemData::kGoodsKeyTableFactor + item->mDataIndex_);
        goods.set_count(item->mCount_);
    }
    if (batches.mPlaneUpgradeCostMaterial > 0)
        AddGoods(package, kGoodsTable, kPlaneMaterialRow, batches.mPlaneUpgradeCostMaterial);
    // The material's row comes from the batch here, unlike the fixed row for planes. A negative
    // row cannot form a goods id, so such a cost is left out.
    if (batches.mEqUpgradeCostMaterial > 0 && batches.mEqUpgradeCostMaterailTypeIndex >= 0)
        AddGoods(package, kGoodsTable, batches.mEqUpgradeCostMaterailTypeIndex, batches.mEqUpgradeCostMaterial);
    // The server takes an empty package for a missing one.
    if (package.items().empty()) AddGoods(package, kGoodsTable, kStaminaRow, 0);
    return package;
}

/// The level that a piece had before the batch that is still to be sent.
int LevelBeforeBatch(const std::shared_ptr<BaseEquipmentData>& piece) {
    const UpgradeBatches& batches = Manager<UpgradeBatches>();
    // The piece is compared by pointer, so another piece of the same kind and level keeps its own
    // level. A piece now at level 12 with 3 levels pending counts as level 9; without a material
    // cost nothing is pending and it stays 12.
    const bool pending = batches.mUpgradeEq == piece && batches.mEqUpgradeCostMaterial > 0;
    return pending ? piece->mLv_ - batches.mEqAddLevels : piece->mLv_;
}

// Sends the bag as counted groups and the worn pieces one by one with their slots. Both parts take
// the level from LevelBeforeBatch; if only one did, a worn piece with a pending upgrade would go
// up with two different levels.
void FillEquipment(PlaneTcp::Person& person) {
    const EquipmentList& pieces = Running<EquipmentBag>().mAllEquipmentsList_;
    // With no pieces at all, the equipment package stays unset instead of being sent empty.
    if (!pieces.empty()) {
        std::vector<EquipmentItem> grouped;
        for (const auto& piece : pieces) {
            EquipmentItem item = BackEnd::ConvertFrom(piece->mDataTypeIndex_, piece->mDataIndex_,
                                                      LevelBeforeBatch(piece), piece->mSuitIndex_);
            // Pieces that agree in item id and suit index share one entry, whose count is the sum
            // of theirs. A difference in either keeps them apart, so the same item from another
            // suit gets its own entry.
            const auto same = std::ranges::find_if(grouped, [&item](const EquipmentItem& held) {
                return held.itemid() == item.itemid() && held.suitindex() == item.suitindex();
            });
            if (same == grouped.end()) {
                grouped.push_back(item);
            } else {
                same->set_count(same->count() + item.count());
            }
        }
        *person.mutable_equipmentpackage() = BackEnd::ConvertFrom(grouped);
    }
    for (const auto& [slot, piece] : Running<WornEquipment>().mEquipedGoodDic_) {
        // A slot may be in the map without a piece. It is left out, so the record lists occupied
        // slots only.
        if (!piece) continue;
        EquipedEQ& worn = *person.add_equipedeqs();
        worn.set_pos(static_cast<uint32_t>(slot));
        // The id of a worn piece is its base id plus its level: a base of 110300 at level 7 gives
        // 110307. The level therefore has to be the one before the pending batch here too.
        worn.set_itemid(static_cast<uint32_t>(BackEnd::ConverFrom(*piece) + LevelBeforeBatch(piece)));
        worn.set_suitindex(static_cast<uint32_t>(piece->mSuitIndex_));
    }
}

/// One level per index, 1 for what is not owned; the owned indexes in order.
template <class Map, class Level>
void FillOwned(const Map& records, google::protobuf::RepeatedField<int32_t>& owned,
               google::protobuf::RepeatedField<int32_t>& levels, Level levelOf) {
    // Without any records the target lists stay as they are, instead of being cleared.
    if (records.empty()) return;
    owned.Clear();
    levels.Clear();
    // The keys serve as positions, so the list is as long as the map and begins with 1 everywhere.
    // Records 0, 1 and 2, of which 0 is owned at level 5 and 2 at level 0, give owned 0, 2 and
    // levels 5, 1, 1.
    levels.Resize(static_cast<int>(records.size()), 1);
    for (const auto& [key, record] : records) {
        const int index = static_cast<int>(key);
        if (!record->mGotTag_) continue;
        owned.Add(index);
        // A key beyond the number of records has no place in the level list. It is still named as
        // owned, but its level is not written, which keeps the access within bounds.
        if (index >= 0 && index < levels.size()) levels[index] = std::max(levelOf(index, *record), 1);
    }
}

// Planes can have a pending batch, pilots go up at their current level. What marks a plane's batch
// as pending is its gold cost, the same gold that GenerateSyncPersonTcp adds back to the purse.
void FillRoster(PlaneTcp::Person& person) {
    const UpgradeBatches& batches = Manager<UpgradeBatches>();
    const Roster& roster = Running<Roster>();
    FillOwned(roster.mAllPlaneDataDic_, *person.mutable_gettedplane(), *person.mutable_gettedplanelv(),
              [&](int, const PlayerPlaneData& plane) {
                  // A raised level that the server has not heard of yet goes up as it was.
                  const bool pending = batches.mUpgradePlane.get() == &plane && batches.mPlaneUpgradeCostGold > 0;
                  // A plane now at level 8 with 2 levels pending goes up as level 6. FillOwned
                  // then raises anything below 1 to 1.
                  return pending ? plane.mLv_ - batches.mPlaneAddLevels : plane.mLv_;
              });
    FillOwned(roster.mAllPilotDataDic_, *person.mutable_gettedpilot(), *person.mutable_gettedpilotlv(),
              [](int, const PilotData& pilot) { return pilot.mLv_; });
}

// ConvertLongToTimestamp is given milliseconds. The login gift's time is stored in seconds and so
// is multiplied by 1000 first, while the other three are passed on as stored; a new time has to be
// brought to the same unit.
void FillTimeRecords(PlaneTcp::RecordVars& records) {
    const DailyAllowances& allowances = Manager<DailyAllowances>();
    *records.mutable_lastlogintimestamp() =
        PersonMerge::ConvertLongToTimestamp(static_cast<int64_t>(Manager<LoginNotes>().mLastLoginTimestamp));
    *records.mutable_logingifttimestamp() =
        PersonMerge::ConvertLongToTimestamp(allowances.mLastGetLoginGitTimestamp * 1000);
    *records.mutable_lastadgoldboxtimestamp() = PersonMerge::ConvertLongToTimestamp(allowances.mLastGoldBoxAdTimestamp);
    *records.mutable_lastadlegendboxtimestamp() =
        PersonMerge::ConvertLongToTimestamp(allowances.mLastLegendBoxAdTimestamp);
}

// Adds to the end of the target without clearing it, and casts each value to the field's own type.
// The lists come out right because GenerateSyncPersonTcp starts from a new, empty Person on every
// call.
template <class Target, class Source>
void Append(Target& target, const Source& source) {
    for (const auto& value : source) target.Add(static_cast<typename Target::value_type>(value));
}

}  // namespace

// Returns a snapshot of the whole player, built anew on each call. The gold, goods, equipment and
// planes each undo the pending batches on their own, so the batches must not change between these
// steps, or costs and levels in the record would disagree.
PlaneTcp::Person PersonUpload::GenerateSyncPersonTcp() const {
    PlaneTcp::Person person;
    const UpgradeBatches& batches = Manager<UpgradeBatches>();
    const PlayerProgress& progress = Running<PlayerProgress>();
    const Wallet& wallet = Running<Wallet>();
    PlayerProfile& profile = Running<PlayerProfile>();

    person.set_level(static_cast<uint32_t>(progress.mRankLevel_));
    person.set_exp(static_cast<uint32_t>(progress.mRankExp_));
    // A purse of 900 with 100 spent on a plane and 50 on equipment, neither reported yet, goes up
    // as 1050. The materials come back in UploadedGoods in the same way.
    person.set_gold(static_cast<uint32_t>(wallet.mGold + batches.mPlaneUpgradeCostGold + batches.mEqUpgradeCostGold));
    person.set_diamond(static_cast<uint32_t>(wallet.mDiamond));
    person.mutable_stage()->set_chapter(static_cast<uint32_t>(progress.mAchieveStage_));
    person.mutable_stage()->set_wave(static_cast<uint32_t>(progress.mAchieveWave_));
    *person.mutable_goodpackage() = UploadedGoods();
    FillEquipment(person);
    // Index and level are two parallel lists: the level at a position belongs to the index at the
    // same position, so both must be added in the same step.
    for (const auto& [type, talent] : Running<Talents>().mTalentSkillDataMap_) {
        person.mutable_talent()->add_index(static_cast<uint32_t>(type));
        person.mutable_talent()->add_level(static_cast<uint32_t>(talent->mLv_));
    }
    FillRoster(person);
    person.set_apparchiveversion(PlayerArchive::GameVersionInt);
    person.set_iconindex(static_cast<uint32_t>(profile.mAvatarIndex_));
    // An empty name leaves the field unset, so the record says nothing about the name instead of
    // carrying a blank one.
    if (!profile.PlayerName().empty()) person.set_namestr(profile.PlayerName());
    person.set_vipindex(static_cast<uint32_t>(NetHost::Current().MonthCardIndex()));
    // The clamp has to come before the cast: -1 turned into an unsigned 64-bit number would be
    // 18446744073709551615. The kill count below is guarded for the same reason.
    person.set_gametime(static_cast<uint64_t>(std::max<int64_t>(profile.mTotalGameTime_, 0)));
    person.set_killcount(static_cast<uint32_t>(std::max(profile.mTotalKillCount_, 0)));
    const PlaneSelection& selection = Manager<PlaneSelection>();
    person.set_curplaneindex(static_cast<uint32_t>(selection.mCurSelectedPlaneIndex_));
    person.set_curpilotindex(static_cast<uint32_t>(selection.mCurSelectedPilot_));
    person.set_ud(GenerateUD());

    const SeasonPass& pass = Running<SeasonPass>();
    BattlePassData& passData = *person.mutable_battlepassdata();
    passData.set_normalseason(pass.mPassSeasonInt_);
    passData.set_normalrewardbits(pass.mNormalPassBit_);
    passData.set_tokenseason(pass.mTokenSeasonInt_);
    passData.set_tokenrewardbits(pass.mTokenPassBit_);
    passData.set_totalkillcount(pass.mPassKillCount_);
    passData.set_haspasstoken(pass.mHasPassToken_);
    const EventCounters& events = Manager<EventCounters>();
    // The wheel's data may not be there yet. Its purchase count and opening time are then left
    // out, but the first-open mark below is written in either case, so the sub-message exists in
    // every record.
    if (const auto& wheel = Running<TimedOffers>().mGemWheelData_) {
        person.mutable_gemwheeldata()->set_remainbuynumber(wheel->remainbuynumber());
        person.mutable_gemwheeldata()->set_saveopentime(wheel->saveopentime());
    }
    person.mutable_gemwheeldata()->set_isfirstopen(events.mIsFirstOpenGemWheel_);
    for (const auto& [type, task] : Running<TaskBook>().mWeekTaskDataDic_) {
        WeekTaskInfos& info = *person.add_weektaskinfos();
        info.set_type(static_cast<uint32_t>(type));
        info.set_achivecount(static_cast<uint32_t>(task->mAchiveCount_));
        info.set_isgot(task->mGotTag_);
    }
    person.set_luckydrawdotimes(static_cast<uint32_t>(Manager<BoxLuck>().mLuckyDrawDoTimes_));
    person.set_epiclottograndtotaltimes(static_cast<uint32_t>(events.mGrandTotalTimes_));
    Append(*person.mutable_epiclottogettedrewardindexs(), events.mGrandTotalGettedIndexs_);
    person.set_epiclottoidtag(static_cast<uint64_t>(events.mEpicLottoStartTime_));
    person.set_worldbossallatk(
        static_cast<uint64_t>(static_cast<int64_t>(Manager<WorldBossWeek>().mAllAtkWorldBossDamage_)));
    PlaneTcp::TotalPayRecord& totalPay = *person.mutable_totalpayrecord();
    totalPay.set_totalpayid(static_cast<uint64_t>(events.mTotalPayStartTime_));
    totalPay.set_totalpayvalue(Format("{0}", events.mTotalPayValue_));
    Append(*totalPay.mutable_totalpaygettedrewardindexs(), events.mTotalPayRewardGettedIndexs_);
    // A protobuf field cannot be a list of lists, so each row of the map becomes a message of its
    // own. An empty row still gets its message, which keeps the number of rows; the cells carry
    // their row and column as well.
    for (const auto& row : Manager<ExpeditionMap>().mExpeditionModeDataArrayList_) {
        PlaneTcp::ReqExpeditionModeDataArray& cells = *person.add_expeditiondataarraylist();
        for (const auto& data : row) {
            PlaneTcp::ReqExpeditionModeData& cell = *cells.add_dataarray();
            cell.set_row(data->mRow);
            cell.set_col(data->mCol);
            cell.set_type(static_cast<int32_t>(data->mExpeditionEventType_));
            cell.set_isunlock(data->mIsUnlock_);
            cell.set_ispass(data->mIsPass_);
            cell.set_isnow(data->mIsNow_);
        }
    }
    const SignInCalendar& signIn = Manager<SignInCalendar>();
    person.set_signnum(static_cast<uint32_t>(signIn.mSignBitNum));
    // The run writes its fields straight into the record, as the sweep records and novice tasks do
    // further down. All three need the Person itself and not a part of it.
    Manager<ExpeditionRun>().GenerateSyncExpeditionBattleDataTcp(person);
    Append(*person.mutable_randsignrewardindex(), signIn.mRandSignRewardIndex);
    const DailyAllowances& allowances = Manager<DailyAllowances>();
    person.set_adgetcointimesbylackcoin(allowances.mAdGetCoinTimesByLackCoin);
    Append(*person.mutable_illegalmaxpoints(), Manager<IllegalZone>().mIllegalZoneMaxStagePointList_);
    person.set_honorroadcompletelevelnum(Manager<HonorRoad>().mHonorRoadCompleteLevelNum_);
    Manager<SweepRecords>().GenerateSyncSweepDataTcp(person);
    Append(*person.mutable_christmasexchangetimes(), events.mChristmasExchangeTimes_);
    person.set_christmasid(static_cast<uint64_t>(events.mChristmasId_));
    const LuckyEpicBoxEvent& luckyBox = Manager<LuckyEpicBoxEvent>();
    person.set_luckyepicboxopencount(luckyBox.mLuckyEpicBoxOpenCount_);
    Append(*person.mutable_luckyepicboxgettedrewardindexs(), luckyBox.mLuckyEpicBoxRewardGettedIndexs_);
    person.set_luckyepicboxgetallrewardstimes(luckyBox.mLuckyEpicBoxGetAllTimes_);
    person.set_luckyepicboxid(static_cast<uint64_t>(luckyBox.mLuckyEpicBoxID_));
    Append(*person.mutable_springfestivalexchangetimes(), events.mSpringFestivalExchangeTimes_);
    person.set_springfestivalid(static_cast<uint64_t>(events.mSpringFestivalId_));

    PlaneTcp::DailyRestVars& daily = *person.mutable_dailyvars();
    daily.set_isgetadreward(Manager<StageOpening>().mIsGetDailyAdReward);
    daily.set_adturntabletimes(Manager<WaveEvents>().mAdTurntableTimes);
    DailyActivity& tasks = Manager<DailyActivity>();
    // Serialised bytes can have any value, including zero. Base64 turns them into plain ASCII, so
    // the status can travel as text; the reader has to decode before it parses.
    daily.set_dailytaskstr(wire::ToBase64(tasks.GenNewDailyTaskStatus(tasks.mDailyTaskStatus)->SerializeAsString()));
    FillTimeRecords(*person.mutable_timerecords());
    NoviceTaskRecords::GenerateSyncNoviceTaskDataTcp(person);
    Append(*person.mutable_monthlygiftbuytimes(), Manager<PersonFields>().mMonthlyGiftBuyTimes_);
    const ForgingProgress& forging = Manager<ForgingProgress>();
    ForgingData& forgingData = *person.mutable_forgingdata();
    forgingData.set_forgingversionindex(static_cast<uint32_t>(forging.mForgingVersionIndex));
    forgingData.set_currentforginggroupindex(forging.mCurrentForgingGroupIndex);
    forgingData.set_forgedindex(static_cast<uint32_t>(forging.mForgedIndex));
    forgingData.set_currentforgingitem(static_cast<uint32_t>(forging.mCurrentForgingItem));
    forgingData.set_currentforgingprogress(forging.mCurrentForgingProgress);
    const VideoShop& videoShop = Manager<VideoShop>();
    // Each slot adds two numbers to one flat list, the item and then its watched value. Slots (7,
    // 1) and (9, 0) go up as 7, 1, 9, 0, so the list has to be read in pairs and the order of the
    // two calls matters.
    for (const VideoShop::Slot& slot : videoShop.mVideoADShopList_) {
        person.add_videoadshopdata(slot.item);
        person.add_videoadshopdata(slot.watched);
    }
    person.set_videoadshoplastrefreshtimestamp(static_cast<uint64_t>(videoShop.mLastRefreshVideoADShopTimeStamp_));
    Append(*person.mutable_anniversaryexchangetimes(), events.mAnniversaryExchangeTimes_);
    person.set_timerewardtasktag(Running<TaskBook>().mTimeRewardTaskTag_);
    person.set_recasttimes(Manager<BehaviourOffers>().mRecastTimes_);
    const LoginState& login = Manager<LoginState>();
    person.set_discountscardbuytime(login.mLastBuyDiscountCardTimestamp_);
    person.set_honorcardbuytime(login.mLastBuyHonorCardTimestamp_);
    Append(*person.mutable_worldbossconversiondata(), Manager<WorldBossWeek>().GetWorldBossConversionData());
    return person;
}

// Returns kUdPrefix followed by the Base64 form of the serialised UD. A field added here needs its
// counterpart in LoadUD, with the same offset and the same text form, or the value changes or gets
// lost on the way back.
std::string PersonUpload::GenerateUD() const {
    UD ud;
    // Decides whether the counts below carry the local offsets. LoadUD asks the same flag, so
    // writing and reading must happen in the same mode: a gold chest count of 5 is stored locally
    // as 2 and read back as 5, while with the server's counts it is 5 throughout.
    const bool useTcp = *SessionFlags::IsUseTcp;
    const EndlessRecord& endless = Manager<EndlessRecord>();
    const DailyAllowances& allowances = Manager<DailyAllowances>();
    const SignInCalendar& signIn = Manager<SignInCalendar>();
    const PaymentHistory& payments = Manager<PaymentHistory>();
    const VipMails& vip = Manager<VipMails>();
    const PlayerHistory& history = Manager<PlayerHistory>();
    const TutorialFlags& tutorial = Manager<TutorialFlags>();
    const GiftOffers& gifts = Manager<GiftOffers>();
    const BoxLuck& luck = Manager<BoxLuck>();
    const BehaviourOffers& behaviour = Manager<BehaviourOffers>();
    const UserDistinctOffer& distinct = Manager<UserDistinctOffer>();
    const PersonFields& fields = Manager<PersonFields>();

    ud.set_ispopsilver(tutorial.mIsTutorialPlaneDialogPoped);
    ud.set_isboughtsupervaluepack(gifts.mIsBoughtSuperValue);
    // Counted locally, the last try of the day is stored as 0.
    ud.set_endlessremaininigtimes(endless.mEndlessRemainingTimes_ - (useTcp ? 0 : 1));
    ud.set_endlessremaingbuytimes(endless.mEndlessDiamondBuyTimes_ - (useTcp ? 0 : 1));
    // With the server's counts the reader takes these as they stand, so the offset is only for the local count.
    ud.set_bronzechestadtimes(allowances.mBronzeChestAdTimes - (useTcp ? 0 : kChestAdOffset));
    ud.set_bronzechesttimestamp(allowances.mBronzeChestTimeStamp);
    ud.set_goldchestadtimes(allowances.mGoldChestAdTimes - (useTcp ? 0 : kChestAdOffset));
    ud.set_goldchesttimestamp(allowances.mGoldChestTimeStamp);
    ud.set_lastresetdailytimestamp(allowances.mLastResetDailyTimestamp);
    ud.set_timinglogintimestamp1(allowances.mLastGetNoonTimingLoginTimestamp);
    ud.set_timinglogintimestamp2(allowances.mLastGetNightTimingLogintimestamp);
    ud.set_signeddays(signIn.mSignedDays);
    ud.set_signnewcomertag(signIn.mSignNewComerOverTag);
    ud.set_signgrandbitnum(signIn.mSignGetGrandRewardBitNum);
    // Without a status the sub-message stays absent. LoadUD tests for its presence and then keeps
    // the status it already has.
    if (allowances.mActivityLevelStatus) *ud.mutable_activitylevelstatus() = *allowances.mActivityLevelStatus;
    ud.set_payorders(NumberList(payments.mPayOrders));
    ud.set_isneedvipcompencation(vip.mIsNeedVipCompensation);
    ud.set_vipmovietickets(NumberList(vip.mVipMovieTickets));
    ud.set_lastsendvipmovietickettimestamp(vip.mLastSendVipMovieTicketTimestamp);
    ud.set_illegalzonearchivedcount(Manager<IllegalZone>().mIllegalZoneArchivedCount_);
    ud.set_lastresetweektimestamp(allowances.mLastResetWeekTimestamp);
    ud.set_ispayplayer(Manager<FailureOffer>().mIsPayPlayer_);
    ud.set_getstaminafreetimes(Running<Wallet>().mGetStaminaFreeTimes_);
    ud.set_dropequipmaxcount(Manager<BattleResult>().mDropEquipMaxCount_);
    ud.set_adturntabletimes(Manager<WaveEvents>().mAdTurntableTimes);
    ud.set_everydayfirstplaystage(allowances.mEveryDayFirstPlayStage_);
    ud.set_openepicboxprotecttimes(luck.mOpenEpicBoxNoPurpleTimes_);
    ud.set_openepicboxprotectlevel(luck.mOpenEpicProtectLevel);
    ud.set_comebacktag(history.mComeBackTag_);
    ud.set_comebackstatenum(history.mComeBackStateNum_);
    ud.set_staminacount(Running<Wallet>().mStamina_);
    ud.set_staminatimestamp(static_cast<uint64_t>(Running<Wallet>().mStaminaTimeStamp_));
    // The bits travel as text with one character for each award, made by GenerateString and read
    // by LoadFromString.
    if (IsRunningData()) ud.set_stageawardgetbits(GenerateString(Running<StageAwards>().mStageAwardGetBits()));
    ud.set_gembuyenergylefttimes(allowances.mGemBuyEnergyLeftTimes_);
    Append(*ud.mutable_newmarkedskillindexs(), history.mNewMarkedSkillIndexSet);
    ud.set_lootepicticketfreegettag(Manager<EventCounters>().mLootEpicTicketFreeGetTag_);
    ud.set_paylevelfundtag(payments.mBuyLevelFundTag_);
    if (IsRunningData()) ud.set_levelfundgetbits(GenerateString(Running<ShopCatalogue>().mLevelFundGetBits()));
    ud.set_supervalueequipquality(gifts.mSuperValueEquipQuality_);
    ud.set_nextvaliddailyadrewardtimestamp(allowances.mNextValidDailyAdRewardTimestamp);
    ud.set_endlesstutorvalue_(tutorial.mEndlessTutorValue_);
    ud.set_canpopdailygifttag(gifts.mCanPopDailyGiftTag_);
    ud.set_lastbuydiamondtimestamp(static_cast<uint64_t>(payments.mLastBuyDiamondTimestamp));
    if (IsRunningData()) ud.set_pvprankrewardsgetbits(GenerateString(fields.mPvpRankRewardGetBits));
    ud.set_paylevelfundtag2(payments.mBuyLevelFundTag2_);
    ud.set_comebacktype(static_cast<int32_t>(history.mComeBackType_));
    ud.set_payremotespecialpack(behaviour.mPayRemoteSpecialPackTag_);
    ud.set_showremoteplanegifttime(static_cast<uint64_t>(behaviour.mShowRemotePlaneGiftTime_));
    ud.set_wishindex(luck.mWishIndex_);
    ud.set_wishratecount(luck.mWishrRateCount_);
    ud.set_isteachpilotskill(tutorial.mPilotSkillTeachTag_);
    ud.set_isnolimitpilotskill(tutorial.mIsNoLimitPilotSkillTag_);
    ud.set_isshowwishbattlefly(Manager<MenuMarks>().mIsShowWishBattleFlyTag_);
    // An emptied set of card goods goes up as a single 0. LoadUD then clears its own set; an empty
    // list, as the movie tickets above would send, would leave the old goods in place.
    ud.set_discountscardvipgoods(NumberList(vip.mDiscountsCardVipGoods, true));
    Log::Info("mhr=========GenerateJsonStr==>{}", ud.discountscardvipgoods());
    ud.set_honorcardvipgoods(NumberList(vip.mHonorCardVipGoods, true));
    ud.set_lastsenddiscountscardvipgoodstimestamp(vip.mLastSendDiscountsCardVipGoodsTimestamp_);
    ud.set_lastsendhonorcardvipgoodstimestamp(vip.mLastSendHonorCardVipGoodsTimestamp_);
    ud.set_discountcardcheckgoods(NumberList(vip.mDiscountsCardCheckTimestamp, true));
    ud.set_honorcardcheckgoods(NumberList(vip.mHonorCardCheckTimestamp, true));
    ud.set_udtotalpayvalue(Format("{0}", distinct.UD_TotalPayValue_));
    ud.set_udtotalpaytimes(distinct.UD_TotalPayTimes_);
    ud.set_udnocheckindexbit(distinct.UD_NoCheckIndexBit_);
    ud.set_boughtdoublediamondbit(payments.mBoughtDoubleDiamondBit_);
    ud.set_isteachselectpilotskillmode(tutorial.mPilotSkillModeSelectedTag_);
    ud.set_paynewlevelfundtag(payments.mBuyLevelFundTag3_);
    ud.set_paynewlevelfundtag2(payments.mBuyLevelFundTag4_);

    const std::string bytes = ud.SerializeAsString();
    // A message whose fields all have their default values serialises to no bytes. The result is
    // then the prefix alone, which LoadUDTest reads as a default record.
    return std::string(kUdPrefix) + (bytes.empty() ? std::string() : wire::ToBase64(bytes));
}

// Fields without a check of their own are taken as they stand, so one that is missing from the
// record sets its counterpart to the default. Loading an empty UD is therefore a reset of those
// values. The checked ones, such as pay orders, level fund bits and stamina, keep what the device
// has.
void PersonUpload::LoadUD(const UD& ud) {
    const bool useTcp = *SessionFlags::IsUseTcp;
    EndlessRecord& endless = Manager<EndlessRecord>();
    DailyAllowances& allowances = Manager<DailyAllowances>();
    SignInCalendar& signIn = Manager<SignInCalendar>();
    PaymentHistory& payments = Manager<PaymentHistory>();
    VipMails& vip = Manager<VipMails>();
    PlayerHistory& history = Manager<PlayerHistory>();
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    GiftOffers& gifts = Manager<GiftOffers>();
    BoxLuck& luck = Manager<BoxLuck>();
    BehaviourOffers& behaviour = Manager<BehaviourOffers>();
    UserDistinctOffer& distinct = Manager<UserDistinctOffer>();
    PersonFields& fields = Manager<PersonFields>();
    const auto saveMisc = [] { SaveSectionIfLoaded(ArchiveSection::eOtherInfo); };

    tutorial.mIsTutorialPlaneDialogPoped = ud.ispopsilver();
    gifts.mIsBoughtSuperValue = ud.isboughtsupervaluepack();
    // Adds back what GenerateUD took off. Locally a count of 0 goes up as -1 and returns as 0, and
    // a stored 0 returns as 1.
    endless.EndlessRemainingTimes(ud.endlessremaininigtimes() + (useTcp ? 0 : 1));
    endless.EndlessDiamondBuyTimes(ud.endlessremaingbuytimes() + (useTcp ? 0 : 1));
    allowances.mBronzeChestAdTimes = ud.bronzechestadtimes() + (useTcp ? 0 : kChestAdOffset);
    allowances.mBronzeChestTimeStamp = ud.bronzechesttimestamp();
    allowances.mGoldChestAdTimes = ud.goldchestadtimes() + (useTcp ? 0 : kChestAdOffset);
    allowances.mGoldChestTimeStamp = ud.goldchesttimestamp();
    // Called once the counts and times of both chests are in place, so that it does not meet one
    // chest's new values beside the other's old ones.
    Manager<FreeChests>().CheckChestData();
    allowances.mLastResetDailyTimestamp = ud.lastresetdailytimestamp();
    allowances.mLastGetNoonTimingLoginTimestamp = ud.timinglogintimestamp1();
    allowances.mLastGetNightTimingLogintimestamp = ud.timinglogintimestamp2();
    signIn.mSignedDays = ud.signeddays();
    signIn.mSignNewComerOverTag = ud.signnewcomertag();
    signIn.mSignGetGrandRewardBitNum = ud.signgrandbitnum();
    // A status without a reset time counts as missing, and the present one stays. Otherwise a new
    // object takes its place, so whoever still holds the old pointer does not see the new values.
    if (ud.has_activitylevelstatus() && ud.activitylevelstatus().lastresetactivitytimestamp() != 0)
        allowances.mActivityLevelStatus = std::make_shared<ActivityLevelStatus>(ud.activitylevelstatus());
    // The offsets above can still leave a count below 0: a stored -3 becomes -2 locally, and with
    // the server's counts a negative number arrives unchanged. The four counts are raised to 0
    // here, after the offsets, since raising them before would turn a stored -1 into 1.
    endless.EndlessRemainingTimes(std::max(endless.EndlessRemainingTimes(), 0));
    endless.EndlessDiamondBuyTimes(std::max(endless.EndlessDiamondBuyTimes(), 0));
    allowances.mBronzeChestAdTimes = std::max(allowances.mBronzeChestAdTimes, 0);
    allowances.mGoldChestAdTimes = std::max(allowances.mGoldChestAdTimes, 0);

    // An empty or unreadable list keeps the orders known here and makes no mail. Otherwise the
    // list is replaced first, without the zeros that stand for unreadable entries, so that the
    // mail step meets the new orders.
    if (const auto orders = ParsedList<float>(ud.payorders()); !orders.empty()) {
        payments.mPayOrders.clear();
        for (const float order : orders)
            if (order > 0) payments.mPayOrders.push_back(order);
        Manager<PaymentGranting>().GeneratePayOrderMail();
    }
    vip.mIsNeedVipCompensation = ud.isneedvipcompencation();
    vip.GeneratorVip20MovieTicket();
    saveMisc();
    // Loaded after the generator above has run, so a list that is not empty replaces whatever the
    // set holds by then.
    LoadNonZeroSet(ud.vipmovietickets(), vip.mVipMovieTickets);
    vip.mLastSendVipMovieTicketTimestamp = ud.lastsendvipmovietickettimestamp();
    saveMisc();
    // What the server has seen of the timed boxes holds on every device: once a box was booked, a battle's first comes
    // later, and once a wait was started, the boxes' lesson is behind the player. The server's judge flies so.
    if (ud.timedboxbooked()) Manager<BonusDrops>().mIsDroppedFirstTimeLimitBox_ = true;
    if (ud.timedboxunlocked()) tutorial.mTimeLimitBoxTipsTag_ = true;
    Manager<IllegalZone>().mIllegalZoneArchivedCount_ = ud.illegalzonearchivedcount();
    // A weekly reset time of 0 means that the record has none. The daily reset time stands in for
    // it, so that the last weekly reset does not seem to lie at the very start of the clock.
    allowances.mLastResetWeekTimestamp =
        ud.lastresetweektimestamp() != 0 ? ud.lastresetweektimestamp() : ud.lastresetdailytimestamp();
    Manager<FailureOffer>().mIsPayPlayer_ = ud.ispayplayer();
    Running<Wallet>().mGetStaminaFreeTimes_ = ud.getstaminafreetimes();
    Manager<BattleResult>().mDropEquipMaxCount_ = ud.dropequipmaxcount();
    Manager<WaveEvents>().mAdTurntableTimes = ud.adturntabletimes();
    allowances.mEveryDayFirstPlayStage_ = ud.everydayfirstplaystage();
    luck.mOpenEpicBoxNoPurpleTimes_ = ud.openepicboxprotecttimes();
    luck.mOpenEpicProtectLevel = ud.openepicboxprotectlevel();
    history.mComeBackTag_ = ud.comebacktag();
    history.mComeBackStateNum_ = ud.comebackstatenum();
    if (IsRunningData()) {
        // The text may be shorter than the present number of awards. It is filled up with
        // unclaimed ones: "101" with 5 awards becomes 1, 0, 1, 0, 0. A longer text keeps its extra
        // bits, and an empty one leaves every award unclaimed.
        BitArray bits = LoadFromString(ud.stageawardgetbits());
        const int awards = StageAwards::StageAwardDataCount();
        if (static_cast<int>(bits.size()) < awards) bits.resize(static_cast<size_t>(awards), false);
        Running<StageAwards>().SetStageAwardGetBits(bits);
    }
    allowances.mGemBuyEnergyLeftTimes_ = ud.gembuyenergylefttimes();
    Manager<EventCounters>().mLootEpicTicketFreeGetTag_ = ud.lootepicticketfreegettag();
    payments.mBuyLevelFundTag_ = ud.paylevelfundtag();
    // Unlike the stage awards above, an empty text here keeps the present claims and does not
    // reset them.
    if (IsRunningData() && !ud.levelfundgetbits().empty())
        Running<ShopCatalogue>().mLevelFundGetBits(LoadFromString(ud.levelfundgetbits()));
    gifts.mSuperValueEquipQuality_ = ud.supervalueequipquality();
    allowances.mNextValidDailyAdRewardTimestamp = ud.nextvaliddailyadrewardtimestamp();
    saveMisc();
    tutorial.mEndlessTutorValue_ = ud.endlesstutorvalue_();
    gifts.mCanPopDailyGiftTag_ = ud.canpopdailygifttag();
    // A record without a purchase time gets a stamp from the calendar in place of 0.
    payments.mLastBuyDiamondTimestamp = ud.lastbuydiamondtimestamp() != 0
                                            ? static_cast<int64_t>(ud.lastbuydiamondtimestamp())
                                            : Calendar::GetTimeStamp(true);
    if (!ud.pvprankrewardsgetbits().empty()) {
        // Kept in PersonFields as well as in the duel's catalogue, because GenerateUD takes the
        // bits from PersonFields for the next upload.
        fields.mPvpRankRewardGetBits = LoadFromString(ud.pvprankrewardsgetbits());
        // The server's claims of the duel ranks and pass hold over what the device remembers.
        if (*SessionFlags::IsUseTcp && IsRunningData()) {
            PvpCatalogue& duel = Running<PvpCatalogue>();
            duel.mPvpRankRewardGetBits(fields.mPvpRankRewardGetBits);
            duel.mNormalPvpPassBit_ = ud.pvpnormalpassbit();
            duel.mTokenPvpPassBit_ = ud.pvptokenpassbit();
            duel.mHasPvpPassToken_ = ud.haspvppasstoken();
        }
    }
    payments.mBuyLevelFundTag2_ = ud.paylevelfundtag2();
    history.mComeBackType_ = PlayerHistory::ComeBackType(ud.comebacktype());
    behaviour.mPayRemoteSpecialPackTag_ = ud.payremotespecialpack();
    behaviour.mShowRemotePlaneGiftTime_ = static_cast<int64_t>(ud.showremoteplanegifttime());
    luck.mWishIndex_ = ud.wishindex();
    luck.mWishrRateCount_ = ud.wishratecount();
    // A lesson once taught stays taught. The blob goes up with the next upload, later than the lesson's own report,
    // so after a battle cut short it can still say that the pilot's lessons were never given.
    tutorial.mPilotSkillTeachTag_ = tutorial.mPilotSkillTeachTag_ || ud.isteachpilotskill();
    tutorial.mIsNoLimitPilotSkillTag_ = ud.isnolimitpilotskill();
    Manager<MenuMarks>().mIsShowWishBattleFlyTag_ = ud.isshowwishbattlefly();
    LoadNonZeroSet(ud.discountscardvipgoods(), vip.mDiscountsCardVipGoods);
    LoadNonZeroSet(ud.honorcardvipgoods(), vip.mHonorCardVipGoods);
    vip.mLastSendDiscountsCardVipGoodsTimestamp_ = ud.lastsenddiscountscardvipgoodstimestamp();
    vip.mLastSendHonorCardVipGoodsTimestamp_ = ud.lastsendhonorcardvipgoodstimestamp();
    saveMisc();
    // Each set of check times is loaded right before the mail call that belongs to it, so that the
    // call meets the record's times and not the device's old ones.
    LoadNonZeroSet(ud.discountcardcheckgoods(), vip.mDiscountsCardCheckTimestamp);
    vip.SendDiscountsCardCheckEmail();
    LoadNonZeroSet(ud.honorcardcheckgoods(), vip.mHonorCardCheckTimestamp);
    vip.SendHonorCardCheckEmail();
    float totalPay = 0.f;
    const std::string& paid = ud.udtotalpayvalue();
    // Text that does not begin with a number, or holds one too large for a float, gives 0. Unlike
    // in ParsedList, what follows the number is ignored, so "12.5x" counts as 12.5.
    if (std::from_chars(paid.data(), paid.data() + paid.size(), totalPay).ec != std::errc()) totalPay = 0.f;
    distinct.UD_TotalPayValue_ = totalPay;
    distinct.UD_TotalPayTimes_ = ud.udtotalpaytimes();
    distinct.UD_NoCheckIndexBit_ = ud.udnocheckindexbit();
    payments.mBoughtDoubleDiamondBit_ = ud.boughtdoublediamondbit();
    // Once set it stays set, as with the pilot skill lesson above: a record that is behind the
    // device cannot bring the lesson back.
    tutorial.mPilotSkillModeSelectedTag_ = tutorial.mPilotSkillModeSelectedTag_ || ud.isteachselectpilotskillmode();
    payments.mBuyLevelFundTag3_ = ud.paynewlevelfundtag();
    payments.mBuyLevelFundTag4_ = ud.paynewlevelfundtag2();
    if (IsRunningData() && !ud.newlevelfundgetbits().empty())
        Running<ShopCatalogue>().mNewLevelFundGetBits(LoadFromString(ud.newlevelfundgetbits()));

    // Stamina and its time belong together and are taken both or not at all. A time of 0 means
    // that the record has no stamina; taking the count anyway would drop the player's stamina to
    // 0.
    if (ud.staminatimestamp() != 0) {
        Running<Wallet>().mStamina_ = ud.staminacount();
        Running<Wallet>().mStaminaTimeStamp_ = static_cast<int64_t>(ud.staminatimestamp());
    }
    // The card holders' mails come from the server while it keeps the accounts.
    if (!*SessionFlags::IsUseTcp) {
        // For each card the reward mail comes before the call that generates goods, so the mail
        // step meets the goods just loaded from the record.
        VipMails& mails = Manager<VipMails>();
        mails.SendDiscountsCardVipGoodsRewardMail();
        mails.GenerateDiscountsCardVipGoods();
        mails.SendHonorCardVipRewardMail();
        mails.GenerateHonorCardVipGoods();
    }
    // The list replaces the set even when it is empty, so marks that are gone from the record
    // vanish here too. LoadNonZeroSet would keep them.
    history.mNewMarkedSkillIndexSet.clear();
    for (const int skill : ud.newmarkedskillindexs()) history.mNewMarkedSkillIndexSet.insert(skill);
    saveMisc();
}

// Drops the prefix by its length, decodes the rest and hands it to LoadUD. A text no longer than
// the prefix still loads, as a default record, with the resets that LoadUD makes for missing
// fields.
void PersonUpload::LoadUDTest(const std::string& udstr) {
    const std::string encoded = udstr.size() > kUdPrefix.size() ? udstr.substr(kUdPrefix.size()) : std::string();
    UD record;
    if (!encoded.empty()) {
        const std::optional<std::string> bytes = wire::FromBase64(encoded);
        // Text that is not Base64, or bytes that are no UD, end here with a warning. LoadUD has
        // not been called yet, so the present state is untouched.
        if (!bytes || !record.ParseFromString(*bytes)) return Log::Warning("****jx loadUD error: not a blob");
    }
    LoadUD(record);
}

// The first character stands for index 0: true, false, true becomes "101". The length is kept, so
// bits that are off at the end survive the way through LoadFromString.
std::string PersonUpload::GenerateString(const BitArray& array) {
    std::string text;
    text.reserve(array.size());
    for (const bool bit : array) text += bit ? '1' : '0';
    return text;
}

// Any character other than '1' counts as off, so "1x1" gives on, off, on. The result has as many
// bits as the text has characters, and callers that need a fixed number fill it up themselves.
PersonUpload::BitArray PersonUpload::LoadFromString(const std::string& str) {
    BitArray bits(str.size(), false);
    for (size_t i = 0; i < str.size(); ++i) bits[i] = str[i] == '1';
    return bits;
}

// Each value becomes an object with the single key "value", and the order is kept. No values give
// "[]", which is not an empty text, so LoadFromJsonStr returns true for it and adds nothing.
std::string PersonUpload::GenerateJsonStr(const std::vector<std::string>& values) {
    Json list = Json::array();
    for (const std::string& value : values) list.push_back(Json{{"value", value}});
    return list.dump();
}

// Returns false only for an empty text. Anything that is not a JSON array returns true without
// adding values, so a true result does not promise any. Values are added to the end of the vector,
// which the caller has to pass in empty if it wants only these.
bool PersonUpload::LoadFromJsonStr(const std::string& json, std::vector<std::string>& values) {
    if (json.empty()) return false;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
    // value is no array, so the next check catches it.
    const Json list = Json::parse(json, nullptr, false);
    if (!list.is_array()) return true;
    for (const Json& element : list) {
        // Elements of another shape are passed over, so the values can be fewer than the elements,
        // and positions in the two need not match.
        if (!element.is_object() || !element.contains("value")) continue;
        const Json& value = element["value"];
        // A value written as a bare number is taken as its JSON text, so {"value":5} and
        // {"value":"5"} both give "5".
        values.push_back(value.is_string() ? value.get<std::string>() : value.dump());
    }
    return true;
}

// Adds to av an amount that grows with the idle gold rate and with the band that scale falls in:
// below 9 it counts once, from 9 to 24 three times, from 25 nine times. With av 100, scale 10 and
// rate 2 this is (2 + 1) * 3 * 480 = 4320, so 4420 in all.
int PersonUpload::CaculateGoldCount(int av, int scale) const {
    const int power = scale < 9 ? 0 : scale < 25 ? 1 : 2;
    const double rate = Running<IdleGold>().GetTimeCollecGoldVal(false);
    // The 1 added to the rate keeps the amount above zero for a player whose rate is 0, who gets
    // 480 in the lowest band. Fractions are rounded up afterwards, so 480.48 counts as 481.
    const double value = (rate + 1) * std::pow(3.0, power) * 8 * 60;
    return av + static_cast<int>(std::ceil(value));
}
